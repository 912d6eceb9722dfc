// A GL texture, premultiplied and mipmapped, with its size in pixels.
#pragma once

#include "Engine/base/LiveCount.h"
#include "Engine/base/Object.h"
#include "Engine/base/Types.h"
#include "Engine/render/TextureLevels.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace engine
{

struct Image;

class Texture : public Object, public LiveCount<Texture>
{
public:
    // A texture made from pixels alone keeps a copy of them, which a new GL context reads again.
    static Texture* create(const Image& image, const std::string& name)
    {
        return engine::create<Texture>(image, name);
    }
    // A picture read from a file and made ready (on any thread), which a new GL context reads again.
    static Texture* createFromFile(TextureLevels levels, const std::string& name, const std::string& path)
    {
        return engine::create<Texture>(std::move(levels), name, path);
    }
    bool init(const Image& image, const std::string& name);
    bool init(TextureLevels levels, const std::string& name, const std::string& path);
    ~Texture() override;
    // After the GL context was lost, with a new one current: every live texture is uploaded into
    // it again, under a new GL name.
    static void remakeAll();
    // The widest and tallest picture the GL context takes, in pixels.
    static int getMaxSize();
    // Whether the GL context takes mipmaps of pictures of any size, not only powers of two: what
    // TextureLevels::prepare is told, on whichever thread it runs. Asked on the GL thread.
    static bool mipmapsAnySize();

    unsigned getGlName() const { return m_glName; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // The size in design units: pixels / (content scale factor x density).
    Size getContentSize() const;
    void setDensity(float density) { m_density = density; }
    float getDensity() const { return m_density; }
    const std::string& getName() const { return m_name; }
    // No pixel lets anything behind it through.
    bool isOpaque() const { return m_opaque; }
    // A rectangle of the picture, in texture coordinates, every texel of which is opaque: all of
    // it for an opaque picture, most of a panel with rounded corners; empty when none is known.
    const Rect& opaqueWithin() const { return m_opaqueWithin; }
    // The mipmap levels beyond the picture itself.
    int getMipmapLevels() const { return m_mipmapLevels; }
    // Samples one level alone, bilinearly or (nearest) the nearest texel, for pictures drawn at
    // exactly that level's size, or (-1) picks the level for each pixel. The texture must be bound.
    void sampleLevel(int level, bool nearest = false) const;
    int sampledLevel() const { return m_sampledLevel; }
    bool samplesNearest() const { return m_sampledNearest; }
    // Different for every picture ever given to a texture in this run, so that a frame that draws
    // the same serials draws the same pixels, even where a new texture took a freed one's address.
    uint64_t serial() const { return m_serial; }

private:
    bool adopt(TextureLevels& levels, const std::string& name, const std::string& path);
    void upload(TextureLevels& levels);
    void remake();
    unsigned m_glName = 0;
    int m_width = 0;
    int m_height = 0;
    float m_density = 2.0f;
    bool m_opaque = false;
    Rect m_opaqueWithin;
    int m_mipmapLevels = 0;
    mutable int m_sampledLevel = -1;
    mutable bool m_sampledNearest = false;
    std::string m_name;
    size_t m_bytes = 0;
    uint64_t m_serial = 0;
    std::string m_path;
    std::shared_ptr<const Image> m_kept;
};

} // namespace engine
