// A picture made ready for a texture: premultiplied, with the smaller levels of its mipmap chain.
// Making it costs a pass over every pixel and more, so it is done where the picture was decoded;
// the thread that owns GL only hands the levels over.
#pragma once

#include "Engine/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

struct Image;

struct TextureLevels
{
    struct Level
    {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels; // premultiplied RGBA rows, top row first
    };

    // The picture itself first, then each smaller level down to one texel.
    std::vector<Level> levels;
    // No pixel lets anything behind it through.
    bool opaque = false;
    // A rectangle of the picture, in texture coordinates, every texel of which is opaque: all of it
    // for an opaque picture, most of a panel with rounded corners; empty when none was found.
    Rect opaqueWithin;

    // Takes the image's pixels over (no copy) and premultiplies them, adding the chain where GL takes
    // mipmaps of that size: any size when `anySize`, else powers of two alone.
    static TextureLevels prepare(Image image, bool anySize);

    bool isValid() const { return !levels.empty() && levels.front().width > 0 && levels.front().height > 0; }
    bool hasMipmaps() const { return levels.size() > 1; }
    void addMipmaps();
    // What every level holds, in bytes.
    size_t bytes() const;
};

// The next level of a mipmap chain, half the size rounded down (at least one texel), covering the
// whole of the level above: each texel is the mean of the texels under it, weighed by how much of
// each it covers. Between even sizes that is the mean of two by two. Premultiplied pixels, so that
// each colour counts as much as it covers.
std::vector<uint8_t> nextMipmapLevel(const std::vector<uint8_t>& pixels, int width, int height);

// Whether GL takes mipmaps of a picture of that size: GL ES 3 (`anySize`) of any, GL ES 2 of powers of
// two alone.
bool takesMipmaps(int width, int height, bool anySize);

// The width or height of mipmap level `level` of a picture `size` texels across.
constexpr int mipmapSize(int size, int level)
{
    return size >> level > 0 ? size >> level : 1;
}

} // namespace engine
