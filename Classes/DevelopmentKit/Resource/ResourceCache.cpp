/*
 * Classifies a resource name, hands it to the sheet or the texture cache, and keeps a record per
 * requested name beside a counter of finished loads. An add runs from ResourceCache to a typed
 * cache, which asks the engine for the file and counts it when the engine's callback runs. A name
 * that already has a record is counted on the spot. ResourceCache writes the records after the
 * typed cache returns, while the typed caches reach back into its singleton for the records and
 * the counter. Group members count one by one, so IsLoadingComplete holds only if the total does
 * the same.
 */
#include "DevelopmentKit/Resource/ResourceCache.h"

#include "Common/Log/Logger.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureCache.h"

#include <cctype>
#include <cstdio>

namespace Common
{

namespace
{

// Sheets with this text anywhere in their name keep their texture when PlistCache removes a single
// or a group.
constexpr const char* kKeptSheetMark = "AutoCommon";
// GenPatternMember skips exactly two characters where it finds this, so the mark's length and that
// + 2 belong together.
constexpr const char* kPatternMark = "%d";

// Extensions stand in lower case because GetFileType lowers the name's ending before comparing.
// Type 0 is a sheet; GetResourceType treats 1 and 2 alike, as textures.
const struct
{
    const char* extension;
    int fileType;
} kFileTypes[] = {{".plist", 0}, {".webp", 1}, {".png", 2}, {".pvr", 2}};

// Answers from the files, not from the records, so a group walk meets members whether or not they
// were ever loaded.
bool exists(const std::string& name)
{
    return engine::FileUtils::getInstance()->isFileExist(name);
}

// Member n of a texture pattern; empty for a pattern without "%d", which has no members.
std::string textureMember(const std::string& pattern, int n)
{
    // GenPatternMember returns a pattern without the mark unchanged for each n. Passed on, an
    // existing "bg.png" would keep a group walk going forever; the empty name stops it at n = 0.
    const std::string member = ResourceCache::GenPatternMember(pattern, n);
    return member == pattern ? std::string() : member;
}

std::string lowered(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, and char may be signed, so
    // each byte goes through unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

ResourceCache* ResourceCache::GetInstance()
{
    static ResourceCache* const m_Instance = new ResourceCache();
    return m_Instance;
}

// Looks at the text from the last dot on: "ui/Main.PNG" gives ".png" and so 2. No dot, or an
// ending outside the table, gives -1.
int ResourceCache::GetFileType(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return -1;
    const std::string extension = lowered(name.substr(dot));
    for (const auto& type : kFileTypes)
        if (extension == type.extension)
            return type.fileType;
    return -1;
}

// The order of the tests decides. A file under the exact name makes a single, even if the name
// holds "%d"; a name with the mark and no such file is a group, without checking that member 0
// exists.
ResourceType ResourceCache::GetResourceType(const std::string& name)
{
    const int fileType = GetFileType(name);
    const bool sheet = fileType == 0;
    const bool texture = fileType == 1 || fileType == 2;
    if (exists(name))
        return sheet ? ResourcePlistSingle : texture ? ResourceTextureSingle : ResourceNone;
    if (name.find(kPatternMark) != std::string::npos)
        return sheet ? ResourcePlistGroup : texture ? ResourceTextureGroup : ResourceNone;
    // A plain name without a file of its own is a sheet group if its member 0 exists: "ui.plist"
    // is missing but "ui0.plist" is there. The name's extension plays no part here, so "ui" works
    // too.
    return exists(GenPlistGroupPrefix(name, 0)) ? ResourcePlistGroup : ResourceNone;
}

// Replaces only the first mark: "bg%d.png" with n = 3 becomes "bg" + "3" + ".png".
std::string ResourceCache::GenPatternMember(const std::string& pattern, int n)
{
    const size_t at = pattern.find(kPatternMark);
    if (at == std::string::npos)
        return pattern;
    return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

// Two spellings reach the same member: "ui%d.plist" and "ui.plist" both give "ui2.plist" for n =
// 2. The name changes with n even without the mark, so walks over it end at the first missing
// file.
std::string ResourceCache::GenPlistGroupPrefix(const std::string& name, int n)
{
    if (name.find(kPatternMark) != std::string::npos)
        return GenPatternMember(name, n);
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return stem + std::to_string(n) + ".plist";
}

// The extension is passed without its dot: "map.plist", "png" and 1 give "map1.png".
std::string ResourceCache::GenFileGroupPrefix(const std::string& name, const std::string& extension, int n)
{
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return stem + std::to_string(n) + "." + extension;
}

// The pointer leads into the map itself: it survives the adding of other names, but dangles once
// this name is erased or ClearData runs.
CacheResourceInfo* ResourceCache::find(const std::string& name)
{
    auto found = m_resourceMap.find(name);
    return found == m_resourceMap.end() ? nullptr : &found->second;
}

// ResourceNone gives null, which both callers turn into a warning, leaving the records as they
// were.
CacheInterface* ResourceCache::cacheFor(ResourceType type) const
{
    switch (type)
    {
    case ResourcePlistGroup:
    case ResourcePlistSingle:
        return PlistCache::GetInstance();
    case ResourceTextureGroup:
    case ResourceTextureSingle:
        return TextureCache::GetInstance();
    default:
        return nullptr;
    }
}

bool ResourceCache::AddResource(std::string name, std::string firstCacheNode, bool keep)
{
    if (name.empty())
        return false;
    return AddResource(name, GetResourceType(name), firstCacheNode, keep);
}

// True means that a cache took the name, not that anything has loaded; a failed load shows up
// later, in the callback.
bool ResourceCache::AddResource(std::string name, ResourceType type, std::string firstCacheNode, bool keep)
{
    CacheInterface* cache = cacheFor(type);
    if (!cache)
    {
        Logger::log_warn("no res type fit to %d,resName = %s", static_cast<int>(type), name.c_str());
        return false;
    }
    std::vector<std::string> requested;
    const bool group = type == ResourcePlistGroup || type == ResourceTextureGroup;
    if (group)
        requested = cache->AddGroup(name, keep);
    else
        cache->AddSingle(name, keep);
    // The list is empty for a single, and for a group with nothing new to request; the name as
    // given is then recorded.
    if (requested.empty())
        requested.push_back(name);
    // emplace leaves an existing record alone, so a repeated name keeps its tryCacheTime and the
    // node that first asked for it.
    for (const std::string& recorded : requested)
        m_resourceMap.emplace(recorded, CacheResourceInfo{recorded, type, 0, firstCacheNode});
    return true;
}

void ResourceCache::RemoveResource(std::string name)
{
    if (name.empty())
        return;
    RemoveResource(name, GetResourceType(name));
}

void ResourceCache::RemoveResource(std::string name, ResourceType type)
{
    CacheInterface* cache = cacheFor(type);
    if (!cache)
    {
        Logger::log_warn("no res type fit to %d,resName = %s", static_cast<int>(type), name.c_str());
        return;
    }
    std::vector<std::string> removed;
    if (type == ResourcePlistGroup || type == ResourceTextureGroup)
        removed = cache->RemoveGroup(name);
    else
        cache->RemoveSingle(name);
    if (removed.empty())
        removed.push_back(name);
    // PlistCache::RemoveGroup has already erased the records of the members it lists; erasing an
    // absent key does nothing.
    for (const std::string& resource : removed)
        m_resourceMap.erase(resource);
}

// A name already recorded is counted at once and not loaded again.
static bool countRepeat(const std::string& name)
{
    ResourceCache* cache = ResourceCache::GetInstance();
    CacheResourceInfo* record = cache->find(name);
    if (!record)
        return false;
    // The first load leaves this at 0, so three requests for one name end at 2.
    ++record->tryCacheTime;
    // No callback will come for this request. If the scene's total includes it, the loaded count
    // would otherwise stay short.
    cache->IncreaseLoadedCount();
    return true;
}

// Walks a group's members from 0 to the first missing one: recorded members are counted at once,
// the others requested and listed.
template <class Member, class Request>
static std::vector<std::string> addMembers(Member member, Request request)
{
    std::vector<std::string> requested;
    for (int n = 0;; ++n)
    {
        const std::string name = member(n);
        if (name.empty() || !exists(name))
            break;
        if (countRepeat(name))
            continue;
        request(name);
        requested.push_back(name);
    }
    return requested;
}

// Last step of both completion callbacks. It also runs for a null texture, so a failed load cannot
// hold the count below the total.
static void finishLoad(engine::Texture* texture, const std::string& name, bool keep)
{
    ResourceCache::GetInstance()->IncreaseLoadedCount();
    engine::log("Load Complete: %s", name.c_str());
    // Kept textures outlive every later release by the engine's caches.
    if (keep && texture)
        texture->retain();
}

PlistCache* PlistCache::GetInstance()
{
    static PlistCache* const m_Instance = new PlistCache();
    return m_Instance;
}

std::string PlistCache::textureOf(const std::string& plist)
{
    const size_t dot = plist.rfind('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".webp";
}

// The lambda holds its own copies of plist and keep, as the reference passed in may be gone when
// it runs. The engine:: prefix matters: plain TextureCache here means the class in this namespace.
void PlistCache::request(const std::string& plist, bool keep)
{
    engine::TextureCache::getInstance()->addImageAsync(textureOf(plist),
                                                       [plist, keep](engine::Texture* texture)
                                                       { PlistLoadingCallback(texture, plist, keep); });
}

// addSheet needs the loaded texture, so the frames can be registered no earlier than this.
void PlistCache::PlistLoadingCallback(engine::Texture* texture, const std::string& name, bool keep)
{
    if (texture)
        engine::SpriteFrameCache::getInstance()->addSheet(name, texture);
    else
        Logger::log_warn("no texture for sheet %s", name.c_str());
    finishLoad(texture, name, keep);
}

// keep takes effect only if a request goes out; a repeat ends before it.
void PlistCache::AddSingle(std::string name, bool keep)
{
    if (!countRepeat(name))
        request(name, keep);
}

std::vector<std::string> PlistCache::AddGroup(std::string name, bool keep)
{
    return addMembers([&name](int n) { return GenPlistGroupPrefix(name, n); },
                      [this, keep](const std::string& member) { request(member, keep); });
}

void PlistCache::RemoveSingle(std::string name)
{
    if (name.find(kKeptSheetMark) != std::string::npos)
        return;
    engine::SpriteFrameCache::getInstance()->removeSheet(name);
    engine::TextureCache::getInstance()->removeTexture(textureOf(name));
}

// Erases the record of each member it lists, whereas TextureCache::RemoveGroup leaves that to its
// caller.
std::vector<std::string> PlistCache::RemoveGroup(std::string name)
{
    std::vector<std::string> removed;
    for (int n = 0;; ++n)
    {
        const std::string member = GenPlistGroupPrefix(name, n);
        if (!exists(member))
            break;
        engine::SpriteFrameCache::getInstance()->removeSheet(member);
        const std::string texture = textureOf(member);
        if (texture.find(kKeptSheetMark) != std::string::npos)
            continue;
        engine::TextureCache::getInstance()->removeTexture(texture);
        ResourceCache::GetInstance()->erase(member);
        removed.push_back(member);
    }
    return removed;
}

TextureCache* TextureCache::GetInstance()
{
    static TextureCache* const m_Instance = new TextureCache();
    return m_Instance;
}

void TextureCache::request(const std::string& name, bool keep)
{
    engine::TextureCache::getInstance()->addImageAsync(name, [name, keep](engine::Texture* texture)
                                                       { TextureLoadingCallback(texture, name, keep); });
}

void TextureCache::TextureLoadingCallback(engine::Texture* texture, const std::string& name, bool keep)
{
    finishLoad(texture, name, keep);
}

void TextureCache::AddSingle(std::string name, bool keep)
{
    if (!countRepeat(name))
        request(name, keep);
}

std::vector<std::string> TextureCache::AddGroup(std::string pattern, bool keep)
{
    return addMembers([&pattern](int n) { return textureMember(pattern, n); },
                      [this, keep](const std::string& member) { request(member, keep); });
}

void TextureCache::RemoveSingle(std::string name)
{
    engine::TextureCache::getInstance()->removeTexture(name);
}

// A gap ends the walk: with members 0, 1 and 3 among the files, 3 is not removed.
std::vector<std::string> TextureCache::RemoveGroup(std::string pattern)
{
    std::vector<std::string> removed;
    for (int n = 0;; ++n)
    {
        const std::string member = textureMember(pattern, n);
        if (member.empty() || !exists(member))
            break;
        engine::TextureCache::getInstance()->removeTexture(member);
        removed.push_back(member);
    }
    return removed;
}

CacheStatistics* CacheStatistics::GetInstance()
{
    static CacheStatistics* const m_Instance = new CacheStatistics();
    return m_Instance;
}

bool CacheStatistics::IsResCached(const std::string& name) const
{
    return ResourceCache::GetInstance()->IsCached(name);
}

// 0 is the answer both for an unknown name and for one requested just once.
int CacheStatistics::GetResTryLoadTimes(const std::string& name) const
{
    const CacheResourceInfo* record = ResourceCache::GetInstance()->find(name);
    return record ? record->tryCacheTime : 0;
}

void CacheStatistics::LogResTryLoadTimes(const CacheResourceInfo& info) const
{
    Logger::log_info("resName = %s, tryCacheTime = %d , firstCacheNode = %s", info.resName.c_str(),
                     info.tryCacheTime, info.firstCacheNode.c_str());
}

void CacheStatistics::LogCachedResource() const
{
    Logger::log_info("--------Begin-LogCachedResource-Begin--------");
    Logger::log_info("-------Begin-Gridloom CacheInfo-Begin------");
    // Passed as an argument and not as the format, so a percent sign in the engine's text prints
    // as it is.
    Logger::log_info("%s", engine::TextureCache::getInstance()->getDescription().c_str());
    Logger::log_info("-------End-Gridloom CacheInfo-End-------");
    for (const auto& [name, info] : ResourceCache::GetInstance()->records())
        LogResTryLoadTimes(info);
    Logger::log_info("--------End-LogCachedResource-End--------");
}

} // namespace Common
