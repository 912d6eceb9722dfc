// A player's choice among the swaps the match engine accepts: one that works towards the level's
// missions, or one that does as little for them as it can, so that a test can win or lose a level
// on purpose.
#pragma once

#include "Match/element/BlockBase.h"

namespace testsupport
{

enum class Aim
{
    Win,
    Lose,
};

// What the swap would do, read from the board as it stands: the runs it makes and those that the
// pieces falling after them make, leaving aside what comes in from above.
struct SwapEffect
{
    // Pieces of a wanted colour in those runs, collectibles they let fall, and a large share for
    // a special piece that the swap sets off.
    int missionWorth = 0;
    int cleared = 0;
    // The lowest row it clears: the lower, the more falls after it, and the more chance matches.
    int lowestRow = 0;
};
SwapEffect swapEffect(const MatchSwap& swap);

// The best swap for the aim, the first of equals; null when the engine offers none. To win: the
// most for the missions, then the most cleared, then the lowest. To lose: the least for the
// missions, then the highest, then the fewest cleared.
const MatchSwap* chooseSwap(Aim aim);

} // namespace testsupport
