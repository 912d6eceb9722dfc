// Brings a folder of files up to date from a server by manifests. The local manifest (the copy
// left in the storage folder by the last update, else the packaged one) names the remote
// manifest; the files whose digests differ from the remote's are downloaded into the storage
// folder, and the remote manifest then becomes the local copy. What happens is reported as events
// to the listeners of this manager, on the main thread.
//
// Manifest: {"version": text, "manifestUrl": url, "packageUrl": url prefix,
//            "assets": {relative path: {"md5": digest text}}}
#pragma once

#include "Engine/base/Object.h"
#include "Engine/input/EventListener.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Downloader;

class AssetsManagerEvent
{
public:
    // The numbers are stable: callers compare them as integers.
    enum class EventCode : int
    {
        ErrorNoLocalManifest = 0,
        ErrorDownloadManifest = 1,
        ErrorParseManifest = 2,
        NewVersionFound = 3,
        AlreadyUpToDate = 4,
        UpdateProgression = 5,
        AssetUpdated = 6,
        ErrorUpdating = 7,
        UpdateFinished = 8,
        UpdateFailed = 9,
        ErrorDecompress = 10,
    };
    EventCode code = EventCode::ErrorNoLocalManifest;
    std::string message;
    std::string assetId;
    float percent = 0;
    int getEventCode() const { return static_cast<int>(code); }
};

class AssetsManager : public Object
{
public:
    static constexpr const char* kLocalCopy = "project.manifest";
    // Progress reports name these ids for the manifest itself.
    static constexpr const char* kManifestId = "@manifest";
    static constexpr const char* kVersionId = "@version";

    // Null when no manifest path or storage folder is given.
    static AssetsManager* create(const std::string& manifestUrl, const std::string& storagePath)
    {
        return engine::create<AssetsManager>(manifestUrl, storagePath);
    }
    AssetsManager();
    ~AssetsManager() override;
    bool init(const std::string& manifestUrl, const std::string& storagePath);

    // Checks the remote manifest and downloads what changed.
    void update();
    // Downloads again the files that failed last time.
    void downloadFailedAssets();
    // The version text of the local manifest, or "".
    std::string getLocalManifestVersion() const;
    // The name of this manager's events on the dispatcher.
    const std::string& getEventName() const { return m_eventName; }

    struct Manifest
    {
        bool loaded = false;
        std::string version, manifestUrl, packageUrl;
        std::map<std::string, std::string> digests; // path -> md5 text
        std::string text;
    };

private:
    bool loadLocal();
    void onManifest(bool ok, const std::string& body);
    std::string refusedKey() const;
    void download(const std::vector<std::string>& paths);
    void finishBatch();
    void report(AssetsManagerEvent::EventCode code, const std::string& message = "",
                const std::string& assetId = "", float percent = 0);

    std::string m_manifestUrl;
    std::string m_storage;
    std::string m_eventName;
    Manifest m_local;
    Manifest m_remote;
    std::vector<std::string> m_failed;
    size_t m_total = 0;
    size_t m_done = 0;
    bool m_updating = false;
    std::unique_ptr<Downloader> m_downloader;
    std::shared_ptr<bool> m_alive;
};

// Hears the events of one asset manager.
class AssetsManagerListener
{
public:
    static DataListener* create(AssetsManager* manager,
                                std::function<void(const AssetsManagerEvent&)> callback);
};

} // namespace engine
