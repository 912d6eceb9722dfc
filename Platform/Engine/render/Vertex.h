// A corner of what the renderer draws: where it is, where in its picture, and its colour.
#pragma once

#include "Engine/base/Types.h"

#include <cstdint>

namespace engine
{

struct Vertex
{
    float x, y;
    float u, v;
    uint8_t r, g, b, a; // premultiplied
};

// The vertex colour of a picture tinted by a colour at an opacity, premultiplied.
inline void setTint(Vertex& v, Color3B color, uint8_t opacity)
{
    v.r = static_cast<uint8_t>(color.r * opacity / 255);
    v.g = static_cast<uint8_t>(color.g * opacity / 255);
    v.b = static_cast<uint8_t>(color.b * opacity / 255);
    v.a = opacity;
}

} // namespace engine
