// Wall-clock time for the game. Tests pin it to a value and move it by hand.
#pragma once

#include <cstdint>

namespace engine
{

class Clock
{
public:
    // Milliseconds and seconds since the Unix epoch: the pinned value when one is set.
    static int64_t nowMilliseconds();
    static int64_t nowSeconds();

    // Seconds on a clock that never goes back; while pinned, the pinned value.
    static double steadySeconds();

    static void pin(int64_t millisecondsSinceEpoch);
    static void advance(int64_t milliseconds);
    static void unpin();
    static bool isPinned();
};

} // namespace engine
