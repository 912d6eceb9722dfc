// Brings the downloadable data up to date at launch. Creating it asks the update server for the
// remote manifest (blocking, on the main thread); update() then compares the local manifest with
// the remote one, deletes what the remote no longer lists, downloads new and changed files as one
// background batch, unpacks the downloaded archives, saves the remote manifest as the local one
// and reports each outcome as a custom event. What an update brings is read from the next launch.
#pragma once

#include "Common/Update/Manifest.h"
#include "Engine/base/Object.h"
#include "Engine/net/Downloader.h"
#include "Engine/net/HttpClient.h"
#include "Engine/scene/Node.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{
class FileUtils;
}

namespace Common
{

class AssetsUpdator : public engine::Node
{
public:
    static const std::string MANIFEST_ID;
    static const std::string BATCH_UPDATE_ID;

    enum CheckResult : int
    {
        NeedUpdate = 4,
        Updating = 5,
        UpToDate = 6,
        NoRemote = 7,
    };

    // The server's base address; empty switches the update off (no request, no wait).
    static void setServerAddress(const std::string& address);
    static std::string getServerAddress();

    static AssetsUpdator* create();
    ~AssetsUpdator() override;

    static std::string genURL(const std::string& packageName, const std::string& channel,
                              const std::string& versionCode, int dataVersion);
    const std::string& getRemoteURL() const { return m_requestUrl; }
    bool loadRemote();
    // The manifest request's write callback: appends size x count bytes to the text it is given.
    static size_t getJson(char* data, size_t size, size_t count, void* text);

    void loadLocal();
    void loadLocalManifest(const std::string& text);
    void loadOldManifest(const std::string& text);
    void loadRemoteManifest(const std::string& text);
    Manifest* getLocalManifest() const { return m_localManifest.get(); }

    using engine::Node::update;
    void update();
    int checkUpdate();
    Manifest::Diff getDiff(Manifest* local, Manifest* remote) const;
    void setDownloadUnits(const Manifest::Diff& diff);
    void updateAsync();
    void updateSync();
    int getUpdateState() const { return m_updateState; }

    void onError(const engine::DownloadError& error);
    void onProgress(double total, double downloaded, const std::string& url, const std::string& id);
    void onSuccess(const std::string& url, const std::string& storagePath, const std::string& id);

    bool saveRemoteManifest();
    void updateSucceed();
    bool removeFile(const std::string& path);

    // Unpacks and deletes every downloaded archive; false when one of them failed.
    bool decompressDownloadedZip();
    bool decompress(const std::string& zip);
    static std::string basename(const std::string& path);

    // A key is a path under the writable folder: never absolute, never with a ".." part.
    static bool isSafeKey(const std::string& key);

    AssetsUpdator() = default;
    bool init() override;

private:
    void sendEvent(const char* name);
    std::vector<engine::DownloadUnit> unitList() const;
    bool refuseUnsafeKeys(const Manifest::Diff& diff) const;
    void startBatch(bool onItsOwnThread);
    void finishBatch();
    void failUpdate();

    engine::FileUtils* m_fileUtils = nullptr;
    std::shared_ptr<engine::Downloader> m_downloader;
    std::string m_packageUrl;
    engine::Ref<Manifest> m_packageManifest;
    engine::Ref<Manifest> m_localManifest;
    engine::Ref<Manifest> m_remoteManifest;
    int m_totalToDownload = 0;
    int m_totalWaitToDownload = 0;
    float m_percent = 0;
    std::unordered_map<std::string, engine::DownloadUnit> m_downloadUnits;
    std::unordered_map<std::string, engine::DownloadUnit> m_failedUnits;
    std::unordered_map<std::string, double> m_downloadedSize;
    int m_updateState = 0;
    Manifest::Diff m_diff;
    int m_sizeCollected = 0;
    double m_totalSize = 0;
    bool m_totalEnabled = false;
    std::vector<std::string> m_compressedFiles;
    std::string m_requestUrl;
    // The manifest request, held while it runs.
    std::unique_ptr<engine::HttpRequest> m_request;
    bool m_remoteLoaded = false;
};

} // namespace Common
