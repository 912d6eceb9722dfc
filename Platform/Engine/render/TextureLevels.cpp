#include "Engine/render/TextureLevels.h"

#include "Engine/render/Image.h"

#include <algorithm>
#include <array>

namespace engine
{
namespace
{

constexpr size_t kBytesPerPixel = 4;
constexpr uint8_t kOpaque = 255;

bool everyPixelOpaque(const std::vector<uint8_t>& pixels)
{
    for (size_t i = 3; i < pixels.size(); i += kBytesPerPixel)
        if (pixels[i] != kOpaque)
            return false;
    return true;
}

// The opaque rectangle grown from the picture's middle texel, a row or column at a time on each side
// while the new edge is opaque throughout, in texture coordinates; empty when the middle lets
// anything through. A side that meets a texel that is not opaque stops for good (the edges only
// grow, so that texel stays on it), so the search reads little more than the texels it takes in.
// A dialog's panel, opaque but for its rounded corners, gives nearly all of itself.
Rect opaqueAroundMiddle(const std::vector<uint8_t>& pixels, int w, int h)
{
    const auto opaque = [&pixels, w](int x, int y)
    {
        return pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                          kBytesPerPixel +
                      3] == kOpaque;
    };
    // Texels [x0, x1) by [y0, y1).
    int x0 = w / 2, y0 = h / 2, x1 = x0 + 1, y1 = y0 + 1;
    if (!opaque(x0, y0))
        return Rect();
    const auto column = [&](int x)
    {
        for (int y = y0; y < y1; ++y)
            if (!opaque(x, y))
                return false;
        return true;
    };
    const auto row = [&](int y)
    {
        for (int x = x0; x < x1; ++x)
            if (!opaque(x, y))
                return false;
        return true;
    };
    bool left = true, right = true, down = true, up = true;
    while (left || right || down || up)
    {
        left = left && x0 > 0 && column(x0 - 1);
        x0 -= left ? 1 : 0;
        right = right && x1 < w && column(x1);
        x1 += right ? 1 : 0;
        down = down && y0 > 0 && row(y0 - 1);
        y0 -= down ? 1 : 0;
        up = up && y1 < h && row(y1);
        y1 += up ? 1 : 0;
    }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Rect(static_cast<float>(x0) / fw, static_cast<float>(y0) / fh, static_cast<float>(x1 - x0) / fw,
                static_cast<float>(y1 - y0) / fh);
}

// An opaque pixel is its own premultiplied form.
void premultiply(std::vector<uint8_t>& pixels)
{
    for (size_t i = 0; i + 3 < pixels.size(); i += kBytesPerPixel)
    {
        const unsigned a = pixels[i + 3];
        if (a == kOpaque)
            continue;
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
    }
}

// Between even sizes (or a size of one, which stays one) each texel is the mean of the two by two
// it covers, one texel wide or tall counting twice.
std::vector<uint8_t> halvedEven(const std::vector<uint8_t>& pixels, int width, int height)
{
    const int w = mipmapSize(width, 1);
    const int h = mipmapSize(height, 1);
    std::vector<uint8_t> smaller(static_cast<size_t>(w) * static_cast<size_t>(h) * kBytesPerPixel);
    const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
    uint8_t* out = smaller.data();
    for (int y = 0; y < h; ++y)
    {
        const uint8_t* top = pixels.data() + static_cast<size_t>(2 * y) * rowBytes;
        const uint8_t* bottom = height > 1 ? top + rowBytes : top;
        for (int x = 0; x < w; ++x)
        {
            const size_t left = static_cast<size_t>(2 * x) * kBytesPerPixel;
            const size_t right = width > 1 ? left + kBytesPerPixel : left;
            for (size_t c = 0; c < kBytesPerPixel; ++c)
                *out++ = static_cast<uint8_t>(
                    (unsigned(top[left + c]) + top[right + c] + bottom[left + c] + bottom[right + c] + 2) /
                    4);
        }
    }
    return smaller;
}

// The texels of the level above under one texel of the level below, along one axis, and how much
// of each it covers. Measured in units where a texel above is `smaller` long and one below `larger`
// long, so that every weight is whole and the weights of one texel add up to `larger`. An odd size
// puts at most three texels under each (2 + 1/n of them).
struct Taps
{
    int first = 0;
    int count = 0;
    std::array<uint32_t, 3> weight{};
};

std::vector<Taps> tapsAlong(int larger)
{
    const int smaller = mipmapSize(larger, 1);
    std::vector<Taps> taps(static_cast<size_t>(smaller));
    for (int x = 0; x < smaller; ++x)
    {
        const long begin = static_cast<long>(x) * larger, end = begin + larger;
        Taps& t = taps[static_cast<size_t>(x)];
        t.first = static_cast<int>(begin / smaller);
        for (long i = t.first; i * smaller < end; ++i)
        {
            const long covered = std::min(end, (i + 1) * smaller) - std::max(begin, i * smaller);
            t.weight[static_cast<size_t>(t.count++)] = static_cast<uint32_t>(covered);
        }
    }
    return taps;
}

// Any size: each texel weighs the texels above by the part of them it covers, rounded to nearest.
std::vector<uint8_t> halvedByCover(const std::vector<uint8_t>& pixels, int width, int height)
{
    const std::vector<Taps> across = tapsAlong(width), down = tapsAlong(height);
    const uint64_t total = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    std::vector<uint8_t> smaller(across.size() * down.size() * kBytesPerPixel);
    const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
    uint8_t* out = smaller.data();
    for (const Taps& row : down)
        for (const Taps& column : across)
        {
            std::array<uint64_t, kBytesPerPixel> sum{};
            for (int j = 0; j < row.count; ++j)
            {
                const uint8_t* line = pixels.data() + static_cast<size_t>(row.first + j) * rowBytes;
                for (int i = 0; i < column.count; ++i)
                {
                    const uint64_t weight =
                        uint64_t{row.weight[static_cast<size_t>(j)]} * column.weight[static_cast<size_t>(i)];
                    const uint8_t* texel = line + static_cast<size_t>(column.first + i) * kBytesPerPixel;
                    for (size_t c = 0; c < kBytesPerPixel; ++c)
                        sum[c] += weight * texel[c];
                }
            }
            for (size_t c = 0; c < kBytesPerPixel; ++c)
                *out++ = static_cast<uint8_t>((2 * sum[c] + total) / (2 * total));
        }
    return smaller;
}

bool halvesEvenly(int size)
{
    return size == 1 || size % 2 == 0;
}

} // namespace

