// How a picture is mixed with what is under it. Textures are premultiplied.
#pragma once

namespace engine
{

enum class BlendMode
{
    Normal,   // one, one minus source alpha
    Additive, // one, one: glows
};

} // namespace engine
