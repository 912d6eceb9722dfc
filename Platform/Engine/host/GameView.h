// What the game draws on: a window of the platform's own, or a surface that a host app gave it.
// The director holds one; the game opens a window of its own only when the platform gave none.
#pragma once

#include "Engine/base/Types.h"

namespace engine
{

class GameView
{
public:
    virtual ~GameView() = default;
    // Drawable size in pixels.
    virtual Size drawableSize() const = 0;
    // Shows what was drawn into the view since the last call.
    virtual void present() = 0;
    // Whether the view can ever tell that its buffer still holds the last frame's pixels after
    // present, so that the next frame need only draw what changed. Most views cannot.
    virtual bool keepsPicture() const { return false; }

    // What the view's back buffer holds as a frame begins: its size in pixels as the driver has
    // it, which may run ahead of the window's events, and how many frames ago its pixels were
    // drawn (1: the last frame; 0: nothing that can be told).
    struct BackBuffer
    {
        Size pixels;
        int age = 0;
    };
    virtual BackBuffer backBuffer() const { return {drawableSize(), 0}; }
};

} // namespace engine
