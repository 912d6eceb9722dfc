// Where the desktop program finds its package and keeps the player's data.
#pragma once

#include <string>

namespace desktop
{

// The folder of the running program, ending with '/'.
std::string programFolder();
// Where the baked package belongs: the "package" folder beside the program's own folder.
std::string expectedPackage(const std::string& programFolder);
// That folder, ending with '/', when it exists and holds anything; "" otherwise.
std::string findPackage(const std::string& programFolder);
// $XDG_DATA_HOME/quillmere, or ~/.local/share/quillmere, ending with '/'.
std::string defaultDataFolder();
// Makes the data folder when it is missing and tries a file in it: "" when the game can keep the
// player's data there, otherwise the reason it cannot, in a few words.
std::string unusableDataFolder(const std::string& folder);

} // namespace desktop
