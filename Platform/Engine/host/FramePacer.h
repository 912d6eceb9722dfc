// Turns the real time between the platform's passes (a window's loop, a host's frame calls) into
// whole fixed game steps, so the game updates at its own rate whatever the display's refresh rate,
// and says how long a loop may sleep before the next step is owed.
#pragma once

namespace engine
{

class FramePacer
{
public:
    // After a stall (a debugger, a slow disk) the game catches up by at most this many steps.
    static constexpr int kMostStepsPerPass = 5;

    // The steps owed after `seconds` more of real time, at one step per `interval` seconds.
    int stepsDue(double seconds, double interval);
    // Real time left, from the last stepsDue, until the next step is owed.
    double secondsUntilDue(double interval) const;

private:
    double m_owed = 0;
};

} // namespace engine
