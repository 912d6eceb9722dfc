/*
 * Adds up elapsed real time and pays it out in whole intervals: stepDirector measures the time
 * since the last pass, and stepsDue turns it into steps and keeps the remainder.
 */
#include "Engine/host/FramePacer.h"

#include "Engine/scene/Director.h"

#include <algorithm>

namespace engine
{

int FramePacer::stepDirector(Clock::time_point now)
{
    const double passed = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    Director* director = Director::getInstance();
    const int due = stepsDue(passed, director->getAnimationInterval());
    for (int step = 0; step < due; ++step)
        director->stepFrame();
    return due;
}

int FramePacer::stepsDue(double seconds, double interval)
{
    m_owed += seconds;
    int steps = 0;
    // With an interval of 0.1 and 0.25 owed, this gives 2 steps and leaves 0.05 for the next pass.
    while (m_owed >= interval && steps < kMostStepsPerPass)
    {
        m_owed -= interval;
        ++steps;
    }
    // Time beyond the catch-up is dropped rather than owed, so play never races afterwards.
    if (steps == kMostStepsPerPass)
        m_owed = 0;
    return steps;
}

double FramePacer::secondsUntilDue(double interval) const
{
    return std::max(0.0, interval - m_owed);
}

} // namespace engine
