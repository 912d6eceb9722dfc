#pragma once

#include <array>
#include <filesystem>
#include <map>

#include "LevelFile.h"

namespace levels
{

// Move limits and star thresholds measured by the bots, kept apart from the designs they tune.
struct Limit
{
    int moves;
    std::array<int, 3> stars;
    int missionPercent = 100; // mission targets scaled down where even the most moves were too few
};
using Tuning = std::map<int, Limit>;

Tuning readTuning(const std::filesystem::path& file);
bool writeTuning(const std::filesystem::path& file, const Tuning& tuning);
// Writes the limits into the level, the stars spaced by spacedStars.
void applyTuning(LevelFile& level, const Limit& limit);
// The measured thresholds lowered where needed so that each is at least 0.35 of the three-star score
// above the one before; the three-star score stays unless it is too low to hold the gaps.
std::array<int, 3> spacedStars(const std::array<int, 3>& measured);
// Scales the level's mission targets, keeping each at 1 or more.
void scaleMissions(LevelFile& level, int percent);

// The careful bot's planned win rate for a level: high at the start, lower through the chapters,
// lower still on the hard levels of each wave.
double targetWinRate(int number);

} // namespace levels
