// One release of the downloadable data: the base address of its files, a data version and the
// files by key (a path relative to the writable folder) with a digest text, a compressed flag and
// a download state. Two manifests compare into a per-file difference; the whole JSON document is
// kept so that members this reader ignores are written back unchanged.
#pragma once

#include "Engine/base/Object.h"
#include "Engine/net/Downloader.h"

#include <rapidjson/document.h>

#include <string>
#include <unordered_map>

namespace Common
{

class Manifest : public engine::Object
{
public:
    enum DownloadState : int
    {
        NotStarted = 0,
        Downloading = 1,
        Downloaded = 2,
    };

    struct Asset
    {
        std::string md5;
        std::string path;
        bool compressed = false;
        DownloadState downloadState = NotStarted;
    };

    enum DiffType : int
    {
        Added = 0,
        Deleted = 1,
        Modified = 2,
    };

    struct AssetDiff
    {
        Asset asset;
        DiffType type = Added;
    };

    using Assets = std::unordered_map<std::string, Asset>;
    using Diff = std::unordered_map<std::string, AssetDiff>;

    Manifest() = default;
    explicit Manifest(const std::string& json);

    void parse(const std::string& json);
    void loadJson(const std::string& json);
    void parseVersion(const rapidjson::Document& document);
    Asset parseAsset(const std::string& key, const rapidjson::Value& value) const;
    void clear();

    const Assets& getAssets() const { return m_assets; }
    const std::string& getPackageUrl() const { return m_packageUrl; }
    const std::string& getVersion() const { return m_version; }
    bool isLoaded() const { return m_loaded; }
    // The updater's refresh in memory after a finished update; the file list stays.
    void setVersion(const std::string& version) { m_version = version; }

    // Called on the older manifest with the newer one; empty unless the newer one's version is higher.
    Diff genDiff(const Manifest* newer) const;
    bool versionEquals(const Manifest* other) const;
    void setAssetDownloadState(const std::string& key, DownloadState state);
    // Pretty-printed with a final line end; false when the file cannot be written.
    bool saveToFile(const std::string& path) const;
    void genResumeAssetsList(std::unordered_map<std::string, engine::DownloadUnit>& units) const;
    void checkAssetDir() const;

    // Data versions order by integer value, an empty text reading as 0.
    static int versionNumber(const std::string& version);

private:
    bool m_loaded = false;
    std::string m_packageUrl;
    std::string m_version;
    Assets m_assets;
    rapidjson::Document m_document;
};

} // namespace Common
