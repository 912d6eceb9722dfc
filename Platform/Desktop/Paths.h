// Where the desktop program finds its package and keeps the player's data.
#pragma once

#include "Engine/io/Folders.h"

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
// The same check of the data folder as the native library makes.
using engine::unusableDataFolder;
// The folder as an absolute path ending with '/', taken once at start so that every later read and
// write means the same folder; "" with `error` set when the working folder cannot be read.
std::string absoluteFolder(const std::string& folder, std::string& error);

// The lock on the data folder that the native library takes too.
using engine::DataFolderLock;

} // namespace desktop
