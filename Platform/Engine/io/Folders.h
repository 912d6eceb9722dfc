// The two folders a platform gives the game, checked before the game starts on them: the baked
// package that it reads and the folder where it keeps the player's data.
#pragma once

#include <string>

namespace engine
{

// Where a program or library keeps its baked package: the "package" folder beside its own folder,
// ending with '/'.
std::string packageBeside(const std::string& binaryFolder);
// Whether the folder exists and holds anything (a baked package is never empty).
bool holdsPackage(const std::string& folder);
// Makes the data folder when it is missing and tries a file in it: "" when the game can keep the
// player's data there, otherwise the reason it cannot, in a few words.
std::string unusableDataFolder(const std::string& folder);

} // namespace engine
