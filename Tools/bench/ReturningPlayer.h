// The save of a player who comes back: levels won, with one, two or three stars in turn.
#pragma once

#include "GameData/DataSave.h"
#include "ScreenState.h"

namespace bench
{

// Levels won near the map's start, and far along it.
inline constexpr int kWonNearStart = 10;
inline constexpr int kWonFarAlong = 200;

// Wins every level up to `last`; the map opened next shows where the player goes on.
inline void winLevelsUpTo(int last)
{
    constexpr int kScoreOfWin = 5000;
    constexpr int kMostStars = 3;
    auto* save = CDataSave::getInstance();
    for (int level = 1; level <= last; ++level)
        save->updateStageData(level, kScoreOfWin, level % kMostStars + 1);
    DefaultShow_LevelID = 0;
}

} // namespace bench
