/*
 * Carries measured limits between a text file and the levels. Each line that parses becomes a
 * Limit keyed by level number, and applying one puts its moves and its spaced star thresholds into
 * a LevelFile. Mission targets are scaled in a separate step that respects what the level can
 * supply. The win rate that tuning aims for is worked out here too, from the chapter and the
 * planned difficulty.
 */
#include "Tuning.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "Blueprint.h"
#include "Campaign.h"

namespace levels
{

namespace
{

const double kChapterWinRate[] = {0.72, 0.66, 0.58, 0.50, 0.43};
constexpr double kFirstLevelsWinRate = 0.96;
constexpr int kFirstLevels = 10;
constexpr double kWaveSpread = 0.45;
constexpr double kLowestWinRate = 0.30, kHighestWinRate = 0.97;
// The heads-up display's meter spans 1.2 times the three-star score over 96.68 degrees: stars 0.26 of
// the three-star score apart keep their marks (50 units at radius 139) clear of each other on the
// ring, and 0.35 leaves room between them.
constexpr double kStarGapShare = 0.35;
constexpr int kStarStep = 10;

} // namespace

Tuning readTuning(const std::filesystem::path& file)
{
    Tuning tuning;
    std::ifstream in(file);
    int level;
    Limit limit;
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        // The same limit is reused for every line, so the percentage is reset here; a line that
        // ends after the three stars keeps 100.
        limit.missionPercent = 100;
        if (line.empty() || line[0] == '#' ||
            !(fields >> level >> limit.moves >> limit.stars[0] >> limit.stars[1] >> limit.stars[2]))
            continue;
        fields >> limit.missionPercent;
        tuning[level] = limit;
    }
    return tuning;
}

bool writeTuning(const std::filesystem::path& file, const Tuning& tuning)
{
    std::ofstream out(file);
    out << "# level moves one-star two-star three-star mission-percent, set by quillmere-levels tune\n";
    for (auto& [level, limit] : tuning)
        out << level << ' ' << limit.moves << ' ' << limit.stars[0] << ' ' << limit.stars[1] << ' '
            << limit.stars[2] << ' ' << limit.missionPercent << '\n';
    return bool(out);
}

void scaleMissions(LevelFile& level, int percent)
{
    const int jam = supplyOf(level).jam;
    for (auto& [type, target] : level.missions)
    {
        int supply = missionSupply(level, type);
        // Rounds to the nearest whole, so 7 at 75 percent gives 5. The supply cap comes after the
        // minimum and wins over it; a negative supply sets no cap.
        target = std::max(type == kMissionJam ? jam + 1 : 1, (target * percent + 50) / 100);
        if (supply >= 0 && supply < target)
            target = supply;
    }
}

std::array<int, 3> spacedStars(const std::array<int, 3>& measured)
{
    const int three = measured[2];
    // Rounds the gap up to a multiple of 10: measured {900, 950, 1000} has a gap of 350 and
    // becomes {300, 650, 1000}.
    const int gap = (int(std::ceil(kStarGapShare * three)) + kStarStep - 1) / kStarStep * kStarStep;
    int two = std::min(measured[1], three - gap);
    int one = std::min(measured[0], two - gap);
    // A three-star score too low for two gaps keeps the lowest stars a step above nothing.
    if (one < kStarStep)
    {
        // Measured {10, 20, 30} has a gap of 20 and ends as {10, 30, 50}.
        one = kStarStep;
        two = std::max(two, one + gap);
    }
    return {one, two, std::max(three, two + gap)};
}

void applyTuning(LevelFile& level, const Limit& limit)
{
    const std::array<int, 3> stars = spacedStars(limit.stars);
    level.missionLimit = {0, limit.moves, stars[0], stars[1], stars[2]};
}

double targetWinRate(int number)
{
    if (number <= kFirstLevels)
        return kFirstLevelsWinRate;
    int chapter = (number - 1) / kChapterSize;
    double mean = 0;
    for (int n = chapter * kChapterSize + 1; n <= (chapter + 1) * kChapterSize; ++n)
        mean += plannedDifficulty(n) / kChapterSize;
    // A level 0.2 harder than its chapter's mean loses 0.09, so 0.72 becomes 0.63.
    double rate = kChapterWinRate[chapter] - kWaveSpread * (plannedDifficulty(number) - mean);
    return std::clamp(rate, kLowestWinRate, kHighestWinRate);
}

} // namespace levels
