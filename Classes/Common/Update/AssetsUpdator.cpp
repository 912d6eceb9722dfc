/*
 * Turns the difference between two manifests into one download batch and follows it to its end.
 * init() wires the downloader's callbacks to this object and fetches the remote manifest;
 * loadLocal() must run before update(), since checkUpdate() needs both sides. startBatch() checks
 * the diff kept in m_diff and turns it into m_downloadUnits. The callbacks then report by id: an
 * asset key for one file, BATCH_UPDATE_ID for the whole batch. The counter and the failed list
 * they keep decide in finishBatch() whether the remote manifest is saved.
 */
#include "Common/Update/AssetsUpdator.h"

#include "BuildSettings.h"
#include "Common/Bridge/SystemFeature.h"
#include "Common/File/FileOperation.h"
#include "Common/File/RelativePath.h"
#include "Common/Log/Logger.h"
#include "Common/Update/UpdateCtrl.h"
#include "Engine/base/Log.h"
#include "Engine/host/Host.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/io/FileUtils.h"
#include "Engine/net/HttpClient.h"
#include "Engine/scene/Director.h"

#include <cstdio>
#include <optional>

namespace Common
{

const std::string AssetsUpdator::MANIFEST_ID = "manifest";
// Shares the id space with the asset keys: the callbacks take an id equal to this text as the
// whole batch, not as a file.
const std::string AssetsUpdator::BATCH_UPDATE_ID = "batch_update";

namespace
{

// Used for the manifest request and for the downloader. The manifest request blocks, so a higher
// value can lengthen the wait at launch.
constexpr long kConnectTimeoutSeconds = 8;
constexpr const char* kProductKey = "tamberwhisk";
constexpr const char* kManifestFolder = "manifest";
constexpr const char* kManifestName = "manifest.json";
// Must stay the join of the folder and the name above: loadLocal() looks for this path but copies
// the file by its two parts.
constexpr const char* kManifestPath = "manifest/manifest.json";
constexpr const char* kConfigArchiveStem = "tamberwhisk_game";
constexpr const char* kConfigFolder = "data";

// Set by tests; otherwise the platform's launch option, else the built-in address.
std::optional<std::string>& serverOverride()
{
    // Built on the first call, so it is ready even if another file's static initialiser asks for
    // the address.
    static std::optional<std::string> address;
    return address;
}

// Query values are percent-escaped, so that the host's texts cannot change the request.
std::string escapeQueryValue(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string escaped;
    // The bytes are read as unsigned because a negative char would give a negative index into
    // kHex. A space (0x20) becomes %20, and a two-byte UTF-8 letter becomes two escapes, such as
    // %C3%A9.
    for (unsigned char c : text)
    {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain)
        {
            escaped += static_cast<char>(c);
            continue;
        }
        escaped += '%';
        escaped += kHex[c >> 4];
        escaped += kHex[c & 0x0F];
    }
    return escaped;
}

// Creates the manifest if the Ref is empty, otherwise parses into the object it already holds.
void parseInto(engine::Ref<Manifest>& manifest, const std::string& text)
{
    if (!manifest)
    {
        manifest = new Manifest();
        manifest->release(); // the Ref holds the only reference
    }
    manifest->parse(text);
}

} // namespace

void AssetsUpdator::setServerAddress(const std::string& address)
{
    serverOverride() = address;
}

std::string AssetsUpdator::getServerAddress()
{
    // Tests whether an override was set, not whether it has text: an empty override still wins
    // over the launch option and the built-in address.
    if (serverOverride())
        return *serverOverride();
    const std::string& launched = engine::launchOptions().updateUrl;
    return launched.empty() ? std::string(BuildSettings::kUpdateUrl) : launched;
}

AssetsUpdator* AssetsUpdator::create()
{
    return engine::create<AssetsUpdator>();
}

AssetsUpdator::~AssetsUpdator()
{
    // The callbacks capture this object as a raw pointer and the downloader is held by shared_ptr,
    // so they are cleared in case it outlives the node.
    if (m_downloader)
    {
        m_downloader->onError = nullptr;
        m_downloader->onProgress = nullptr;
        m_downloader->onSuccess = nullptr;
    }
}

