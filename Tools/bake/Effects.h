// Frame animations drawn by code from a few parameterised kinds (burst, beam, ring, melt, swirl).
#pragma once

#include "Image.h"

#include <rapidjson/document.h>

#include <string>

namespace bake
{

// Frame `index` of `count` of the effect described by `recipe` at `width` x `height` pixels. A
// one-shot effect moves outwards and fades to nothing on its last frame; a looping one (recipe
// "loop": true) returns to its first frame after the last.
bool drawEffectFrame(const rapidjson::Value& recipe, int index, int count, int width, int height, Image& out,
                     std::string& error);

} // namespace bake
