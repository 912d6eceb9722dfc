/*
 * Keeps timers in a list that tick walks once per frame, calling those whose interval has passed.
 * Cancelling or replacing a timer only marks it dead; the end of tick removes it. Timers scheduled
 * from inside a callback wait in a second list until the walk is over, so lookups and target-wide
 * changes go through both lists.
 */
#include "Engine/scene/Scheduler.h"

#include <algorithm>

namespace engine
{

Scheduler::Timer* Scheduler::find(const Object* target, const std::string& key)
{
    for (auto* list : {&m_timers, &m_added})
        for (auto& timer : *list)
            if (!timer->dead && timer->target == target && timer->key == key)
                return timer.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Object* target, const std::string& key) const
{
    return const_cast<Scheduler*>(this)->find(target, key);
}

// elapsed starts at -delay: with a delay of 2 and an interval of 0 the timer fires once 2 seconds
// have brought it up to 0. A new timer starts unpaused, even if the target's other timers are
// paused.
void Scheduler::schedule(Object* target, const std::string& key, Callback callback, float interval,
                         bool repeat, float delay)
{
    if (Timer* old = find(target, key))
        old->dead = true;
    auto timer = std::make_unique<Timer>(
        Timer{target, key, std::move(callback), interval, repeat, -delay, false, false});
    (m_ticking ? m_added : m_timers).push_back(std::move(timer));
}

void Scheduler::unschedule(Object* target, const std::string& key)
{
    if (Timer* timer = find(target, key))
        timer->dead = true;
}

void Scheduler::unscheduleAll(Object* target)
{
    for (auto* list : {&m_timers, &m_added})
        for (auto& timer : *list)
            if (timer->target == target)
                timer->dead = true;
}

bool Scheduler::isScheduled(const Object* target, const std::string& key) const
{
    return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(Object* target)
{
    for (auto* list : {&m_timers, &m_added})
        for (auto& timer : *list)
            if (timer->target == target)
                timer->paused = true;
}

void Scheduler::resumeTarget(Object* target)
{
    for (auto* list : {&m_timers, &m_added})
        for (auto& timer : *list)
            if (timer->target == target)
                timer->paused = false;
}

void Scheduler::tick(float dt)
{
    m_ticking = true;
    // Index loop: callbacks may mark timers dead but never add to this list while ticking.
    for (size_t i = 0; i < m_timers.size(); ++i)
    {
        Timer& timer = *m_timers[i];
        if (timer.dead || timer.paused)
            continue;
        timer.elapsed += dt;
        if (timer.elapsed < timer.interval)
            continue;
        // An interval of 0.5 reached at 0.6 passes 0.6 to the callback and carries 0.1 over.
        const float passed = timer.interval > 0 ? timer.elapsed : dt;
        timer.elapsed = timer.interval > 0 ? timer.elapsed - timer.interval : 0;
        // Marked before the call, so the callback can schedule the same key again.
        if (!timer.repeat)
            timer.dead = true;
        Ref<Object> keep(timer.target);
        Callback callback = timer.callback;
        callback(passed);
    }
    m_ticking = false;
    std::erase_if(m_timers, [](const std::unique_ptr<Timer>& t) { return t->dead; });
    // Timers added during this tick get their first dt on the next one.
    for (auto& timer : m_added)
        if (!timer->dead)
            m_timers.push_back(std::move(timer));
    m_added.clear();
}

} // namespace engine
