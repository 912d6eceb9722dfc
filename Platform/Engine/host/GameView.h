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
    // Whether the view still holds the last frame's pixels after present, so that the next frame
    // need only draw what changed. Most views give no such promise.
    virtual bool keepsPicture() const { return false; }
};

} // namespace engine
