#include "Desktop/Letterbox.h"

#include <cmath>

namespace desktop
{
namespace
{

// Room left for the window's frame and the desktop's panels.
constexpr float kScreenShare = 0.9f;

} // namespace

engine::Rect fitPortrait(engine::Size drawable)
{
    float height = drawable.height;
    float width = std::floor(height * kPortraitWidth / kPortraitHeight);
    if (width > drawable.width)
    {
        width = drawable.width;
        height = std::floor(width * kPortraitHeight / kPortraitWidth);
    }
    const float x = std::floor((drawable.width - width) / 2);
    const float y = std::floor((drawable.height - height) / 2);
    return engine::Rect(x, y, width, height);
}

engine::Size windowForScreen(engine::Size usable)
{
    const engine::Rect fitted =
        fitPortrait(engine::Size(usable.width * kScreenShare, usable.height * kScreenShare));
    return fitted.size;
}

} // namespace desktop
