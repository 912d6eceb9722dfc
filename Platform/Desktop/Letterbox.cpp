#include "Desktop/Letterbox.h"

#include <cmath>

namespace desktop
{
namespace
{

// Room left for the window's frame and the desktop's panels.
constexpr float kScreenShare = 0.9f;

// The game's pictures are made for a screen of this size, with smaller copies at each half of it.
constexpr engine::Size kPicturesMadeFor{1080, 1920};
constexpr int kHalvings = 3;
// A window up to this much larger than one of those sizes is given that size.
constexpr float kNearEnough = 1.1f;

} // namespace

engine::Rect fitPortrait(engine::Size drawable)
{
    return engine::fitShape(drawable, engine::Size(kPortraitWidth, kPortraitHeight));
}

engine::Size windowForScreen(engine::Size usable)
{
    const engine::Rect fitted =
        fitPortrait(engine::Size(usable.width * kScreenShare, usable.height * kScreenShare));
    // At the size that its pictures, or a half of it, were made for, every picture shown at its
    // own size lays one texel on each pixel: sharper, and cheaper to draw, than a little larger.
    for (int halving = 0; halving <= kHalvings; ++halving)
    {
        const float share = std::ldexp(1.0f, -halving);
        const engine::Size exact(kPicturesMadeFor.width * share, kPicturesMadeFor.height * share);
        if (fitted.size.height >= exact.height && fitted.size.height < exact.height * kNearEnough)
            return exact;
    }
    return fitted.size;
}

} // namespace desktop
