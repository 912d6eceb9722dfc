/*
 * Wraps a libcurl handle in HttpRequest and builds two ways of fetching on it. getNow() creates a
 * request, collects its body in a string and blocks until the answer is complete. get() runs
 * getNow() on the background queue and stores the answer with its callback, and pollCompletions()
 * later calls those callbacks on its own caller's thread. The list of finished answers is the
 * state both threads share, guarded by the worker's mutex.
 */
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
    // The bytes are not null-terminated, so the length has to be given. Returning the full count
    // tells libcurl to go on.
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
    // Never deleted, so the worker that queued requests refer to stays valid until the process
    // ends.
    static HttpClient* client = new HttpClient();
    return client;
}

HttpClient::HttpClient() : m_worker(std::make_unique<Worker>())
{
}

HttpClient::~HttpClient() = default;

std::unique_ptr<HttpRequest> HttpRequest::create(const std::string& url, long connectTimeoutSeconds)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return nullptr;
    applyCommonOptions(curl, url, connectTimeoutSeconds);
    return std::unique_ptr<HttpRequest>(new HttpRequest(curl, url));
}

HttpRequest::HttpRequest(void* handle, std::string url) : m_handle(handle), m_url(std::move(url))
{
}

HttpRequest::~HttpRequest()
{
    curl_easy_cleanup(static_cast<CURL*>(m_handle));
}

void HttpRequest::setWriteCallback(WriteCallback callback, void* userData)
{
    curl_easy_setopt(static_cast<CURL*>(m_handle), CURLOPT_WRITEFUNCTION, callback);
    curl_easy_setopt(static_cast<CURL*>(m_handle), CURLOPT_WRITEDATA, userData);
}

HttpResponse HttpRequest::perform()
{
    HttpResponse response;
    // The address is checked before the transfer, so a refused one causes no network traffic and
    // reads like a transport error.
    if (!isWebUrl(m_url))
    {
        response.transportCode = CURLE_UNSUPPORTED_PROTOCOL;
        response.error = "only http and https addresses are fetched";
        return response;
    }
    auto* curl = static_cast<CURL*>(m_handle);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // Any HTTP answer counts as success here, a 404 or 500 included; callers must look at status
    // too. Without an answer status stays 0.
    response.succeeded = code == CURLE_OK;
    response.transportCode = static_cast<int>(code);
    if (code != CURLE_OK)
        response.error = curl_easy_strerror(code);
    return response;
}

HttpResponse HttpClient::getNow(const std::string& url, long connectTimeoutSeconds)
{
    std::unique_ptr<HttpRequest> request = HttpRequest::create(url, connectTimeoutSeconds);
    if (!request)
    {
        HttpResponse response;
        response.transportCode = CURLE_FAILED_INIT;
        response.error = "libcurl cannot start";
        return response;
    }
    // libcurl writes into this string through a raw pointer, so it must outlive perform(). After a
    // broken transfer it holds the part that arrived.
    std::string body;
    request->setWriteCallback(appendBody, &body);
    HttpResponse response = request->perform();
    response.body = std::move(body);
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
            // Locked only after the transfer, so the main thread does not wait for the network
            // when it polls.
            std::lock_guard lock(w.mutex);
            w.done.push_back({callback, std::move(response)});
        });
}

void HttpClient::pollCompletions()
{
    std::vector<Worker::Request> finished;
    {
        std::lock_guard lock(m_worker->mutex);
        // The callbacks run without the lock, so one may call get() again; its answer is delivered
        // by a later poll.
        finished.swap(m_worker->done);
    }
    for (auto& request : finished)
        if (request.callback)
            request.callback(request.response);
}

void HttpClient::waitForRequests()
{
    // No callback runs here: the answers stay in the list until pollCompletions() is called.
    m_worker->queue.waitIdle();
}

} // namespace engine
