/*
 * Hands jobs from posting threads to one lazily started worker through a deque. A single mutex
 * guards the queue and both flags; one condition variable wakes the worker, the other wakes those
 * in waitIdle.
 */
#include "Engine/base/BackgroundQueue.h"

namespace engine
{

BackgroundQueue::~BackgroundQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundQueue::post(std::function<void()> job)
{
    std::lock_guard lock(m_mutex);
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    m_jobs.push_back(std::move(job));
    m_wake.notify_one();
}

void BackgroundQueue::waitIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
}

void BackgroundQueue::run()
{
    std::unique_lock lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // Tested before the queue is touched, so jobs still waiting when the destructor runs are
        // dropped.
        if (m_stopping)
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_running = true;
        // Unlocked during the job, so that it and other threads may post meanwhile; m_running
        // keeps waitIdle waiting while the queue is empty but the last job unfinished.
        lock.unlock();
        job();
        lock.lock();
        m_running = false;
        m_idle.notify_all();
    }
}

} // namespace engine
