// Keeps skeleton sheets loaded with a count per animation, and announces "spine_" + key when a
// sheet has arrived.
#pragma once

#include <string>
#include <unordered_map>

namespace engine
{
class SkeletonNode;
class Texture;
} // namespace engine

class SpineCache
{
public:
    struct s_SpineCacheRef
    {
        int count = 1;
        bool loading = true;
    };
    static constexpr size_t kInitialBuckets = 10;

    static SpineCache* shared();
    bool init();
    void preload(const char* name1, const char* name2, const char* key, bool load);
    void loadCallback(engine::Texture* texture, const std::string& key, const std::string& name1,
                      const std::string& name2, const std::string& key2);
    engine::SkeletonNode* getSkeletonAnimation(const char* skeletonName, const char* atlasName);
    void clear(const char* key);
    void clearAll();
    const s_SpineCacheRef* find(const std::string& key) const;

    static SpineCache* _shared;

private:
    std::unordered_map<std::string, s_SpineCacheRef> m_cache;
};
