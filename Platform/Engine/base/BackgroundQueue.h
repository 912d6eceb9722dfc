// One worker thread that runs posted jobs in order, started with the first job. Jobs hand their
// results to their owner themselves (under the owner's lock); the owner delivers them on the main
// thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine
{

class BackgroundQueue
{
public:
    BackgroundQueue() = default;
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;
    // Runs no further job; waits for the one running.
    ~BackgroundQueue();

    void post(std::function<void()> job);
    // Returns when every job posted so far has run.
    void waitIdle();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace engine
