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

    static void pin(int64_t millisecondsSinceEpoch);
    static void advance(int64_t milliseconds);
    static void unpin();
};

} // namespace engine
