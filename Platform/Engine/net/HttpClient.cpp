#include "Engine/net/HttpClient.h"

#include "Engine/net/Curl.h"

#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <mutex>
#include <thread>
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

struct HttpClient::Worker
{
    struct Request
    {
        std::string url;
        long timeout;
        std::function<void(const HttpResponse&)> callback;
        HttpResponse response;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Request> queue;
    std::vector<Request> done;
    size_t busy = 0;
    bool stopping = false;
    std::thread thread;

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;)
        {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping)
                return;
            Request request = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            request.response = HttpClient::getNow(request.url, request.timeout);
            lock.lock();
            done.push_back(std::move(request));
            idle.notify_all();
        }
    }
};

HttpClient* HttpClient::getInstance()
{
    static HttpClient* client = new HttpClient();
    return client;
}

HttpClient::HttpClient() : m_worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient()
{
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->stopping = true;
    }
    m_worker->wake.notify_all();
    if (m_worker->thread.joinable())
        m_worker->thread.join();
}

HttpResponse HttpClient::getNow(const std::string& url, long connectTimeoutSeconds)
{
    HttpResponse response;
    if (!isWebUrl(url))
    {
        response.error = "only http and https addresses are fetched";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        response.error = "libcurl cannot start";
        return response;
    }
    applyCommonOptions(curl, url, connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.succeeded = code == CURLE_OK;
    if (code != CURLE_OK)
        response.error = curl_easy_strerror(code);
    curl_easy_cleanup(curl);
    return response;
}

void HttpClient::get(const std::string& url, std::function<void(const HttpResponse&)> callback, long connectTimeoutSeconds)
{
    Worker& w = *m_worker;
    std::lock_guard lock(w.mutex);
    if (!w.thread.joinable())
        w.thread = std::thread([&w] { w.run(); });
    ++w.busy;
    w.queue.push_back(Worker::Request{url, connectTimeoutSeconds, std::move(callback), {}});
    w.wake.notify_one();
}

void HttpClient::pollCompletions()
{
    std::vector<Worker::Request> finished;
    {
        std::lock_guard lock(m_worker->mutex);
        finished.swap(m_worker->done);
        m_worker->busy -= finished.size();
    }
    for (auto& request : finished)
        if (request.callback)
            request.callback(request.response);
}

void HttpClient::waitForRequests()
{
    std::unique_lock lock(m_worker->mutex);
    m_worker->idle.wait(lock, [this] { return m_worker->done.size() >= m_worker->busy; });
}

} // namespace engine
