/*
 * Answers the updater's manifest and file requests over HTTP from threads of its own, while the
 * test thread decides what is served. Both sides meet in the manifest text, the file map and the
 * request records, which are read and written under one mutex. A test sets the answers first, lets
 * a launch run against the address, then reads back what was asked for. Beside the server stand
 * two helpers: one yields a port that nothing listens on, the other packs a ZIP archive by way of
 * a temporary file.
 */
#include "UpdateServer.h"

#include "support/TempDir.h"

#include <httplib.h>
#include <zip.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport
{

UpdateServer::UpdateServer() : m_server(std::make_unique<httplib::Server>())
{
    m_server->Get("/request.php",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      std::lock_guard<std::mutex> lock(m_mutex);
                      const std::string& target = request.target;
                      // The raw target is cut, not the parsed parameters, so escapes survive:
                      // "/request.php?name=a%20b" is recorded as "name=a%20b".
                      const size_t query = target.find('?');
                      m_requests.push_back(query == std::string::npos ? "" : target.substr(query + 1));
                      response.set_content(m_manifest, "application/json");
                  });
    m_server->Get(R"(/files/(.+))",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      std::lock_guard<std::mutex> lock(m_mutex);
                      // Counted before the lookup, so a request that ends in 404 counts too.
                      ++m_fileRequests;
                      auto found = m_files.find(request.matches[1]);
                      if (found == m_files.end() || found->second.behaviour == Behaviour::Missing)
                      {
                          response.status = 404;
                          response.set_content("not here", "text/plain");
                          return;
                      }
                      if (found->second.behaviour == Behaviour::Serve)
                      {
                          response.set_content(found->second.content, "application/octet-stream");
                          return;
                      }
                      // A copy, because the provider runs after this handler has returned and
                      // released the lock; by then the map entry may have been replaced.
                      const std::string content = found->second.content;
                      response.set_content_provider(content.size(), "application/octet-stream",
                                                    [content](size_t offset, size_t, httplib::DataSink& sink)
                                                    {
                                                        // For 200000 bytes the first call sends 100000; the
                                                        // second comes with offset 100000 and returns false,
                                                        // which ends the answer short of its promised
                                                        // length.
                                                        if (offset == 0)
                                                            sink.write(content.data(), content.size() / 2);
                                                        return offset == 0; // then the connection is dropped
                                                    });
                  });
    // The system picks a free port. Binding here, before the thread starts, means m_port is set
    // before address() can be asked for.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A test may connect as soon as the constructor returns, and stop() needs a running server to
    // end.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

UpdateServer::~UpdateServer()
{
    // stop() makes listen_after_bind() return; without it join() would wait forever.
    m_server->stop();
    m_thread.join();
}

std::string UpdateServer::address() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void UpdateServer::setManifest(const std::string& json)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_manifest = json;
}

void UpdateServer::setFile(const std::string& key, const std::string& content)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files[key] = File{Behaviour::Serve, content};
}

void UpdateServer::setMissing(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files[key] = File{Behaviour::Missing, ""};
}

void UpdateServer::setCutOff(const std::string& key, const std::string& content)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files[key] = File{Behaviour::CutOff, content};
}

std::vector<std::string> UpdateServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int UpdateServer::fileRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fileRequests;
}

int closedLoopbackPort()
{
    // Bound for a moment and closed again, so that nothing listens there.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, which lets the system choose one; getsockname() then reads the choice
    // back, in network byte order.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    TempDir dir;
    const std::string path = dir.file("archive.zip");
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, content] : entries)
    {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        if (!content.empty())
            zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the archive's central directory, so the file is complete only after this and
    // is read afterwards, while the folder still exists.
    zipClose(zip, nullptr);
    return readFile(path);
}

} // namespace testsupport
