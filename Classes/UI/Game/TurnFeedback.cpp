#include "UI/Game/TurnFeedback.h"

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
    {9, {"game_screen_txt_monumental.png", 25}},
    {7, {"game_screen_txt_awesome.png", 24}},
    {5, {"game_screen_txt_great.png", 23}},
    {3, {"game_screen_txt_good.png", 22}},
};

} // namespace

std::optional<ComboShout> comboShoutFor(int combos)
{
    for (const auto& entry : kShouts)
        if (combos >= entry.fewestCombos)
            return entry.shout;
    return std::nullopt;
}

int largestMatchBonus(const std::vector<MatchChain*>& chains)
{
    int largest = 0;
    for (const MatchChain* chain : chains)
        largest = std::max(largest, chain->getMatchBouns());
    return largest;
}
