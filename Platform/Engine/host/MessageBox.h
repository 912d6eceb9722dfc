// The system's modal message box: a title and a text for the player to read and dismiss. The
// platform installs what shows it; without one the box is written to the log.
#pragma once

#include <functional>
#include <string>

namespace engine
{

using MessageBoxPresenter = std::function<void(const std::string& text, const std::string& title)>;

void messageBox(const std::string& text, const std::string& title);
// Empty: back to the log.
void setMessageBoxPresenter(MessageBoxPresenter presenter);

} // namespace engine
