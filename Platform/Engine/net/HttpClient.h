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

// One blocking GET held as a handle while it runs. Its body goes to a write callback as it
// arrives: the callback gets the bytes, the size and count of their pieces and the user data it
// was given, and answers how many bytes it took (fewer ends the transfer).
class HttpRequest
{
public:
    using WriteCallback = size_t (*)(char* data, size_t size, size_t count, void* userData);

    // Null when the transfer library cannot start.
    static std::unique_ptr<HttpRequest> create(const std::string& url, long connectTimeoutSeconds = 8);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    void setWriteCallback(WriteCallback callback, void* userData);
    // Runs the transfer on the calling thread; the answer's body stays empty, the callback has it.
    HttpResponse perform();

private:
    HttpRequest(void* handle, std::string url);
    void* m_handle = nullptr;
    std::string m_url;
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
