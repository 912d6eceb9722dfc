/*
 * Converts between straight-alpha Images and cairo's premultiplied surfaces, and adds the
 * trimming, edge-repeating copy, resizing and WebP output that work on them. Resizing passes
 * through both conversions, so cairo filters premultiplied colour and transparent pixels do not
 * tint the edges. Rows of a surface lie `stride` bytes apart while rows of an Image are packed
 * tightly, so each conversion addresses the two sides separately. The caller destroys the
 * surfaces, both those passed in and those returned.
 */
#include "Image.h"

#include <webp/encode.h>

#include <algorithm>
#include <cstdio>

namespace bake
{

Image imageFromSurface(cairo_surface_t* surface)
{
    // Completes pending drawing, so that the memory read below holds the final pixels.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Image image(w, h);
    for (int y = 0; y < h; ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x)
        {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint8_t* out = image.pixel(x, y);
            out[3] = uint8_t(a);
            // Leaves the colour at the zeros the Image started with, and avoids dividing by a zero
            // alpha.
            if (a == 0)
                continue;
            // Adding a / 2 rounds to the nearest value: 64 stored at alpha 128 gives (16320 + 64)
            // / 128 = 128. The minimum keeps a colour larger than its alpha from wrapping around
            // in eight bits.
            out[0] = uint8_t(std::min<uint32_t>(255, (((p >> 16) & 0xff) * 255 + a / 2) / a));
            out[1] = uint8_t(std::min<uint32_t>(255, (((p >> 8) & 0xff) * 255 + a / 2) / a));
            out[2] = uint8_t(std::min<uint32_t>(255, ((p & 0xff) * 255 + a / 2) / a));
        }
    }
    return image;
}

cairo_surface_t* surfaceFromImage(const Image& image)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < image.width; ++x)
        {
            const uint8_t* p = image.pixel(x, y);
            const uint32_t a = p[3];
            const uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were written directly, so it does not rely on anything it cached
    // about the surface.
    cairo_surface_mark_dirty(surface);
    return surface;
}

Rect opaqueBounds(const Image& image)
{
    // The limits start inside out, so the first visible pixel replaces all four; maxX stays -1
    // when there is none.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixel(x, y)[3] != 0)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0)
        return {};
    // The limits are inclusive, hence the + 1: columns 3 to 7 make a width of 5.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void blitExtruded(Image& dst, const Image& src, const Rect& from, int x, int y, int extrude)
{
    for (int dy = -extrude; dy < from.h + extrude; ++dy)
        for (int dx = -extrude; dx < from.w + extrude; ++dx)
        {
            const int tx = x + dx, ty = y + dy;
            // Whatever falls outside the target is dropped, so a border may hang over the page's
            // edge.
            if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height)
                continue;
            // Clamping maps the border to the nearest edge pixel, corners included. With from.w =
            // 10 and extrude = 2, dx runs from -2 to 11 and reads columns 0 to 9. `from` must be
            // at least 1 x 1, since std::clamp needs its lower limit not to exceed its upper one.
            const int sx = from.x + std::clamp(dx, 0, from.w - 1);
            const int sy = from.y + std::clamp(dy, 0, from.h - 1);
            const uint8_t* s = src.pixel(sx, sy);
            std::copy(s, s + 4, dst.pixel(tx, ty));
        }
}

Image scaled(const Image& image, int width, int height)
{
    cairo_surface_t* src = surfaceFromImage(image);
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(dst);
    // Must precede cairo_set_source_surface, which fixes the source to the transformation in force
    // at that moment.
    cairo_scale(cr, double(width) / image.width, double(height) / image.height);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    Image out = imageFromSurface(dst);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
    return out;
}

bool writeWebp(const std::string& path, const Image& image, float quality)
{
    uint8_t* out = nullptr;
    const int stride = image.width * 4;
    const size_t size =
        quality < 0.0f ? WebPEncodeLosslessRGBA(image.rgba.data(), image.width, image.height, stride, &out)
                       : WebPEncodeRGBA(image.rgba.data(), image.width, image.height, stride, quality, &out);
    // The encoder signals failure by a size of zero.
    if (size == 0)
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(out, 1, size, f) == size;
    // Closing flushes buffered data, so a full disk may show up only here. fclose stands first in
    // the condition so that it runs even after a failed write.
    if (f)
        ok = std::fclose(f) == 0 && ok;
    WebPFree(out);
    return ok;
}

} // namespace bake