bool AssetsUpdator::init()
{
    if (!Node::init())
        return false;
    // The host is asked in this order, one call after another. The controller is still being
    // built, so it answers its default version.
    const std::string packageName = SystemFeature::getPackageName();
    const std::string channel = SystemFeature::getChannelCode();
    const std::string versionCode = SystemFeature::getVerCode();
    m_requestUrl = genURL(packageName, channel, versionCode, UpdateCtrl::getInstance()->getVersionCode());
    m_downloader = std::make_shared<engine::Downloader>();
    m_downloader->onError = [this](const engine::DownloadError& error) { onError(error); };
    m_downloader->onProgress = [this](double total, double downloaded, const std::string& url,
                                      const std::string& id) { onProgress(total, downloaded, url, id); };
    m_downloader->onSuccess = [this](const std::string& url, const std::string& path, const std::string& id)
    { onSuccess(url, path, id); };
    m_downloader->setConnectionTimeout(kConnectTimeoutSeconds);
    m_fileUtils = engine::FileUtils::getInstance();
    // The result is stored, not returned: a failed request still yields a usable node, on which
    // loadLocal() works and update() does nothing.
    m_remoteLoaded = loadRemote();
    return true;
}

std::string AssetsUpdator::genURL(const std::string& packageName, const std::string& channel,
                                  const std::string& versionCode, int dataVersion)
{
    // The parameter names are sent exactly as spelled here. Only the three texts from the host are
    // escaped; the version is a plain number.
    return getServerAddress() + "/request.php?name=" + kProductKey +
           "&packagename=" + escapeQueryValue(packageName) + "&chanal=" + escapeQueryValue(channel) +
           "&versioncode=" + escapeQueryValue(versionCode) + "&dataversion=" + std::to_string(dataVersion);
}

bool AssetsUpdator::loadRemote()
{
    // Returns before any request is made and sends no event, so m_remoteLoaded stays false and
    // update() ends at once.
    if (getServerAddress().empty())
    {
        engine::log("no update server address: data update off");
        return false;
    }
    m_request = engine::HttpRequest::create(m_requestUrl, kConnectTimeoutSeconds);
    if (!m_request)
        return false;
    std::string body;
    // The callback appends to this local string, so the string has to live until perform() has
    // returned.
    m_request->setWriteCallback(getJson, &body);
    engine::HttpResponse response = m_request->perform();
    m_request = nullptr;
    response.body = std::move(body);
    if (!response.succeeded)
    {
        Logger::log_error("curl err code = %d", response.transportCode);
        engine::log("update request failed: %s", response.error.c_str());
        sendEvent("ERROR_CONNECT");
        return false;
    }
    // Whatever the status: an error page parses as an empty manifest, which finds nothing to do.
    Logger::log_info("download json :%s", response.body.c_str());
    loadRemoteManifest(response.body);
    return true;
}

size_t AssetsUpdator::getJson(char* data, size_t size, size_t count, void* text)
{
    static_cast<std::string*>(text)->append(data, size * count);
    // Reports every byte as taken; by libcurl's convention, a different count would abort the
    // transfer.
    return size * count;
}

void AssetsUpdator::loadLocal()
{
    const std::string localPath = m_fileUtils->getWritablePath() + kManifestPath;
    // On the first run there is no writable copy yet, so the packaged manifest is copied there
    // before it is read as the local one.
    if (!FileOperation::isFileExistInWRDir(kManifestPath))
        FileOperation::copyData(kManifestName, kManifestFolder);
    loadLocalManifest(m_fileUtils->getStringFromFile(localPath));
    loadOldManifest(m_fileUtils->getStringFromFile(kManifestPath));
    // Versions are compared as numbers. With package 12 and local 15 the downloaded data stays;
    // with package 16 and local 15 the manifest and the archive are both copied again, and the
    // local manifest is reread so that it describes the new files.
    if (Manifest::versionNumber(m_packageManifest->getVersion()) <=
        Manifest::versionNumber(m_localManifest->getVersion()))
        return;
    // A newer package brings newer data than the last download: it wins.
    const std::string archive = std::string(kConfigArchiveStem) + ".db";
    FileOperation::copyData(kManifestName, kManifestFolder);
    FileOperation::copyData(archive.c_str(), kConfigFolder);
    loadLocalManifest(m_fileUtils->getStringFromFile(localPath));
}

void AssetsUpdator::loadLocalManifest(const std::string& text)
{
    // Dropping the old object makes parseInto() build a fresh one, so nothing from the earlier
    // text remains when loadLocal() reads the file a second time.
    m_localManifest = nullptr;
    parseInto(m_localManifest, text);
}

void AssetsUpdator::loadOldManifest(const std::string& text)
{
    parseInto(m_packageManifest, text);
}

