#include "Engine/net/HttpClient.h"

#include "Engine/base/BackgroundQueue.h"
#include "Engine/net/Curl.h"

#include <curl/curl.h>
#include <mutex>
#include <vector>

namespace engine
{
namespace
{

size_t appendBody(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

} // namespace

// Requests run one after another on a background thread; answers wait here for the main thread.
struct HttpClient::Worker
{
    struct Request
    {
        std::function<void(const HttpResponse&)> callback;
        HttpResponse response;
    };

    std::mutex mutex;
    std::vector<Request> done;
    BackgroundQueue queue;
};

HttpClient* HttpClient::getInstance()
{
    static HttpClient* client = new HttpClient();
    return client;
}

HttpClient::HttpClient() : m_worker(std::make_unique<Worker>())
{
}

HttpClient::~HttpClient() = default;

HttpResponse HttpClient::getNow(const std::string& url, long connectTimeoutSeconds)
{
    HttpResponse response;
    if (!isWebUrl(url))
    {
        response.transportCode = CURLE_UNSUPPORTED_PROTOCOL;
        response.error = "only http and https addresses are fetched";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        response.transportCode = CURLE_FAILED_INIT;
        response.error = "libcurl cannot start";
        return response;
    }
    applyCommonOptions(curl, url, connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.succeeded = code == CURLE_OK;
    response.transportCode = static_cast<int>(code);
    if (code != CURLE_OK)
        response.error = curl_easy_strerror(code);
    curl_easy_cleanup(curl);
    return response;
}

void HttpClient::get(const std::string& url, std::function<void(const HttpResponse&)> callback,
                     long connectTimeoutSeconds)
{
    Worker& w = *m_worker;
    w.queue.post(
        [&w, url, connectTimeoutSeconds, callback = std::move(callback)]
        {
            HttpResponse response = getNow(url, connectTimeoutSeconds);
            std::lock_guard lock(w.mutex);
            w.done.push_back({callback, std::move(response)});
        });
}

void HttpClient::pollCompletions()
{
    std::vector<Worker::Request> finished;
    {
        std::lock_guard lock(m_worker->mutex);
        finished.swap(m_worker->done);
    }
    for (auto& request : finished)
        if (request.callback)
            request.callback(request.response);
}

void HttpClient::waitForRequests()
{
    m_worker->queue.waitIdle();
}

} // namespace engine
