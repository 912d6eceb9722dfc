/*
 * Answers HTTP requests on a background thread of the test process from a table the test fills,
 * and counts every request by its path. The constructor binds a free port, starts the thread and
 * returns once the server is running; url() builds its addresses from that port. serve() and
 * requests() share the two maps with the request handler under one mutex, so a test may change an
 * answer while the server runs.
 */
#include "LoopbackServer.h"

#include "Engine/render/Image.h"
#include "support/TempDir.h"

#include <httplib.h>

LoopbackServer::LoopbackServer() : m_server(std::make_unique<httplib::Server>())
{
    m_server->Get(".*",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      std::lock_guard lock(m_mutex);
                      ++m_requests[request.path];
                      const auto found = m_answers.find(request.path);
                      const Answer answer = found == m_answers.end() ? Answer{} : found->second;
                      response.status = answer.status;
                      response.set_content(answer.body, "application/octet-stream");
                  });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop() called before the listening loop has begun could be lost, leaving the destructor's
    // join() waiting.
    while (!m_server->is_running())
        std::this_thread::yield();
}

LoopbackServer::~LoopbackServer()
{
    m_server->stop();
    m_thread.join();
}

void LoopbackServer::serve(const std::string& path, const std::string& body, int status)
{
    std::lock_guard lock(m_mutex);
    m_answers[path] = Answer{status, body};
}

int LoopbackServer::requests(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_requests.find(path);
    return found == m_requests.end() ? 0 : found->second;
}

std::string LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string pngBytes(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    engine::Image image;
    image.width = w;
    image.height = h;
    // One row after another, four bytes a pixel, always opaque: 2 x 1 pixels give 8 bytes.
    for (int i = 0; i < w * h; ++i)
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    testsupport::TempDir dir;
    const std::string path = dir.file("picture.png");
    image.save(path);
    return testsupport::readFile(path);
}
