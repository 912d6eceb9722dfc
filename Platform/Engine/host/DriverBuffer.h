// What the driver under the current GL context says of the window's back buffer. The window's
// context is made with EGL or with GLX; the one that made it answers, and only through what its
// driver offers: the age of the buffer, a swap that keeps the buffer, or a surface that is never
// swapped. Where it offers none of these, it tells nothing and every frame is drawn whole.
#pragma once

#include "Engine/host/GameView.h"

#include <memory>

namespace engine
{

class DriverBuffer
{
public:
    virtual ~DriverBuffer() = default;
    // For the context current on this thread; one that tells nothing when that is neither an
    // EGL nor a GLX context.
    static std::unique_ptr<DriverBuffer> ofCurrentContext();
    // Whether the buffer can keep its picture between frames: the driver tells its age, keeps it
    // through each swap, or never swaps it.
    virtual bool keepsPicture() const { return false; }
    // The back buffer as the next frame will find it; an empty size where the driver has none.
    virtual GameView::BackBuffer backBuffer() const { return {}; }
    // How it tells, in words for the log.
    virtual const char* means() const
    {
        return "neither EGL nor GLX made the context: every frame is drawn whole";
    }
};

} // namespace engine
