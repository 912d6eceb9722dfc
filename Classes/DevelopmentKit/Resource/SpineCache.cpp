/*
 * Counts the users of each skeleton sheet, loads the sheet for the first one and unloads it with
 * the last. preload makes the entry and starts the texture load, loadCallback registers the frames
 * and sends the notice, and clear undoes one preload. A listener has to be registered before
 * preload is called, because for a sheet already there the notice goes out inside that call.
 */
#include "DevelopmentKit/Resource/SpineCache.h"

#include "Common/Notification/NotificationCenter.h"
#include "DevelopmentKit/Resource/SheetUnload.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/TextureCache.h"
#include "Engine/skeleton/SkeletonNode.h"

SpineCache* SpineCache::_shared = nullptr;

namespace
{

constexpr const char* kSpineNotice = "spine_";

std::string spineSheet(const std::string& key)
{
    return key + "#0.plist";
}

std::string spineTexture(const std::string& key)
{
    return key + "#0." + "webp";
}

} // namespace

SpineCache* SpineCache::shared()
{
    if (!_shared)
    {
        _shared = new SpineCache();
        _shared->init();
    }
    return _shared;
}

bool SpineCache::init()
{
    // Replaces the whole map, so a later call would forget the entries without unloading their
    // sheets.
    m_cache = std::unordered_map<std::string, s_SpineCacheRef>(kInitialBuckets);
    return true;
}

const SpineCache::s_SpineCacheRef* SpineCache::find(const std::string& key) const
{
    auto found = m_cache.find(key);
    return found == m_cache.end() ? nullptr : &found->second;
}

void SpineCache::preload(const char* name1, const char* name2, const char* key, bool load)
{
    const std::string animation = key ? key : "";
    auto found = m_cache.find(animation);
    if (found != m_cache.end())
    {
        // With load false nothing is counted or requested for a known key.
        if (!load)
            return;
        ++found->second.count;
        // A loaded sheet brings no further callback, so this caller is told now; during loading,
        // the pending callback's notice serves it too.
        if (!found->second.loading)
            Common::NotificationCenter::getInstance()->notify(kSpineNotice + animation, nullptr);
        return;
    }
    m_cache.emplace(animation, s_SpineCacheRef{});
    if (!load)
        return;
    const std::string first = name1 ? name1 : "", second = name2 ? name2 : "";
    engine::TextureCache::getInstance()->addImageAsync(
        spineTexture(animation), [this, animation, first, second](engine::Texture* texture)
        { loadCallback(texture, animation, first, second, animation); });
}

void SpineCache::loadCallback(engine::Texture* texture, const std::string& key, const std::string&,
                              const std::string&, const std::string& key2)
{
    if (texture)
        engine::SpriteFrameCache::getInstance()->addSheet(spineSheet(key), texture);
    // clear may have erased the entry while the texture was loading, so it is looked up again.
    auto found = m_cache.find(key2);
    if (found != m_cache.end())
        found->second.loading = false;
    Common::NotificationCenter::getInstance()->notify(kSpineNotice + key, nullptr);
}

engine::SkeletonNode* SpineCache::getSkeletonAnimation(const char* skeletonName, const char* atlasName)
{
    if (!skeletonName)
        return nullptr;
    const std::string atlas = atlasName ? atlasName : skeletonName;
    return engine::SkeletonNode::create(std::string(skeletonName) + ".json", atlas + "#0.atlas", 1.0f);
}

void SpineCache::clear(const char* key)
{
    auto found = m_cache.find(key ? key : "");
    if (found == m_cache.end())
        return;
    if (found->second.count > 1)
    {
        --found->second.count;
        return;
    }
    // Must come before the erase, since both names are built from the entry's key.
    unloadSheet(spineSheet(found->first), spineTexture(found->first));
    m_cache.erase(found);
}

void SpineCache::clearAll()
{
    // Each clear drops one count, so an entry with count 3 takes three rounds.
    while (!m_cache.empty())
        clear(m_cache.begin()->first.c_str());
}
