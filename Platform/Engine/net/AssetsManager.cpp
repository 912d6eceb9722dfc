/*
 * Runs an update as a chain of callbacks: update() reads the local manifest and requests the
 * remote one, onManifest() vets the answer and lists the changed paths, download() hands them to
 * the downloader, and finishBatch() closes the round. m_updating spans the chain and turns away a
 * second start. m_remote and m_failed outlive a failed round, so that downloadFailedAssets() can
 * repeat just the missing files. Outcomes go through report() to the dispatcher under the
 * manager's own event name, to which AssetsManagerListener subscribes.
 */
#include "Engine/net/AssetsManager.h"

#include "Engine/base/Log.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/Paths.h"
#include "Engine/net/Downloader.h"
#include "Engine/net/HttpClient.h"
#include "Engine/scene/Director.h"

#include <rapidjson/document.h>

namespace engine
{
namespace
{

using Code = AssetsManagerEvent::EventCode;

std::string member(const rapidjson::Value& object, const char* key)
{
    // The type is checked first because GetString() may only be called on a JSON string; a missing
    // member or one of another type reads as "".
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}

AssetsManager::Manifest parse(const std::string& text)
{
    AssetsManager::Manifest manifest;
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // Text that is not a JSON object leaves loaded false, which callers take as "no manifest".
    // Missing members are tolerated: {"version": "2"} loads with no assets and empty addresses.
    if (!document.IsObject())
        return manifest;
    manifest.version = member(document, "version");
    manifest.manifestUrl = member(document, "manifestUrl");
    manifest.packageUrl = member(document, "packageUrl");
    auto assets = document.FindMember("assets");
    if (assets != document.MemberEnd() && assets->value.IsObject())
        for (const auto& asset : assets->value.GetObject())
            if (asset.value.IsObject())
                manifest.digests[asset.name.GetString()] = member(asset.value, "md5");
    // The text is kept as received, so that finishBatch() can write the same manifest to disk
    // without rebuilding it.
    manifest.text = text;
    manifest.loaded = true;
    return manifest;
}

} // namespace

DataListener* AssetsManagerListener::create(AssetsManager* manager,
                                            std::function<void(const AssetsManagerEvent&)> callback)
{
    if (!manager)
        return nullptr;
    // The event name belongs to one manager, so the cast below meets only the events that report()
    // sends under it. The closure holds the callback but not the manager.
    return DataListener::create(manager->getEventName(),
                                [callback = std::move(callback)](const void* data)
                                {
                                    if (callback && data)
                                        callback(*static_cast<const AssetsManagerEvent*>(data));
                                });
}

// Network callbacks keep a weak pointer to this flag beside their raw this. They test it with
// expired(), which turns true once the manager's members are destroyed.
AssetsManager::AssetsManager() : m_alive(std::make_shared<bool>(true))
{
}

AssetsManager::~AssetsManager()
{
    *m_alive = false;
}

bool AssetsManager::init(const std::string& manifestUrl, const std::string& storagePath)
{
    if (manifestUrl.empty() || storagePath.empty())
        return false;
    static int managers = 0;
    m_manifestUrl = manifestUrl;
    m_storage = withSlash(storagePath);
    // The counter only grows, so the names run assets_manager_1, assets_manager_2 and so on, and a
    // later manager does not inherit the listeners of a destroyed one.
    m_eventName = "assets_manager_" + std::to_string(++managers);
    m_downloader = std::make_unique<Downloader>();
    // The result is ignored here: a manager without a readable manifest is still created, and
    // update() reports the lack as an event.
    loadLocal();
    return true;
}

bool AssetsManager::loadLocal()
{
    auto* files = FileUtils::getInstance();
    const std::string copy = m_storage + kLocalCopy;
    std::string text = files->isFileExist(copy) ? files->getStringFromFile(copy) : std::string();
    // An absent or empty copy in the storage folder falls back to the manifest at m_manifestUrl.
    if (text.empty())
        text = files->getStringFromFile(m_manifestUrl);
    m_local = text.empty() ? Manifest() : parse(text);
    return m_local.loaded;
}

std::string AssetsManager::getLocalManifestVersion() const
{
    return m_local.version;
}

void AssetsManager::report(Code code, const std::string& message, const std::string& assetId, float percent)
{
    AssetsManagerEvent event;
    event.code = code;
    event.message = message;
    event.assetId = assetId;
    event.percent = percent;
    // A listener may drop the last outside reference to the manager; this one keeps it alive until
    // the dispatch returns. The event lives on the stack, so a listener that needs it later must
    // copy it.
    Ref<AssetsManager> keep(this);
    Director::getInstance()->getEventDispatcher().dispatchEvent(m_eventName, &event);
}

void AssetsManager::update()
{
    if (m_updating)
        return;
    if (!loadLocal())
    {
        report(Code::ErrorNoLocalManifest, "no local manifest " + m_manifestUrl);
        return;
    }
    m_updating = true;
    retain(); // until the manifest's answer
    std::weak_ptr<bool> alive = m_alive;
    // The address comes from inside the local manifest; m_manifestUrl is just where the first
    // local manifest is read from.
    HttpClient::getInstance()->get(m_local.manifestUrl,
                                   [this, alive](const HttpResponse& response)
                                   {
                                       if (alive.expired())
                                           return;
                                       // succeeded speaks for the transport alone, so the status
                                       // is checked as well. A 404 arrives with succeeded true and
                                       // an empty error, and onManifest() then uses its own
                                       // message.
                                       const bool ok = response.succeeded && response.status >= 200 &&
                                                       response.status < 300;
                                       onManifest(ok, ok ? response.body : response.error);
                                       // This may free the manager, so nothing may touch a member
                                       // after it.
                                       release();
                                   });
}

void AssetsManager::onManifest(bool ok, const std::string& body)
{
    if (!ok)
    {
        // Cleared before the report, here and in the branches below, so that a listener may call
        // update() again from within the event.
        m_updating = false;
        report(Code::ErrorDownloadManifest, body.empty() ? "the manifest cannot be fetched" : body,
               kManifestId);
        return;
    }
    m_remote = parse(body);
    if (!m_remote.loaded)
    {
        m_updating = false;
        report(Code::ErrorParseManifest, "the remote manifest is not a manifest", kManifestId);
        return;
    }
    if (const std::string refused = refusedKey(); !refused.empty())
    {
        m_updating = false;
        report(Code::ErrorParseManifest,
               "the remote manifest names " + refused + ", which it may not replace", kManifestId);
        return;
    }
    // Versions are compared for equality, not order: with "1.2" here and "1.1" on the server, the
    // update goes ahead.
    if (m_remote.version == m_local.version)
    {
        m_updating = false;
        report(Code::AlreadyUpToDate, m_local.version);
        return;
    }
    // m_updating is still set here, so a listener that answers this event with update() changes
    // nothing.
    report(Code::NewVersionFound, "new version " + m_remote.version);
    std::vector<std::string> changed;
    for (const auto& [path, digest] : m_remote.digests)
    {
        auto local = m_local.digests.find(path);
        // With local digests a=1, b=2 and remote a=1, b=3, c=4, the list becomes b and c. Paths
        // that only the local manifest names are left alone.
        if (local == m_local.digests.end() || local->second != digest)
            changed.push_back(path);
    }
    download(changed);
}

// A manifest comes from the server: one naming a place outside the storage folder, or a file the
// game holds open such as the save, is refused whole before any file is written.
std::string AssetsManager::refusedKey() const
{
    for (const auto& [path, digest] : m_remote.digests)
        if (!staysInsideFolder(path) || FileUtils::getInstance()->isHeldOpen(m_storage + path))
        {
            log("AssetsManager : refused key %s of the remote manifest", path.c_str());
            return path;
        }
    return {};
}

void AssetsManager::download(const std::vector<std::string>& paths)
{
    m_failed.clear();
    m_total = paths.size();
    m_done = 0;
    if (paths.empty())
    {
        // The versions differ but no file does; the remote manifest still has to become the local
        // one.
        finishBatch();
        return;
    }
    m_updating = true;
    std::vector<DownloadUnit> units;
    for (const std::string& path : paths)
    {
        const std::string target = m_storage + path;
        // The file's folder must exist before the downloader opens its temporary file there. A
        // target of "up/img/a.png" gives "up/img".
        FileUtils::getInstance()->createDirectory(target.substr(0, target.rfind('/')));
        units.push_back(DownloadUnit{m_remote.packageUrl + path, target, path, false});
    }
    std::weak_ptr<bool> alive = m_alive;
    m_downloader->onSuccess = [this, alive](const std::string& url, const std::string&, const std::string& id)
    {
        if (alive.expired())
            return;
        // A unit's success carries its address, so an empty one can only be the closing report,
        // whose id is the batch id and not a path.
        if (url.empty()) // the batch's end
        {
            finishBatch();
            return;
        }
        ++m_done;
        // Only successes count: the second of four files reports 50, and a round with one failure
        // among four ends at 75.
        report(Code::UpdateProgression, "", id, m_total ? 100.0f * m_done / m_total : 100.0f);
        report(Code::AssetUpdated, "", id);
    };
    m_downloader->onError = [this, alive](const DownloadError& error)
    {
        if (alive.expired())
            return;
        // The id is the relative path, so this list can go straight back into download().
        m_failed.push_back(error.customId);
        report(Code::ErrorUpdating, error.message, error.customId);
    };
    m_downloader->batchDownloadAsync(units, "assets");
}

void AssetsManager::finishBatch()
{
    m_updating = false;
    // The local manifest stays as it was, so the next update() finds the same differences again,
    // and m_failed stays filled for a retry.
    if (!m_failed.empty())
    {
        report(Code::UpdateFailed, std::to_string(m_failed.size()) + " files failed");
        return;
    }
    // Only a complete update makes the remote manifest the local one.
    FileUtils::getInstance()->createDirectory(m_storage);
    FileUtils::getInstance()->writeStringToFile(m_remote.text, m_storage + kLocalCopy);
    m_local = m_remote;
    report(Code::UpdateFinished, m_local.version);
}

void AssetsManager::downloadFailedAssets()
{
    if (m_updating || m_failed.empty())
        return;
    // download() clears m_failed before it reads its argument, so passing the member itself would
    // leave nothing to fetch.
    const std::vector<std::string> again = m_failed;
    download(again);
}

} // namespace engine
