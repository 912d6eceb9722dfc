/*
 * Moves files from the network to disk on a worker thread and carries the results back through a
 * queue. Worker::runBatch() fetches the units one by one and posts reports under the worker's
 * mutex; pollAll() empties the queues and calls the owner's callbacks on its caller's thread. A
 * registry shares ownership of the workers, so that pollAll() can find them and keep one alive
 * while a callback destroys its downloader. The busy flag limits a downloader to one batch at a
 * time.
 */
#include "Engine/net/Downloader.h"

#include "Engine/io/FileUtils.h"
#include "Engine/net/Curl.h"

#include <atomic>
#include <cstdio>
#include <curl/curl.h>
#include <mutex>
#include <set>
#include <thread>
#include <variant>

namespace engine
{
namespace
{

constexpr long kFirstHttpError = 400;

struct Progress
{
    double total, downloaded;
    std::string url, id;
};

struct Success
{
    std::string url, path, id;
};

using Report = std::variant<Progress, Success, DownloadError>;

} // namespace

struct Downloader::Worker
{
    std::mutex mutex;
    std::vector<Report> reports;
    Downloader* owner = nullptr; // cleared, under the registry's lock, when the downloader goes
    std::atomic<bool> busy{false};
    std::atomic<bool> cancelled{false};
    std::thread thread;

    void post(Report report)
    {
        std::lock_guard lock(mutex);
        reports.push_back(std::move(report));
    }

    struct Transfer
    {
        Worker* worker;
        const DownloadUnit* unit;
        // Starts below any byte count, so that a first call with 0 bytes received is reported too.
        double lastReported = -1;
    };

