// Which thread the game runs on. Threads are told apart by a mark of the library's own, handed to
// each thread the first time it calls in and never again to another, so that a thread made after
// one has ended is never taken for it, and the end of the game's thread is known when it comes.
#pragma once

#include <cstdint>
#include <mutex>

namespace jnihost
{

class GameThread
{
public:
    // What a call may claim when the calling thread is not the game's.
    enum class Claim
    {
        Nothing,
        // The game's thread when there is none yet.
        Free,
        // Also the thread of a game in the background, or of one that has ended.
        Handover,
    };
    enum class Admission
    {
        // The game's thread, not inside another call: the call goes on.
        Owner,
        // The call goes on as the game's thread; it stays so only when the call keeps it.
        Claimed,
        // There is no game's thread yet, and this call names none: nothing to act on.
        NoGame,
        OtherThread,
        // A call on the game's thread from inside another (a host method calling back).
        Inside,
    };

    // One for the process, kept to its very end: a thread may end while the process exits.
    static GameThread& instance();

    Admission enter(Claim claim);
    // After an admitted call; a claim that the call did not keep gives the game back.
    void leave(Admission admitted, bool keptClaim);
    // Whether the last claim took the game from another thread.
    bool tookOver() const;

    // Work from the calling thread may run at once: on the game's thread, or while there is none.
    bool mayRunHere() const;

    // Told by the game's thread on each trip, so that another thread may take the game meanwhile.
    void setInBackground(bool background);

    // Called as each thread that called in ends.
    void threadEnded(std::uint64_t mark);

private:
    GameThread() = default;

    mutable std::mutex m_lock;
    // 0 while there is none; a thread's mark, with kEnded once that thread has ended.
    std::uint64_t m_owner = 0;
    std::uint64_t m_beforeClaim = 0;
    int m_entered = 0;
    bool m_background = false;
};

} // namespace jnihost
