// One game frame as the desktop loop makes it, timed: the engine's clock moves on by one frame
// step each time, whatever the machine took.
#pragma once

#include "Engine/base/Clock.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/TextureMemory.h"
#include "Engine/scene/Director.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace bench
{

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline engine::Director& director()
{
    return *engine::Director::getInstance();
}

// cpu: the update and the walk that builds the draw list; whole: until GL has drawn the frame,
// the driver's work on the list included.
struct FrameCost
{
    double cpu = 0;
    double whole = 0;
};

class FrameClock
{
public:
    FrameCost frame()
    {
        const auto start = Clock::now();
        FrameCost cost;
        cost.cpu = cpuOnly();
        director().submitFrame();
        director().getRenderer().finish();
        cost.whole = millisecondsSince(start);
        m_textureBytes = std::max(m_textureBytes, engine::textureMemoryBytes());
        return cost;
    }
    // The update and the draw list alone, GL left out.
    double cpuOnly() const
    {
        const auto start = Clock::now();
        director().stepFrame();
        engine::Clock::advance(static_cast<int64_t>(director().getAnimationInterval() * 1000.0 + 0.5));
        director().buildFrame();
        return millisecondsSince(start);
    }
    size_t mostTextureBytes() const { return m_textureBytes; }

private:
    size_t m_textureBytes = 0;
};

} // namespace bench
