/*
 * Answers from the system clock or, while pinned, from a stored millisecond value that all callers
 * share through atomics.
 */
#include "Engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine
{
namespace
{

std::atomic<bool> g_pinned{false};
std::atomic<int64_t> g_pinnedMs{0};

int64_t systemMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int64_t Clock::nowMilliseconds()
{
    return g_pinned ? g_pinnedMs.load() : systemMs();
}

int64_t Clock::nowSeconds()
{
    // Whole seconds: 1999 ms reads as 1.
    return nowMilliseconds() / 1000;
}

void Clock::pin(int64_t millisecondsSinceEpoch)
{
    // Stored before the flag, so a reader that sees the flag set finds this value.
    g_pinnedMs = millisecondsSinceEpoch;
    g_pinned = true;
}

void Clock::advance(int64_t milliseconds)
{
    if (g_pinned)
        g_pinnedMs += milliseconds;
}

void Clock::unpin()
{
    g_pinned = false;
}

} // namespace engine