    static int onProgress(void* data, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
    {
        auto* t = static_cast<Transfer*>(data);
        // A non-zero return makes libcurl abort the transfer, and fetch() then posts it as a
        // network error. Cancelling therefore takes effect at the next progress call, not at once.
        if (t->worker->cancelled)
            return 1;
        // libcurl may call again without new bytes, and gives a total of 0 while the length is
        // unknown; neither case is posted.
        if (static_cast<double>(now) != t->lastReported && total > 0)
        {
            t->lastReported = static_cast<double>(now);
            t->worker->post(Progress{static_cast<double>(total), static_cast<double>(now), t->unit->srcUrl,
                                     t->unit->customId});
        }
        return 0;
    }

    void fetch(const DownloadUnit& unit, long timeout)
    {
        const std::string temp = unit.storagePath + kTempSuffix;
        // Every failure goes through here, so that no partial file stays behind and each failed
        // unit posts exactly one error.
        const auto fail =
            [&](DownloadError::Code code, long curlCode, long status, const std::string& message)
        {
            std::remove(temp.c_str());
            post(DownloadError{code, curlCode, status, message, unit.customId, unit.srcUrl});
        };
        if (!isWebUrl(unit.srcUrl))
            return fail(DownloadError::Code::BadUrl, 0, 0, "only http and https addresses are fetched");
        FILE* file = std::fopen(temp.c_str(), "wb");
        if (!file)
            return fail(DownloadError::Code::File, 0, 0, "cannot write " + temp);
        CURL* curl = curl_easy_init();
        Transfer transfer{this, &unit};
        applyCommonOptions(curl, unit.srcUrl, timeout);
        // With no write function set, libcurl writes the body to this FILE itself.
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        // Progress calls are off by default; without this line onProgress would not run and a
        // cancel would go unnoticed during a transfer.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        const CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        // Closed before any result is judged: closing flushes the buffered bytes, so a full disk
        // may show only here, and the file must be closed before it is removed or renamed.
        const bool written = std::fclose(file) == 0;
        if (code != CURLE_OK)
            return fail(DownloadError::Code::Network, code, status, curl_easy_strerror(code));
        // libcurl counts an answered request as a success whatever its status. Without this test
        // the body of a 404 page would be stored as the file.
        if (status >= kFirstHttpError)
            return fail(DownloadError::Code::HttpStatus, 0, status, "HTTP status " + std::to_string(status));
        // One rename replaces the old file: it stays whole until the new one takes its place.
        if (!written || std::rename(temp.c_str(), unit.storagePath.c_str()) != 0)
            return fail(DownloadError::Code::File, 0, status, "cannot store " + unit.storagePath);
        post(Success{unit.srcUrl, unit.storagePath, unit.customId});
    }

    void runBatch(const std::vector<DownloadUnit>& units, const std::string& batchId, long timeout)
    {
        for (const DownloadUnit& unit : units)
        {
            if (cancelled)
                break;
            fetch(unit, timeout);
        }
        // Free before the end is reported, so that the report's receiver may start the next batch.
        busy = false;
        // Posted after a cancel or failed units as well, so it marks the end of the batch and not
        // its success.
        post(Success{"", "", batchId});
    }
};

namespace
{

std::mutex g_registryMutex;
// The worker sits here from its downloader's constructor to its destructor. Hold g_registryMutex
// around each access to the set.
std::set<std::shared_ptr<Downloader::Worker>>& registry()
{
    static std::set<std::shared_ptr<Downloader::Worker>> workers;
    return workers;
}

} // namespace

Downloader::Downloader() : m_worker(std::make_shared<Worker>())
{
    m_worker->owner = this;
    std::lock_guard lock(g_registryMutex);
    registry().insert(m_worker);
}

Downloader::~Downloader()
{
    // The order matters: the flag lets the running transfer end early, the join makes sure the
    // thread no longer uses the worker, and only then is the worker detached and removed. The
    // destructor blocks until the thread has ended.
    m_worker->cancelled = true;
    if (m_worker->thread.joinable())
        m_worker->thread.join();
    std::lock_guard lock(g_registryMutex);
    m_worker->owner = nullptr;
    registry().erase(m_worker);
}

bool Downloader::batchDownloadAsync(const std::vector<DownloadUnit>& units, const std::string& batchId)
{
    if (m_worker->busy)
        return false;
    // A thread that has finished its batch stays joinable, and assigning over a joinable
    // std::thread terminates the program.
    if (m_worker->thread.joinable())
        m_worker->thread.join();
    m_worker->busy = true;
    // Copied along with the units, so the thread reads neither the downloader nor the caller's
    // vector. A new time-out applies from the next batch on.
    const long timeout = m_timeout;
    Worker* worker = m_worker.get();
    m_worker->thread =
        std::thread([worker, units, batchId, timeout] { worker->runBatch(units, batchId, timeout); });
    return true;
}

void Downloader::batchDownloadSync(const std::vector<DownloadUnit>& units, const std::string& batchId)
{
    if (m_worker->busy)
        return;
    m_worker->busy = true;
    // Returns when the files are done, but the callbacks run only at the next pollAll().
    m_worker->runBatch(units, batchId, m_timeout);
}

void Downloader::pollAll()
{
    std::vector<std::shared_ptr<Worker>> workers;
    {
        // The list is copied so that the lock is free during the callbacks: creating or destroying
        // a downloader there takes the same mutex and would deadlock. The copied pointers keep
        // each worker valid to the end of the loop.
        std::lock_guard lock(g_registryMutex);
        workers.assign(registry().begin(), registry().end());
    }
    for (const auto& worker : workers)
    {
        std::vector<Report> reports;
        {
            std::lock_guard lock(worker->mutex);
            // Taking the whole queue at once keeps the lock short and lets the worker post while
            // callbacks run; what it adds waits for the next poll.
            reports.swap(worker->reports);
        }
        for (const Report& report : reports)
        {
            // A callback may destroy its downloader; then the rest is dropped.
            Downloader* owner = worker->owner;
            if (!owner)
                break;
            // A report whose callback is not set is dropped, not kept for later.
            if (const auto* p = std::get_if<Progress>(&report); p && owner->onProgress)
                owner->onProgress(p->total, p->downloaded, p->url, p->id);
            else if (const auto* s = std::get_if<Success>(&report); s && owner->onSuccess)
                owner->onSuccess(s->url, s->path, s->id);
            else if (const auto* e = std::get_if<DownloadError>(&report); e && owner->onError)
                owner->onError(*e);
        }
    }
}

} // namespace engine
