// Timers of the frame loop: per-frame updates, interval and one-shot callbacks, each owned by a
// target object that is kept alive while its callback runs.
#pragma once

#include "Engine/base/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Scheduler
{
public:
    using Callback = std::function<void(float dt)>;

    // repeatForever false: the callback runs once after delay. interval 0: every frame.
    // A key already scheduled for the target is replaced.
    void schedule(Object* target, const std::string& key, Callback callback, float interval, bool repeat,
                  float delay = 0);
    void unschedule(Object* target, const std::string& key);
    void unscheduleAll(Object* target);
    bool isScheduled(const Object* target, const std::string& key) const;
    // Paused timers keep their progress.
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);

    // Advances every live timer by dt; callbacks may schedule and unschedule freely.
    void tick(float dt);

private:
    struct Timer
    {
        Object* target;
        std::string key;
        Callback callback;
        float interval;
        bool repeat;
        float elapsed;
        bool paused;
        bool dead;
    };
    Timer* find(const Object* target, const std::string& key);
    const Timer* find(const Object* target, const std::string& key) const;

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Timer>> m_added;
    bool m_ticking = false;
};

} // namespace engine
