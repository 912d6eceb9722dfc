// Widgets that show only their own rectangle clip their children to it through the stencil.
#pragma once

#include "Engine/base/Types.h"

namespace engine
{

class Renderer;

// Opens a clip of the rectangle (0, 0, size) under the transform; close it with renderer.endClip().
void beginRectClip(Renderer& renderer, const Transform& world, Size size);

} // namespace engine
