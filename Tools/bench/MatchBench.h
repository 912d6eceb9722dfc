// The rules alone: turns of a plain 9 x 9 board played with listed swaps and stepped at 1/60 s,
// on one core.
#pragma once

namespace bench
{

double matchTurnsPerSecond();

} // namespace bench
