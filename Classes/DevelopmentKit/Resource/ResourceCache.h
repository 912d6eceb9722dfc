// The record of the sprite sheets and textures loaded for the scenes, and the two counts the
// loading scene polls: how many loads the next scene waits for, and how many have finished.
// A name is classified by its extension and by the package's files and handed to the sheet cache
// or the texture cache; both load asynchronously and count each completion.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine
{
class Texture;
}

namespace Common
{

enum ResourceType : int
{
    ResourceNone = -1,
    ResourcePlistGroup = 0,
    ResourcePlistSingle = 1,
    ResourceTextureGroup = 2,
    ResourceTextureSingle = 3,
};

struct CacheResourceInfo
{
    std::string resName;
    ResourceType type = ResourceNone;
    int tryCacheTime = 0;
    std::string firstCacheNode;
};

// The two typed caches share this interface.
class CacheInterface
{
public:
    virtual void AddSingle(std::string name, bool keep) = 0;
    virtual std::vector<std::string> AddGroup(std::string name, bool keep) = 0;
    virtual void RemoveSingle(std::string name) = 0;
    virtual std::vector<std::string> RemoveGroup(std::string name) = 0;

protected:
    ~CacheInterface() = default;
};

class ResourceCache
{
public:
    static ResourceCache* GetInstance();

    bool AddResource(std::string name, std::string firstCacheNode, bool keep);
    bool AddResource(std::string name, ResourceType type, std::string firstCacheNode, bool keep);
    void RemoveResource(std::string name);
    void RemoveResource(std::string name, ResourceType type);
    bool IsCached(const std::string& name) const { return m_resourceMap.count(name) != 0; }

    static int GetFileType(const std::string& name);
    static ResourceType GetResourceType(const std::string& name);
    static std::string GenPlistGroupPrefix(const std::string& name, int n);
    static std::string GenFileGroupPrefix(const std::string& name, const std::string& extension, int n);
    // Member n of a texture group pattern ("bg%d.png").
    static std::string GenPatternMember(const std::string& pattern, int n);

    void SetLoadTotalCount(uint32_t count) { m_loadTotalCount = count; }
    uint32_t GetLoadTotalCount() const { return m_loadTotalCount; }
    void ClearResCount() { m_loadedCount = 0; }
    uint32_t GetLoadedCount() const { return m_loadedCount; }
    bool IsLoadingComplete() const { return m_loadedCount == m_loadTotalCount; }
    void IncreaseLoadedCount() { ++m_loadedCount; }
    void ClearData() { m_resourceMap.clear(); }

    // The record of a name, or null; the typed caches count repeats through it.
    CacheResourceInfo* find(const std::string& name);
    const std::map<std::string, CacheResourceInfo>& records() const { return m_resourceMap; }
    void erase(const std::string& name) { m_resourceMap.erase(name); }

private:
    ResourceCache() { ClearData(); }
    CacheInterface* cacheFor(ResourceType type) const;

    std::map<std::string, CacheResourceInfo> m_resourceMap;
    uint32_t m_loadedCount = 0;
    uint32_t m_loadTotalCount = 0;
};

// Sprite sheets: a property list with the ".webp" texture of the same stem.
class PlistCache final : public CacheInterface
{
public:
    static PlistCache* GetInstance();
    void AddSingle(std::string name, bool keep) override;
    std::vector<std::string> AddGroup(std::string name, bool keep) override;
    void RemoveSingle(std::string name) override;
    std::vector<std::string> RemoveGroup(std::string name) override;
    static std::string GenPlistGroupPrefix(const std::string& name, int n)
    {
        return ResourceCache::GenPlistGroupPrefix(name, n);
    }
    static std::string textureOf(const std::string& plist);
    // The completion of a sheet's texture: its frames are registered and the load counted.
    static void PlistLoadingCallback(engine::Texture* texture, const std::string& name, bool keep);

private:
    PlistCache() = default;
    void request(const std::string& plist, bool keep);
};

class TextureCache final : public CacheInterface
{
public:
    static TextureCache* GetInstance();
    void AddSingle(std::string name, bool keep) override;
    std::vector<std::string> AddGroup(std::string pattern, bool keep) override;
    void RemoveSingle(std::string name) override;
    std::vector<std::string> RemoveGroup(std::string pattern) override;
    // The completion of a texture: the load is counted.
    static void TextureLoadingCallback(engine::Texture* texture, const std::string& name, bool keep);

private:
    TextureCache() = default;
    void request(const std::string& name, bool keep);
};

// Diagnostics over the same record; no screen calls it.
class CacheStatistics
{
public:
    static CacheStatistics* GetInstance();
    bool IsResCached(const std::string& name) const;
    int GetResTryLoadTimes(const std::string& name) const;
    void LogResTryLoadTimes(const CacheResourceInfo& info) const;
    void LogCachedResource() const;

private:
    CacheStatistics() = default;
};

} // namespace Common
