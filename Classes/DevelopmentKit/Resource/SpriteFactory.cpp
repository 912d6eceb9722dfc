/*
 * Finds the picture behind a name and makes a sprite of it. Names from the loose folders go
 * through file lookup, optionally reduced to a base name first; others try the loaded frames, then
 * the cached textures, then the engine's own loading by name.
 */
#include "DevelopmentKit/Resource/SpriteFactory.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/TextureCache.h"

namespace Common
{

namespace
{

// Matched anywhere in the path. "singlepot/" does not contain "single/", so it needs its own
// entry.
constexpr const char* kLooseFolders[] = {"single/", "singlepot/"};
constexpr const char* kLooseSearchPath = "single";

bool isLooseImage(const std::string& name)
{
    for (const char* folder : kLooseFolders)
        if (name.find(folder) != std::string::npos)
            return true;
    return false;
}

} // namespace

SpriteFactory* SpriteFactory::GetInstance()
{
    static SpriteFactory* const m_Instance = new SpriteFactory();
    return m_Instance;
}

SpriteFactory::SpriteFactory()
{
    // GenResName strips the folder, so the bare file name needs this search path to be found in
    // "single".
    engine::FileUtils::getInstance()->addSearchPath(kLooseSearchPath);
}

engine::Sprite* SpriteFactory::CreateAuto(const std::string& name)
{
    return Create(name, isLooseImage(name));
}

engine::Sprite* SpriteFactory::Create(std::string name, bool rename)
{
    if (!isLooseImage(name))
    {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getFrame(name))
        {
            engine::log("%s", name.c_str());
            return engine::Sprite::createFromFrame(frame);
        }
        if (engine::Texture* texture = engine::TextureCache::getInstance()->getTexture(name))
            return engine::Sprite::createFromTexture(texture);
        return engine::Sprite::create(name);
    }
    // rename matters only for loose images; other names have returned above.
    if (rename)
        name = GenResName(name);
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty())
    {
        engine::log("no picture %s", name.c_str());
        // Callers must expect null for a loose image without a file.
        return nullptr;
    }
    return engine::Sprite::create(path);
}

// "single/a/bear.png" becomes "bear.webp"; a base name without a dot stays without an extension.
std::string SpriteFactory::GenResName(const std::string& name) const
{
    const size_t slash = name.rfind('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos)
        base = base.substr(0, dot) + ".webp";
    return base;
}

} // namespace Common
