// A window whose driver hands each frame the next of a few buffers in turn, as drivers of real GPUs
// and compositors do: a buffer holds what was drawn into it that many frames before, and says so
// as its age (none before it is first drawn). Each buffer is a framebuffer of its own, so that its
// pixels really are those of that earlier frame. It draws the same scene whole on one more, to
// compare what a frame drawn only where it changed shows with what a whole frame shows.
#pragma once

#include "support/EngineHarness.h"

#include "Engine/host/GameView.h"

#include <memory>
#include <vector>

namespace engine
{
class Renderer;
}

namespace testsupport
{

class RotatingBuffers : public engine::GameView
{
public:
    // Buffers of the view's drawable size, for the GL context current now.
    RotatingBuffers(engine::GameView& view, int count);
    ~RotatingBuffers() override;
    RotatingBuffers(const RotatingBuffers&) = delete;
    RotatingBuffers& operator=(const RotatingBuffers&) = delete;

    engine::Size drawableSize() const override { return m_view.drawableSize(); }
    void present() override {}
    bool keepsPicture() const override { return true; }
    // A frame begins: the next buffer in turn is bound to draw into, and its age told.
    BackBuffer backBuffer() const override;

    // The next buffer's age is told as unknown (0), as a driver that lost count tells it.
    void tellNoAgeNext() { m_tellNoAge = true; }
    // The buffer that the last frame was drawn into.
    Screenshot lastFrame() const;
    // The running scene drawn whole by a renderer of its own; the buffers keep their pixels.
    Screenshot wholeFrame();

private:
    struct Buffer
    {
        unsigned framebuffer = 0, colour = 0, stencil = 0;
    };
    Buffer make() const;
    void bind(const Buffer& buffer) const;

    engine::GameView& m_view;
    engine::Size m_size;
    mutable std::vector<Buffer> m_buffers;
    mutable size_t m_frames = 0;
    mutable size_t m_current = 0;
    mutable bool m_tellNoAge = false;
    Buffer m_whole;
    std::unique_ptr<engine::Renderer> m_renderer;
};

} // namespace testsupport
