/*
 * Works out the end-of-level choices and closeness figures from its arguments alone and keeps no
 * state. winRatio and lossRatio give a fraction or nothing; getQuotietyLevel turns such a fraction
 * into a level from 1 to 5.
 */
#include "UI/Game/LevelResult.h"

#include <numeric>

namespace
{

// Upper bounds (inclusive, in whole percent) of quotiety levels 1 to 4; above the last is level 5.
constexpr int kQuotietyBounds[] = {10, 30, 50, 70};
constexpr float kPercent = 100;

// Adds up the counts whatever their keys; an empty map gives 0.
int sum(const std::map<int, int>& counts)
{
    return std::accumulate(counts.begin(), counts.end(), 0,
                           [](int total, const auto& entry) { return total + entry.second; });
}

} // namespace

bool LevelResult::showRatePrompt(int winsCounted, bool hadRate, int level, bool firstClear)
{
    // Wins 5, 10, 15 and so on pass, and so would a count of 0.
    if (winsCounted % kWinsPerRatePrompt != 0 || hadRate)
        return false;
    return level > kFirstRateLevel || (level == kFirstRateLevel && firstClear);
}

bool LevelResult::offerContinue(bool lossAllowsContinue, bool canPlayVideo, int continuesUsed)
{
    return lossAllowsContinue && canPlayVideo && continuesUsed <= 0;
}

int LevelResult::getQuotietyLevel(float ratio)
{
    // The cast drops the fraction, so 0.109 counts as 10 percent and is still level 1.
    const int percent = static_cast<int>(ratio * kPercent);
    int level = 1;
    for (const int bound : kQuotietyBounds)
    {
        // 45 percent fails 10 and 30 and passes 50, which gives level 3.
        if (percent <= bound)
            return level;
        ++level;
    }
    return level;
}

std::optional<double> LevelResult::winRatio(const std::map<int, int>& targets, int bonusStartStep,
                                            int moveLimit)
{
    if (targets.empty() || moveLimit <= 0)
        return std::nullopt;
    // 6 steps of a limit of 24 give 0.25; the cast prevents integer division.
    return static_cast<double>(bonusStartStep) / moveLimit;
}

std::optional<double> LevelResult::lossRatio(const std::map<int, int>& targets,
                                             const std::map<int, int>& progress, int score, int oneStarScore)
{
    if (!targets.empty())
    {
        const int needed = sum(targets);
        // Missions whose counts are all 0 would divide by zero.
        if (needed == 0)
            return std::nullopt;
        // Targets of 10 and 10 with 15 collected give 0.25.
        return static_cast<double>(needed - sum(progress)) / needed;
    }
    if (oneStarScore == 0)
        return std::nullopt;
    return static_cast<double>(oneStarScore - score) / oneStarScore;
}
