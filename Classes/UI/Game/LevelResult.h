#pragma once
// The decisions at the end of a level: whether the rate prompt comes before the win dialog,
// whether a loss is offered a continue, and how close the level was for the analytics report.
#include <map>
#include <optional>

namespace LevelResult
{

// Every this many wins may show the rate prompt.
inline constexpr int kWinsPerRatePrompt = 5;
// The rate prompt shows from this level on (on this level itself only when it is won the first time).
inline constexpr int kFirstRateLevel = 10;
// Moves granted by a continue.
inline constexpr int kContinueMoves = 5;

// winsCounted already includes this win.
bool showRatePrompt(int winsCounted, bool hadRate, int level, bool firstClear);
// One offer per attempt, only for a loss that may be continued and with a video to watch.
bool offerContinue(bool lossAllowsContinue, bool canPlayVideo, int continuesUsed);
// A ratio as a level from 1 (0 to 10 %) to 5 (above 70 %).
int getQuotietyLevel(float ratio);

// The ratio reported for a won level: moves left at the bonus over the move limit; none without
// missions or without a move limit.
std::optional<double> winRatio(const std::map<int, int>& targets, int bonusStartStep, int moveLimit);
// The ratio reported for a lost level: the share of mission counts still missing, or without
// missions the share of the one-star score still missing; none when the divisor is 0.
std::optional<double> lossRatio(const std::map<int, int>& targets, const std::map<int, int>& progress,
                                int score, int oneStarScore);

} // namespace LevelResult
