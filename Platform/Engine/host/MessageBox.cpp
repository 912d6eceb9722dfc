/*
 * Hands a text and title to the installed presenter, or to the log while it is empty; the
 * function-local static exists from its first use, however early.
 */
#include "Engine/host/MessageBox.h"

#include "Engine/base/Log.h"

namespace engine
{
namespace
{

MessageBoxPresenter& presenter()
{
    static MessageBoxPresenter installed;
    return installed;
}

} // namespace

void messageBox(const std::string& text, const std::string& title)
{
    if (presenter())
        presenter()(text, title);
    else
        log("message box \"%s\": %s", title.c_str(), text.c_str());
}

void setMessageBoxPresenter(MessageBoxPresenter installed)
{
    presenter() = std::move(installed);
}

} // namespace engine
