// A server on the loopback address that answers each path with the bytes and status it is given,
// and counts the requests of each path.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib
{
class Server;
}

class LoopbackServer
{
public:
    LoopbackServer();
    ~LoopbackServer();
    // Answers path with status and body until told otherwise; unknown paths answer 404.
    void serve(const std::string& path, const std::string& body, int status = 200);
    int requests(const std::string& path) const;
    std::string url(const std::string& path) const;

private:
    struct Answer
    {
        int status = 404;
        std::string body;
    };
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, int> m_requests;
};

// The bytes of a PNG of w x h pixels in one colour.
std::string pngBytes(int w, int h, unsigned char r, unsigned char g, unsigned char b);
