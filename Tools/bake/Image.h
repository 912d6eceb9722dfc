// A picture in straight (not premultiplied) RGBA, and the operations the bake needs on it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bake
{

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
};

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // straight alpha, rows top to bottom

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}

    uint8_t* pixel(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    bool empty() const { return width == 0 || height == 0; }
};

// Copies a cairo ARGB32 surface, undoing cairo's premultiplication.
Image imageFromSurface(cairo_surface_t* surface);
// A new cairo ARGB32 surface holding the picture (premultiplied, as cairo wants it).
cairo_surface_t* surfaceFromImage(const Image& image);

// The smallest rectangle holding every pixel that is not fully transparent; w = 0 when none is.
Rect opaqueBounds(const Image& image);

// Copies `src` (the part `from`) into `dst` at (x, y), then repeats its edge pixels `extrude` times
// outwards so that filtering at the frame's border never reads a neighbour.
void blitExtruded(Image& dst, const Image& src, const Rect& from, int x, int y, int extrude);

// Halves or otherwise resizes with cairo's good filter.
Image scaled(const Image& image, int width, int height);

// Lossless WebP unless `quality` is given (0..100, lossy, for opaque backgrounds).
bool writeWebp(const std::string& path, const Image& image, float quality = -1.0f);

} // namespace bake
