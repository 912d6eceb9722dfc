#include "Engine/render/Texture.h"

#include "Engine/base/Log.h"
#include "Engine/render/Image.h"
#include "Engine/render/TextureMemory.h"
#include "Engine/scene/Director.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace engine
{
namespace
{

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

bool isEs3()
{
    static const bool es3 = []
    {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        return version && std::strstr(version, "OpenGL ES 3") != nullptr;
    }();
    return es3;
}

// GL ES 3 contexts mipmap any size; GL ES 2 only powers of two.
bool canMipmap(int width, int height)
{
    return isEs3() || (isPowerOfTwo(width) && isPowerOfTwo(height));
}

// GL ES 3's name for the first level a texture samples.
constexpr GLenum kBaseLevel = 0x813C;

int levelsBeyond(int width, int height)
{
    int levels = 0;
    for (int size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}

constexpr size_t kBytesPerPixel = 4;

// The package's pictures have one pixel per design unit, so the common windows (540 and 1080 pixels
// wide) draw them at exactly the size of a mipmap level and blending two levels buys nothing visible;
// on a software rasteriser that blend is most of the cost of every pixel.
constexpr GLint kShrinkFilter = GL_LINEAR_MIPMAP_NEAREST;

// A full chain of mipmaps adds a third to the picture.
size_t gpuBytes(int width, int height, bool mipmaps)
{
    const size_t base = static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel;
    return mipmaps ? base + base / 3 : base;
}

constexpr uint8_t kOpaque = 255;

bool everyPixelOpaque(const Image& image)
{
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != kOpaque)
            return false;
    return true;
}

// The opaque rectangle grown from the picture's middle texel, a row or column at a time on each side
// while the new edge is opaque throughout, in texture coordinates; empty when the middle lets
// anything through. A side that meets a texel that is not opaque stops for good (the edges only
// grow, so that texel stays on it), so the search reads little more than the texels it takes in.
// A dialog's panel, opaque but for its rounded corners, gives nearly all of itself.
Rect opaqueAroundMiddle(const Image& image)
{
    const int w = image.width, h = image.height;
    const auto opaque = [&image, w](int x, int y)
    {
        return image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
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
std::vector<uint8_t> premultiplied(const Image& image)
{
    std::vector<uint8_t> pixels = image.pixels;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        const unsigned a = pixels[i + 3];
        if (a == kOpaque)
            continue;
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
    }
    return pixels;
}

// The next level of a mipmap chain, half the size (rounded down, at least one pixel): each pixel is
// the mean of the two by two it covers, a picture one pixel wide or tall averaging along the other
// way alone. The pixels are premultiplied, so each colour counts as much as it covers.
std::vector<uint8_t> halved(const std::vector<uint8_t>& pixels, int width, int height)
{
    const int w = std::max(width / 2, 1);
    const int h = std::max(height / 2, 1);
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

// Every texture that holds a GL name, for making them again in a new context.
std::unordered_set<Texture*>& liveTextures()
{
    static std::unordered_set<Texture*> textures;
    return textures;
}

} // namespace

int Texture::getMaxSize()
{
    static const int most = []
    {
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        return static_cast<int>(size);
    }();
    return most;
}

bool Texture::init(const Image& image, const std::string& name, const std::string& path)
{
    if (!image.isValid())
        return false;
    // GL refuses a larger picture without a word and would draw nothing.
    if (image.width > getMaxSize() || image.height > getMaxSize())
    {
        log("error: picture %s is %dx%d pixels, larger than the %d the display takes", name.c_str(),
            image.width, image.height, getMaxSize());
        return false;
    }
    static uint64_t pictures = 0;
    m_serial = ++pictures;
    m_name = name;
    m_width = image.width;
    m_height = image.height;
    m_opaque = everyPixelOpaque(image);
    m_opaqueWithin = m_opaque ? Rect(0, 0, 1, 1) : opaqueAroundMiddle(image);
    m_path = path;
    if (path.empty())
        m_kept = std::make_shared<const Image>(image);
    upload(image);
    liveTextures().insert(this);
    return true;
}

void Texture::upload(const Image& image)
{
    const std::vector<uint8_t> pixels = premultiplied(image);
    glGenTextures(1, &m_glName);
    glBindTexture(GL_TEXTURE_2D, m_glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const bool mipmaps = canMipmap(m_width, m_height);
    m_mipmapLevels = mipmaps ? levelsBeyond(m_width, m_height) : 0;
    // The levels are made here rather than by the driver: a software rasteriser makes them by
    // drawing, and compiling the shader for that costs more at launch than the whole chain here.
    std::vector<uint8_t> level;
    const std::vector<uint8_t>* above = &pixels;
    for (int n = 1, w = m_width, h = m_height; n <= m_mipmapLevels; ++n)
    {
        level = halved(*above, w, h);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        above = &level;
    }
    m_bytes = gpuBytes(m_width, m_height, mipmaps);
    countTextureUpload(m_bytes);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? kShrinkFilter : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_sampledLevel = -1;
    m_sampledNearest = false;
}

void Texture::remakeAll()
{
    for (Texture* texture : liveTextures())
        texture->remake();
}

// The old name died with the old context: it is forgotten, never deleted, since the new context may
// already use the same number for something else.
void Texture::remake()
{
    countTextureRelease(m_bytes);
    m_glName = 0;
    m_bytes = 0;
    const Image image = m_kept ? *m_kept : Image::load(m_path);
    if (!image.isValid() || image.width != m_width || image.height != m_height)
    {
        log("error: picture %s cannot be made again in the new GL context and draws nothing", m_name.c_str());
        return;
    }
    upload(image);
}

// Filtering one level costs a software rasteriser far less than choosing a level for every pixel,
// and where the picture is drawn at that level's size it is the level the choice would take.
void Texture::sampleLevel(int level, bool nearest) const
{
    if (m_mipmapLevels == 0 || level > m_mipmapLevels || (level > 0 && !isEs3()))
        level = -1;
    nearest = nearest && level >= 0;
    if (level == m_sampledLevel && nearest == m_sampledNearest)
        return;
    if (isEs3() && level != m_sampledLevel)
        glTexParameteri(GL_TEXTURE_2D, kBaseLevel, std::max(level, 0));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    level < 0 ? kShrinkFilter : (nearest ? GL_NEAREST : GL_LINEAR));
    // At one texel to a pixel the enlarging filter is the one that applies.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    m_sampledLevel = level;
    m_sampledNearest = nearest;
}

Texture::~Texture()
{
    liveTextures().erase(this);
    if (!m_glName)
        return;
    glDeleteTextures(1, &m_glName);
    countTextureRelease(m_bytes);
}

Size Texture::getContentSize() const
{
    const float perUnit = Director::getInstance()->getContentScaleFactor() * m_density;
    return Size(static_cast<float>(m_width) / perUnit, static_cast<float>(m_height) / perUnit);
}

} // namespace engine
