// How many objects of one kind are alive right now: a class that derives from LiveCount<Itself>
// is counted up when built and down when destroyed, so that a test can see whether changing
// scenes gives back what the last scene held.
#pragma once

#include <cstdint>

namespace engine
{

template <class T>
class LiveCount
{
public:
    static int64_t live() { return s_live; }

protected:
    LiveCount() { ++s_live; }
    LiveCount(const LiveCount&) { ++s_live; }
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { --s_live; }

private:
    // Engine objects are built and destroyed on the main thread only.
    static inline int64_t s_live = 0;
};

} // namespace engine