void AssetsUpdator::loadRemoteManifest(const std::string& text)
{
    parseInto(m_remoteManifest, text);
    // setDownloadUnits() puts this in front of each key to form its download address.
    m_packageUrl = m_remoteManifest->getPackageUrl();
}

void AssetsUpdator::update()
{
    if (!m_remoteLoaded)
        return;
    const int result = checkUpdate();
    if (result == NeedUpdate)
        updateAsync();
    else if (result == UpToDate)
        sendEvent("ALREADY_UP_TO_DATE");
}

// Answers NoRemote also when no local manifest was loaded, and update() then sends no event. The
// diff is kept in m_diff because startBatch() works from it.
int AssetsUpdator::checkUpdate()
{
    if (!m_remoteLoaded || !m_localManifest)
        return NoRemote;
    m_diff = getDiff(m_localManifest.get(), m_remoteManifest.get());
    return m_diff.empty() ? UpToDate : NeedUpdate;
}

// The first argument is ignored; the comparison always starts from m_localManifest.
Manifest::Diff AssetsUpdator::getDiff(Manifest*, Manifest* remote) const
{
    return m_localManifest->genDiff(remote);
}

bool AssetsUpdator::isSafeKey(const std::string& key)
{
    return staysInsideFolder(key);
}

// Deletes the files the remote manifest dropped right away and queues the rest, so
// refuseUnsafeKeys() has to run first.
void AssetsUpdator::setDownloadUnits(const Manifest::Diff& diff)
{
    m_failedUnits.clear();
    m_downloadUnits.clear();
    const std::string writable = m_fileUtils->getWritablePath();
    for (const auto& [key, entry] : diff)
    {
        if (!isSafeKey(key))
            continue;
        if (entry.type == Manifest::Deleted)
        {
            removeFile(writable + key);
            continue;
        }
        // The key data/a.db needs the folder data under the writable path; a key without a slash
        // goes straight into the writable folder.
        const size_t slash = key.rfind('/');
        const std::string folder = slash == std::string::npos ? writable : writable + key.substr(0, slash);
        if (!m_fileUtils->createDirectory(folder))
            sendEvent("ERROR_UPDATING");
        m_downloadUnits.emplace(key, engine::DownloadUnit{m_packageUrl + key, writable + key, key, false});
    }
    // Both counters start at the number of queued files. The first stays fixed for onProgress(),
    // the second is counted down by onSuccess().
    m_totalToDownload = m_totalWaitToDownload = static_cast<int>(m_downloadUnits.size());
}

std::vector<engine::DownloadUnit> AssetsUpdator::unitList() const
{
    std::vector<engine::DownloadUnit> units;
    units.reserve(m_downloadUnits.size());
    for (const auto& [key, unit] : m_downloadUnits)
        units.push_back(unit);
    return units;
}

void AssetsUpdator::updateAsync()
{
    startBatch(true);
}

void AssetsUpdator::updateSync()
{
    startBatch(false);
}

// A manifest naming a place outside the writable folder, or a file the game holds open such as the
// save, is refused whole, before any file is deleted or written.
bool AssetsUpdator::refuseUnsafeKeys(const Manifest::Diff& diff) const
{
    const std::string writable = m_fileUtils->getWritablePath();
    bool refused = false;
    // Goes through the whole diff instead of stopping at the first bad key, so that the log names
    // each refused one.
    for (const auto& [key, entry] : diff)
    {
        if (!isSafeKey(key))
            Logger::log_error("AssetsUpdator : refused key %s that leaves the writable folder", key.c_str());
        else if (m_fileUtils->isHeldOpen(writable + key))
            Logger::log_error("AssetsUpdator : refused key %s that names a file the game holds open",
                              key.c_str());
        else
            continue;
        refused = true;
    }
    return refused;
}

void AssetsUpdator::startBatch(bool onItsOwnThread)
{
    // Must come before setDownloadUnits(), which already deletes files.
    if (refuseUnsafeKeys(m_diff))
    {
        failUpdate();
        return;
    }
    setDownloadUnits(m_diff);
    if (m_downloadUnits.empty())
        return;
    // Set before the batch starts, because onProgress() sends no progress in any other state.
    m_updateState = Updating;
    if (onItsOwnThread)
        m_downloader->batchDownloadAsync(unitList(), BATCH_UPDATE_ID);
    else
        m_downloader->batchDownloadSync(unitList(), BATCH_UPDATE_ID);
}

