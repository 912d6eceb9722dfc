// Where the desktop program finds its package and keeps the player's data.
#pragma once

#include <string>

namespace desktop
{

// The folder of the running program, ending with '/'.
std::string programFolder();
// The baked package beside the program (its parent's "package" folder), ending with '/'; "" when
// there is none.
std::string findPackage(const std::string& programFolder);
// $XDG_DATA_HOME/quillmere, or ~/.local/share/quillmere, ending with '/'.
std::string defaultDataFolder();

} // namespace desktop
