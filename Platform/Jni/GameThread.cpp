/*
 * Decides, under one lock, which thread counts as the game's. enter admits a call as Owner or
 * Claimed, and only those two raise m_entered and need a matching leave; while the count is above
 * 0 no handover succeeds. Each thread's mark lives in a thread-local object whose destructor
 * reports the thread's end.
 */
#include "Jni/GameThread.h"

#include <atomic>

namespace jnihost
{

namespace
{

// Marks count up from 1 and never come near this bit.
constexpr std::uint64_t kEnded = std::uint64_t{1} << 63;

std::atomic<std::uint64_t> g_nextMark{1};

struct ThreadMark
{
    const std::uint64_t value = g_nextMark.fetch_add(1);
    ~ThreadMark() { GameThread::instance().threadEnded(value); }
};

thread_local ThreadMark t_mark;

std::uint64_t threadMark()
{
    return t_mark.value;
}

} // namespace

GameThread& GameThread::instance()
{
    // Never deleted, because the thread-local marks still call into it as threads end during
    // process exit.
    static auto* one = new GameThread();
    return *one;
}

GameThread::Admission GameThread::enter(Claim claim)
{
    const std::uint64_t self = threadMark();
    const std::lock_guard lock(m_lock);
    if (m_owner == self)
    {
        if (m_entered > 0)
            return Admission::Inside;
        ++m_entered;
        return Admission::Owner;
    }
    const bool none = m_owner == 0;
    const bool released = (m_owner & kEnded) != 0 || m_background;
    // With owner 3 ended, m_owner is 3 with kEnded set: thread 5 gets in with Handover, but with
    // Free it is told OtherThread.
    const bool claims =
        (claim != Claim::Nothing && none) || (claim == Claim::Handover && released && m_entered == 0);
    if (!claims)
        return none ? Admission::NoGame : Admission::OtherThread;
    m_beforeClaim = m_owner;
    m_owner = self;
    ++m_entered;
    return Admission::Claimed;
}

void GameThread::leave(Admission admitted, bool keptClaim)
{
    const std::lock_guard lock(m_lock);
    --m_entered;
    if (admitted == Admission::Claimed && !keptClaim)
        m_owner = m_beforeClaim;
}

bool GameThread::tookOver() const
{
    const std::lock_guard lock(m_lock);
    return m_beforeClaim != 0;
}

bool GameThread::mayRunHere() const
{
    const std::uint64_t self = threadMark();
    const std::lock_guard lock(m_lock);
    return m_owner == 0 || m_owner == self;
}

void GameThread::setInBackground(bool background)
{
    const std::lock_guard lock(m_lock);
    m_background = background;
}

void GameThread::threadEnded(std::uint64_t mark)
{
    const std::lock_guard lock(m_lock);
    if (m_owner == mark)
        m_owner |= kEnded;
    // leave may still put this mark back as the owner, and it must then read as ended.
    if (m_beforeClaim == mark)
        m_beforeClaim |= kEnded;
}

} // namespace jnihost
