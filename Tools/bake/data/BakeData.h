// Bakes the game's configuration archive, the first save and the package manifest.
#pragma once

#include <string>

namespace bakedata
{
// Writes data/tamberwhisk_game.db, data/tamberwhisk_save.sqlite and manifest/manifest.json under
// packageDir from the sources under resourcesDir; false with a reason in error on failure.
bool bakeData(const std::string& resourcesDir, const std::string& packageDir, std::string& error);
} // namespace bakedata