void AssetsUpdator::onError(const engine::DownloadError& error)
{
    if (error.customId == BATCH_UPDATE_ID)
        return;
    // Remembers the failed file, so that finishBatch() fails the update unless a later success for
    // the same id clears it.
    auto unit = m_downloadUnits.find(error.customId);
    if (unit != m_downloadUnits.end())
        m_failedUnits.emplace(error.customId, unit->second);
    removeFile(m_fileUtils->getWritablePath() + error.customId + engine::Downloader::kTempSuffix);
    sendEvent("ERROR_UPDATING");
}

// Keeps the latest byte count of each file and adds a file's total once, on its first report. Two
// files of 300 and 100 bytes with 150 and 50 bytes loaded give 200 of 400, or 50 percent.
void AssetsUpdator::onProgress(double total, double downloaded, const std::string&, const std::string& id)
{
    if (id == BATCH_UPDATE_ID)
        return;
    auto known = m_downloadedSize.find(id);
    if (known != m_downloadedSize.end())
        known->second = downloaded;
    double sum = 0;
    for (const auto& [key, size] : m_downloadedSize)
        sum += size;
    if (known == m_downloadedSize.end())
    {
        m_remoteManifest->setAssetDownloadState(id, Manifest::Downloading);
        m_downloadedSize.emplace(id, downloaded);
        m_totalSize += total;
        // Until each queued file has reported its size the total is incomplete and a percentage
        // would be too high, so none is sent before then.
        if (++m_sizeCollected == m_totalToDownload)
            m_totalEnabled = true;
    }
    if (!m_totalEnabled || m_updateState != Updating || m_totalSize <= 0)
        return;
    const float percent = static_cast<float>(100.0 * sum / m_totalSize);
    // Sends an event only when the whole percent changes: going from 41.2 to 41.9 is silent, 42.0
    // is reported.
    if (static_cast<int>(percent) != static_cast<int>(m_percent))
    {
        m_percent = percent;
        sendEvent("UPDATE_PROGRESSION");
    }
}

void AssetsUpdator::onSuccess(const std::string&, const std::string& storagePath, const std::string& id)
{
    if (id == BATCH_UPDATE_ID)
    {
        finishBatch();
        return;
    }
    const auto& assets = m_remoteManifest->getAssets();
    auto asset = assets.find(id);
    if (asset != assets.end())
    {
        m_remoteManifest->setAssetDownloadState(id, Manifest::Downloaded);
        // Archives are only noted here; decompressDownloadedZip() unpacks them once the whole
        // batch has arrived.
        if (asset->second.compressed)
            m_compressedFiles.push_back(storagePath);
    }
    // Only queued ids count down, so a success for some other id cannot make the batch look
    // complete.
    if (m_downloadUnits.count(id))
        --m_totalWaitToDownload;
    m_failedUnits.erase(id);
}

// The local manifest is replaced only when everything arrived and unpacked, so that a broken
// update is fetched again at the next launch.
void AssetsUpdator::finishBatch()
{
    if (!m_failedUnits.empty() || m_totalWaitToDownload > 0)
    {
        failUpdate();
        return;
    }
    // Unpacking comes first, and a failure there skips the save: a saved manifest would have its
    // version taken as installed at the next launch.
    if (!decompressDownloadedZip() || !saveRemoteManifest())
    {
        failUpdate();
        return;
    }
    updateSucceed();
}

void AssetsUpdator::failUpdate()
{
    // A failed update shares the state value of a missing remote manifest, so getUpdateState()
    // cannot tell the two apart; the event can.
    m_updateState = NoRemote;
    sendEvent("UPDATE_FAILED");
}

bool AssetsUpdator::saveRemoteManifest()
{
    const std::string folder = m_fileUtils->getWritablePath() + kManifestFolder + "/";
    m_fileUtils->createDirectory(folder);
    return m_remoteManifest->saveToFile(folder + kManifestName);
}

void AssetsUpdator::updateSucceed()
{
    m_updateState = UpToDate;
    // Only the version is taken over in memory. That is enough for a further checkUpdate() to find
    // nothing to do, since genDiff() returns an empty diff for equal versions.
    m_localManifest->setVersion(m_remoteManifest->getVersion());
    sendEvent("UPDATE_FINISHED");
}

bool AssetsUpdator::removeFile(const std::string& path)
{
    return m_fileUtils->removeFile(path);
}

void AssetsUpdator::sendEvent(const char* name)
{
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(name);
}

} // namespace Common