bool takesMipmaps(int width, int height, bool anySize)
{
    const auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    return anySize || (powerOfTwo(width) && powerOfTwo(height));
}

// Where both sides halve evenly the weighed mean is exactly the two by two mean: the faster loop
// gives the same bytes.
std::vector<uint8_t> nextMipmapLevel(const std::vector<uint8_t>& pixels, int width, int height)
{
    if (halvesEvenly(width) && halvesEvenly(height))
        return halvedEven(pixels, width, height);
    return halvedByCover(pixels, width, height);
}

TextureLevels TextureLevels::prepare(Image image, bool anySize)
{
    TextureLevels prepared;
    if (!image.isValid())
        return prepared;
    prepared.opaque = everyPixelOpaque(image.pixels);
    prepared.opaqueWithin =
        prepared.opaque ? Rect(0, 0, 1, 1) : opaqueAroundMiddle(image.pixels, image.width, image.height);
    if (!prepared.opaque)
        premultiply(image.pixels);
    const bool mipmaps = takesMipmaps(image.width, image.height, anySize);
    prepared.levels.push_back({image.width, image.height, std::move(image.pixels)});
    if (mipmaps)
        prepared.addMipmaps();
    return prepared;
}

void TextureLevels::addMipmaps()
{
    if (!isValid() || hasMipmaps())
        return;
    const int width = levels.front().width, height = levels.front().height;
    int beyond = 0;
    while (mipmapSize(width, beyond) > 1 || mipmapSize(height, beyond) > 1)
        ++beyond;
    levels.reserve(static_cast<size_t>(beyond) + 1);
    for (int n = 1; n <= beyond; ++n)
    {
        const Level& above = levels.back();
        std::vector<uint8_t> pixels = nextMipmapLevel(above.pixels, above.width, above.height);
        levels.push_back({mipmapSize(width, n), mipmapSize(height, n), std::move(pixels)});
    }
}

size_t TextureLevels::bytes() const
{
    size_t total = 0;
    for (const Level& level : levels)
        total += level.pixels.size();
    return total;
}

} // namespace engine
