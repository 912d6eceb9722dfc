#pragma once
// The shouts that reward a long turn, and the combo sound of a resolution step.
#include <optional>
#include <vector>

class MatchChain;

struct ComboShout
{
    const char* frame;
    int sound;
};

// The shout of a turn with this many combos; none for 2 or fewer.
std::optional<ComboShout> comboShoutFor(int combos);
// The largest combo value among the chains; 0 for none.
int largestMatchBonus(const std::vector<MatchChain*>& chains);
