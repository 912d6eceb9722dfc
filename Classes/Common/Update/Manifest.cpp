/*
 * Reads a JSON manifest into a package address, a version and a map of assets, and compares two
 * manifests to find what an update must fetch or delete. The parsed JSON stays in m_document
 * beside these extracted fields: genDiff() and the lookups use the fields, while saveToFile()
 * writes the document. A change that must survive saving therefore has to reach both, as
 * setAssetDownloadState() does.
 */
#include "Common/Update/Manifest.h"

#include "Common/File/RelativePath.h"
#include "Common/Helper/CommonHelper.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace Common
{

namespace
{

// These names are the file format, used for reading and for writing back; renaming one makes
// manifests already saved on devices lose that field.
constexpr const char* kUrlKey = "url";
constexpr const char* kVersionKey = "dataversion";
constexpr const char* kAssetsKey = "assets";
constexpr const char* kMd5Key = "md5";
constexpr const char* kPathKey = "path";
constexpr const char* kCompressedKey = "compressed";
constexpr const char* kDownloadStateKey = "downloadState";

} // namespace

Manifest::Manifest(const std::string& json)
{
    parse(json);
    m_loaded = true;
}

int Manifest::versionNumber(const std::string& version)
{
    return CommonHelper::String2Int(version);
}

void Manifest::parse(const std::string& json)
{
    loadJson(json);
    // Text that fails to parse leaves a null document, so it yields no version and no assets
    // instead of an error.
    if (m_document.IsObject())
        parseVersion(m_document);
}

void Manifest::loadJson(const std::string& json)
{
    clear();
    if (json.empty())
    {
        engine::log("empty json data");
        return;
    }
    m_document.Parse(json.c_str(), json.size());
}

void Manifest::parseVersion(const rapidjson::Document& document)
{
    if (document.HasMember(kUrlKey) && document[kUrlKey].IsString())
    {
        m_packageUrl = document[kUrlKey].GetString();
        // Keys are appended directly to this address, so it must end in a slash: with an address
        // ending in /v2, the key a.db would otherwise give /v2a.db.
        if (!m_packageUrl.empty() && m_packageUrl.back() != '/')
            m_packageUrl += '/';
    }
    // Only a JSON integer is accepted; a version written as a string is ignored.
    if (document.HasMember(kVersionKey) && document[kVersionKey].IsInt())
        m_version = CommonHelper::Int2String(document[kVersionKey].GetInt());
    if (!document.HasMember(kAssetsKey) || !document[kAssetsKey].IsObject())
        return;
    for (const auto& member : document[kAssetsKey].GetObject())
    {
        // The explicit length keeps a key whole even if it contains a null character.
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        m_assets.emplace(key, parseAsset(key, member.value)); // of duplicate keys the first wins
    }
}

Manifest::Asset Manifest::parseAsset(const std::string& key, const rapidjson::Value& value) const
{
    Asset asset;
    // The key serves as the path unless the entry names its own. An entry that is not an object
    // keeps this path and the defaults.
    asset.path = key;
    if (!value.IsObject())
        return asset;
    if (value.HasMember(kMd5Key) && value[kMd5Key].IsString())
        asset.md5 = value[kMd5Key].GetString();
    if (value.HasMember(kPathKey) && value[kPathKey].IsString())
        asset.path = value[kPathKey].GetString();
    if (value.HasMember(kCompressedKey) && value[kCompressedKey].IsBool())
        asset.compressed = value[kCompressedKey].GetBool();
    if (value.HasMember(kDownloadStateKey) && value[kDownloadStateKey].IsInt())
        asset.downloadState = static_cast<DownloadState>(value[kDownloadStateKey].GetInt());
    return asset;
}

void Manifest::clear()
{
    if (!m_loaded)
        return;
    m_assets.clear();
    m_packageUrl.clear();
    m_version.clear();
    m_loaded = false;
}

// Compares by key and then by md5. Local version 3 with a and b against version 4 with a changed b
// and a new c gives a as Deleted, b as Modified and c as Added. Deleted entries carry the old
// asset, the others the newer one.
Manifest::Diff Manifest::genDiff(const Manifest* newer) const
{
    Diff diff;
    // An equal or older version gives an empty diff, even if the asset lists differ.
    if (versionNumber(m_version) >= versionNumber(newer->m_version))
        return diff;
    for (const auto& [key, asset] : m_assets)
    {
        auto found = newer->m_assets.find(key);
        if (found == newer->m_assets.end())
            diff.emplace(key, AssetDiff{asset, Deleted});
        else if (found->second.md5 != asset.md5)
            diff.emplace(key, AssetDiff{found->second, Modified});
    }
    for (const auto& [key, asset] : newer->m_assets)
        if (!m_assets.count(key))
            diff.emplace(key, AssetDiff{asset, Added});
    return diff;
}

// True also when this version is the higher one: 15 against 12 passes, while 12 against 15 logs
// and returns false.
bool Manifest::versionEquals(const Manifest* other) const
{
    if (versionNumber(m_version) >= versionNumber(other->m_version))
        return true;
    engine::log("b->getVersion() = %s", other->m_version.c_str());
    return false;
}

void Manifest::setAssetDownloadState(const std::string& key, DownloadState state)
{
    auto found = m_assets.find(key);
    if (found == m_assets.end())
        return;
    found->second.downloadState = state;
    // The map entry is already updated here; the rest brings the document into line, so that a
    // saved manifest carries the state.
    if (!m_document.IsObject() || !m_document.HasMember(kAssetsKey) || !m_document[kAssetsKey].IsObject())
        return;
    auto& allocator = m_document.GetAllocator();
    for (auto& member : m_document[kAssetsKey].GetObject())
    {
        if (key != std::string(member.name.GetString(), member.name.GetStringLength()) ||
            !member.value.IsObject())
            continue;
        auto existing = member.value.FindMember(kDownloadStateKey);
        if (existing != member.value.MemberEnd() && existing->value.IsInt())
            existing->value.SetInt(state);
        else
            member.value.AddMember(rapidjson::StringRef(kDownloadStateKey),
                                   rapidjson::Value(static_cast<int>(state)), allocator);
    }
}

bool Manifest::saveToFile(const std::string& path) const
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    m_document.Accept(writer);
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    return engine::FileUtils::getInstance()->writeStringToFile(text, path);
}

void Manifest::genResumeAssetsList(std::unordered_map<std::string, engine::DownloadUnit>& units) const
{
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    for (const auto& [key, asset] : m_assets)
    {
        // The manifest comes from the server: a key may not name a place outside the folder.
        if (asset.downloadState == Downloaded || !staysInsideFolder(key))
            continue;
        // The last field is true for a file whose download had begun, and false for one not yet
        // started. A unit already in the map under this key is kept.
        units.emplace(key, engine::DownloadUnit{m_packageUrl + key, writable + key, key,
                                                asset.downloadState == Downloading});
    }
}

void Manifest::checkAssetDir() const
{
    auto* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    for (const auto& [key, asset] : m_assets)
        if (staysInsideFolder(asset.path) && !files->isDirectoryExist(writable + asset.path))
            files->createDirectory(writable + asset.path);
}

} // namespace Common
