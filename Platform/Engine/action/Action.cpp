/*
 * Turns frame time into progress: start clears the clock, advance adds dt and calls update with a
 * progress that ends at exactly 1, and the time past the duration is handed back.
 */
#include "Engine/action/Action.h"

#include <algorithm>

namespace engine
{

bool TimedAction::initDuration(float seconds)
{
    m_duration = std::max(seconds, 0.0f);
    return true;
}

void TimedAction::start(Node* target)
{
    Action::start(target);
    m_elapsed = 0;
    m_done = false;
}

float TimedAction::advance(float dt)
{
    m_elapsed += dt;
    const bool finished = m_elapsed >= m_duration;
    update(finished ? 1.0f : m_elapsed / m_duration);
    if (!finished)
        return 0;
    m_done = true;
    return m_elapsed - m_duration;
}

void InstantAction::update(float progress)
{
    if (progress >= 1.0f && !m_acted)
    {
        m_acted = true;
        act();
    }
}

} // namespace engine
