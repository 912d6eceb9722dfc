// The game keeps the phone's 9:16 portrait shape in any window, with black bars around it.
#pragma once

#include "Engine/base/Types.h"

namespace desktop
{

constexpr float kPortraitWidth = 9.0f;
constexpr float kPortraitHeight = 16.0f;

// The largest 9:16 rectangle centred in the drawable, in whole pixels (origin bottom-left).
engine::Rect fitPortrait(engine::Size drawable);
// A portrait window size that fits a screen's usable area; a little over the size that the
// pictures were made for, or a half, a quarter or an eighth of it, that size.
engine::Size windowForScreen(engine::Size usable);

} // namespace desktop
