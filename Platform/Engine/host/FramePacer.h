// Turns the real time between the platform's passes (a window's loop, a host's frame calls) into
// whole fixed game steps, so the game updates at its own rate whatever the display's refresh rate,
// and says how long a loop may sleep before the next step is owed. Both the desktop loop and the
// host's frame calls step the game through it.
#pragma once

#include <chrono>

namespace engine
{

class FramePacer
{
public:
    using Clock = std::chrono::steady_clock;
    // After a stall (a debugger, a slow disk) the game catches up by at most this many steps.
    static constexpr int kMostStepsPerPass = 5;

    // The next pass owes the real time since `now`; what the last passes left owed stays owed.
    void startFrom(Clock::time_point now) { m_last = now; }
    // A pass at `now`: steps the director by the whole game steps that the real time since the
    // last pass owes, and says how many.
    int stepDirector(Clock::time_point now);

    // The steps owed after `seconds` more of real time, at one step per `interval` seconds.
    int stepsDue(double seconds, double interval);
    // Real time left, from the last stepsDue, until the next step is owed.
    double secondsUntilDue(double interval) const;

private:
    double m_owed = 0;
    Clock::time_point m_last = Clock::now();
};

} // namespace engine
