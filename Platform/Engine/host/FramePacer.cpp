#include "Engine/host/FramePacer.h"

#include <algorithm>

namespace engine
{

int FramePacer::stepsDue(double seconds, double interval)
{
    m_owed += seconds;
    int steps = 0;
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
