// Downloads a batch of files on a thread of its own. Each file is written under its storage path
// followed by ".temp" and renamed when complete. An HTTP error status fails the unit. Reports
// arrive on the main thread: progress and success per unit (by its id), errors per unit, and at
// the end one success with the batch id and empty url and path.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

struct DownloadUnit
{
    std::string srcUrl;
    std::string storagePath;
    std::string customId;
    bool resumeDownload = false;
};

struct DownloadError
{
    enum class Code
    {
        Network,
        HttpStatus,
        File,
        BadUrl,
    };
    Code code = Code::Network;
    long curlCode = 0;
    long httpStatus = 0;
    std::string message;
    std::string customId;
    std::string url;
};

class Downloader
{
public:
    static constexpr const char* kTempSuffix = ".temp";

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    std::function<void(const DownloadError&)> onError;
    std::function<void(double total, double downloaded, const std::string& url, const std::string& customId)>
        onProgress;
    std::function<void(const std::string& url, const std::string& storagePath, const std::string& customId)>
        onSuccess;

    void setConnectionTimeout(long seconds) { m_timeout = seconds; }
    // Starts the batch on the downloader's thread; false when one is still running.
    bool batchDownloadAsync(const std::vector<DownloadUnit>& units, const std::string& batchId);
    // The same on the calling thread; reports are still delivered through the main thread's queue.
    void batchDownloadSync(const std::vector<DownloadUnit>& units, const std::string& batchId);

    // Hands reports to the callbacks; the director calls it every frame for every downloader.
    static void pollAll();

    struct Worker;

private:
    long m_timeout = 8;
    std::shared_ptr<Worker> m_worker;
};

} // namespace engine
