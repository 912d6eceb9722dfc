/*
 * Cuts textures into named frames, reading them from sprite sheets, and converts their pixel
 * measures to design units. addSheet reads the property list, finds the texture, sets its density
 * and then stores one frame per readable entry. The cache keeps two maps in step: frames by name,
 * and for each sheet the names it added, which removeSheet uses to take them out again.
 */
#include "Engine/render/SpriteFrame.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/Paths.h"
#include "Engine/io/PropertyList.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureCache.h"
#include "Engine/scene/Director.h"

namespace engine
{
namespace
{

constexpr float kDefaultDensity = 2.0f;

// Worked out at each call, so a density set later also changes the sizes of frames that already
// exist. With a scale factor of 1 and a density of 2, a picture 100 pixels wide is 50 units.
float unitsPerPixel(const Texture* texture)
{
    return 1.0f / (Director::getInstance()->getContentScaleFactor() * texture->getDensity());
}

} // namespace

SpriteFrame* SpriteFrame::create(Texture* texture)
{
    if (!texture)
        return nullptr;
    const float w = static_cast<float>(texture->getPixelsWide()),
                h = static_cast<float>(texture->getPixelsHigh());
    return create(texture, Rect(0, 0, w, h), Vec2(), Size(w, h));
}

bool SpriteFrame::init(Texture* texture, Rect pixelRect, Vec2 pixelOffset, Size pixelSourceSize)
{
    if (!texture)
        return false;
    m_texture = texture;
    m_rect = pixelRect;
    m_offset = pixelOffset;
    m_sourceSize = pixelSourceSize;
    return true;
}

Size SpriteFrame::getTrimmedSize() const
{
    return m_rect.size * unitsPerPixel(m_texture.get());
}

Vec2 SpriteFrame::getOffset() const
{
    return m_offset * unitsPerPixel(m_texture.get());
}

Size SpriteFrame::getOriginalSize() const
{
    return m_sourceSize * unitsPerPixel(m_texture.get());
}

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

bool SpriteFrameCache::addSheet(const std::string& plistFile)
{
    return addSheet(plistFile, nullptr);
}

// False means that nothing was added. Single bad entries are logged and skipped, and the sheet
// still counts as loaded.
bool SpriteFrameCache::addSheet(const std::string& plistFile, Texture* texture)
{
    // Sheets are known by the name as given, unresolved. For a loaded one the texture argument is
    // ignored.
    if (isSheetLoaded(plistFile))
        return true;
    const std::optional<ValueMap> sheet = readPropertyList(plistFile);
    if (!sheet)
        return false;
    const ValueMap& metadata = lookup(*sheet, "metadata").asMap();
    const ValueMap& frames = lookup(*sheet, "frames").asMap();
    const std::string textureName = lookup(metadata, "texture").asString();
    if (frames.empty() || textureName.empty())
    {
        log("error: sprite sheet %s has no frames or no texture name", plistFile.c_str());
        return false;
    }
    if (!texture)
    {
        // The texture's name is taken relative to the folder of the sheet, not to the search
        // paths.
        const std::string plistPath = FileUtils::getInstance()->fullPathForFilename(plistFile);
        texture = TextureCache::getInstance()->addImage(folderOf(plistPath) + textureName);
    }
    if (!texture)
    {
        log("error: sprite sheet %s: its texture %s cannot be loaded", plistFile.c_str(),
            textureName.c_str());
        return false;
    }
    texture->setDensity(lookup(metadata, "density").asFloat(kDefaultDensity));

    // This entry marks the sheet as loaded, so it is made only after every check that returns
    // false; a failed sheet can be tried again.
    std::vector<std::string>& names = m_sheets[plistFile];
    for (const auto& [name, value] : frames)
    {
        const ValueMap& frame = value.asMap();
        float x, y, w, h, ox = 0, oy = 0, sw, sh;
        if (!parseRectText(lookup(frame, "rect").asString(), x, y, w, h))
        {
            log("error: sprite sheet %s: frame %s has no readable rect", plistFile.c_str(), name.c_str());
            continue;
        }
        parsePair(lookup(frame, "offset").asString(), ox, oy);
        // Without a source size the frame counts as untrimmed, and the source is as large as the
        // rectangle.
        if (!parsePair(lookup(frame, "sourceSize").asString(), sw, sh))
        {
            sw = w;
            sh = h;
        }
        // Touching the edge is allowed: in a texture 256 wide, x = 192 with w = 64 passes, while x
        // = 200 gives 264 and is skipped.
        if (x < 0 || y < 0 || x + w > static_cast<float>(texture->getPixelsWide()) ||
            y + h > static_cast<float>(texture->getPixelsHigh()))
        {
            log("error: sprite sheet %s: frame %s lies outside its texture", plistFile.c_str(), name.c_str());
            continue;
        }
        // A name already in the cache now leads to this frame.
        m_frames[name] = SpriteFrame::create(texture, Rect(x, y, w, h), Vec2(ox, oy), Size(sw, sh));
        names.push_back(name);
    }
    return true;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plistFile) const
{
    return m_sheets.count(plistFile) != 0;
}

void SpriteFrameCache::removeSheet(const std::string& plistFile)
{
    const auto it = m_sheets.find(plistFile);
    if (it == m_sheets.end())
        return;
    for (const std::string& name : it->second)
        m_frames.erase(name);
    m_sheets.erase(it);
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame)
{
    if (frame)
        m_frames[name] = frame;
}

// Uses find, not the index operator, so asking for an unknown name adds no empty entry.
SpriteFrame* SpriteFrameCache::getFrame(const std::string& name) const
{
    const auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAll()
{
    m_frames.clear();
    m_sheets.clear();
}

} // namespace engine
