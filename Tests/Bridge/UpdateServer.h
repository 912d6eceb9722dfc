// A real update server on the loopback address for the updater's tests: it answers the manifest
// request and serves files, and can be told to answer 404 or to cut a download off.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib
{
class Server;
}

namespace testsupport
{

class UpdateServer
{
public:
    UpdateServer();
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // "http://127.0.0.1:<port>".
    std::string address() const;
    // The manifest text; its "url" should point at filesBase().
    void setManifest(const std::string& json);
    std::string filesBase() const { return address() + "/files/"; }
    void setFile(const std::string& key, const std::string& content);
    void setMissing(const std::string& key);
    // Promises the whole content and sends only its first half.
    void setCutOff(const std::string& key, const std::string& content);

    // The query texts of the manifest requests received, raw.
    std::vector<std::string> requests() const;
    int fileRequests() const;

private:
    enum class Behaviour
    {
        Serve,
        Missing,
        CutOff,
    };
    struct File
    {
        Behaviour behaviour = Behaviour::Serve;
        std::string content;
    };

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::string m_manifest;
    std::map<std::string, File> m_files;
    std::vector<std::string> m_requests;
    int m_fileRequests = 0;
};

// A port on the loopback address where nothing listens.
int closedLoopbackPort();

// A ZIP archive of the given entries (names ending in '/' are folders), as bytes.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace testsupport
