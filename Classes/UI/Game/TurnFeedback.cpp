/*
 * Chooses the shout for a turn's combo count from a fixed table and finds the largest bonus among
 * match chains, keeping no state.
 */
#include "UI/Game/TurnFeedback.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "Match/model/MatchChain.h"

#include <algorithm>

namespace
{

// From the largest: the fewest combos that earn each shout.
constexpr struct
{
    int fewestCombos;
    ComboShout shout;
} kShouts[] = {
    {9, {"game_screen_txt_monumental.png", Sound::Monumental}},
    {7, {"game_screen_txt_awesome.png", Sound::Awesome}},
    {5, {"game_screen_txt_great.png", Sound::Great}},
    {3, {"game_screen_txt_good.png", Sound::Good}},
};

} // namespace

std::optional<ComboShout> comboShoutFor(int combos)
{
    // The first fit wins, so the table must stay sorted downwards: 6 combos miss 9 and 7 and take
    // the entry for 5.
    for (const auto& entry : kShouts)
        if (combos >= entry.fewestCombos)
            return entry.shout;
    return std::nullopt;
}

int largestMatchBonus(const std::vector<MatchChain*>& chains)
{
    // Starting from 0 means a negative bonus is never returned.
    int largest = 0;
    for (const MatchChain* chain : chains)
        largest = std::max(largest, chain->getMatchBouns());
    return largest;
}
