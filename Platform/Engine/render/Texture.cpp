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

bool isEs3()
{
    static const bool es3 = []
    {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        return version && std::strstr(version, "OpenGL ES 3") != nullptr;
    }();
    return es3;
}

bool canMipmap(int width, int height)
{
    return takesMipmaps(width, height, isEs3());
}

// GL ES 3's name for the first level a texture samples.
constexpr GLenum kBaseLevel = 0x813C;

// The package's pictures have one pixel per design unit, so the common windows (540 and 1080 pixels
// wide) draw them at exactly the size of a mipmap level and blending two levels buys nothing visible;
// on a software rasteriser that blend is most of the cost of every pixel.
constexpr GLint kShrinkFilter = GL_LINEAR_MIPMAP_NEAREST;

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

bool Texture::mipmapsAnySize()
{
    return isEs3();
}

bool Texture::init(const Image& image, const std::string& name)
{
    if (!image.isValid())
        return false;
    TextureLevels levels = TextureLevels::prepare(image, mipmapsAnySize());
    if (!adopt(levels, name, std::string()))
        return false;
    m_kept = std::make_shared<const Image>(image);
    return true;
}

bool Texture::init(TextureLevels levels, const std::string& name, const std::string& path)
{
    return adopt(levels, name, path);
}

bool Texture::adopt(TextureLevels& levels, const std::string& name, const std::string& path)
{
    if (!levels.isValid())
        return false;
    const TextureLevels::Level& picture = levels.levels.front();
    // GL refuses a larger picture without a word and would draw nothing.
    if (picture.width > getMaxSize() || picture.height > getMaxSize())
    {
        log("error: picture %s is %dx%d pixels, larger than the %d the display takes", name.c_str(),
            picture.width, picture.height, getMaxSize());
        return false;
    }
    static uint64_t pictures = 0;
    m_serial = ++pictures;
    m_name = name;
    m_width = picture.width;
    m_height = picture.height;
    m_opaque = levels.opaque;
    m_opaqueWithin = levels.opaqueWithin;
    m_path = path;
    upload(levels);
    liveTextures().insert(this);
    return true;
}

// The levels come made, premultiplied: handing them over is all that is left for this thread.
void Texture::upload(TextureLevels& levels)
{
    const bool mipmaps = canMipmap(m_width, m_height);
    // Levels made without knowing what this context takes are made here after all.
    if (mipmaps)
        levels.addMipmaps();
    glGenTextures(1, &m_glName);
    glBindTexture(GL_TEXTURE_2D, m_glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_mipmapLevels = mipmaps ? static_cast<int>(levels.levels.size()) - 1 : 0;
    m_bytes = 0;
    for (int n = 0; n <= m_mipmapLevels; ++n)
    {
        const TextureLevels::Level& level = levels.levels[static_cast<size_t>(n)];
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.pixels.data());
        m_bytes += level.pixels.size();
    }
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
    TextureLevels levels = TextureLevels::prepare(m_kept ? *m_kept : Image::load(m_path), mipmapsAnySize());
    if (!levels.isValid() || levels.levels.front().width != m_width ||
        levels.levels.front().height != m_height)
    {
        log("error: picture %s cannot be made again in the new GL context and draws nothing", m_name.c_str());
        return;
    }
    upload(levels);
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
