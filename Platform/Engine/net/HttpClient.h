// Asynchronous HTTP GET over libcurl, answered on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine
{

struct HttpResponse
{
    // False on a transport error (no connection, time-out, refused scheme).
    bool succeeded = false;
    // The libcurl code of the transfer: 0 when it succeeded.
    int transportCode = 0;
    long status = 0;
    std::string body;
    std::string error;
};

class HttpClient
{
public:
    static HttpClient* getInstance();

    // http and https only; redirects are followed. The callback runs on the main thread.
    void get(const std::string& url, std::function<void(const HttpResponse&)> callback,
             long connectTimeoutSeconds = 8);
    // Blocking GET on the calling thread.
    static HttpResponse getNow(const std::string& url, long connectTimeoutSeconds = 8);

    // Hands finished requests to their callbacks; the director calls it every frame.
    void pollCompletions();
    void waitForRequests();

    struct Worker;

private:
    HttpClient();
    ~HttpClient();
    std::unique_ptr<Worker> m_worker;
};

} // namespace engine
