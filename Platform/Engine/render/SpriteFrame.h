// A rectangle of a texture that a sprite shows, and the cache of frames by name that sprite
// sheets fill.
#pragma once

#include "Engine/base/Object.h"
#include "Engine/base/Types.h"
#include "Engine/render/Texture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

class SpriteFrame : public Object
{
public:
    // rect is in texture pixels from the top-left; offset in pixels (y up); sizes in pixels.
    static SpriteFrame* create(Texture* texture, Rect pixelRect, Vec2 pixelOffset, Size pixelSourceSize)
    {
        return engine::create<SpriteFrame>(texture, pixelRect, pixelOffset, pixelSourceSize);
    }
    // The whole texture.
    static SpriteFrame* create(Texture* texture);
    bool init(Texture* texture, Rect pixelRect, Vec2 pixelOffset, Size pixelSourceSize);

    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getPixelRect() const { return m_rect; }
    // In design units: the trimmed picture's size, its centre's offset from the source's centre and
    // the untrimmed size.
    Size getTrimmedSize() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

private:
    Ref<Texture> m_texture;
    Rect m_rect;
    Vec2 m_offset;
    Size m_sourceSize;
};

class SpriteFrameCache
{
public:
    static SpriteFrameCache* getInstance();

    // Loads a sheet's property list and its texture; false, with a logged error naming the file,
    // when either is missing or damaged. Loading a sheet twice is harmless.
    bool addSheet(const std::string& plistFile);
    // The same with a texture that is already loaded (as by TextureCache::addImageAsync).
    bool addSheet(const std::string& plistFile, Texture* texture);
    bool isSheetLoaded(const std::string& plistFile) const;
    void removeSheet(const std::string& plistFile);
    void addFrame(const std::string& name, SpriteFrame* frame);
    SpriteFrame* getFrame(const std::string& name) const;
    void removeAll();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, Ref<SpriteFrame>> m_frames;
    std::unordered_map<std::string, std::vector<std::string>> m_sheets;
};

} // namespace engine
