// HTTP requests and the batch downloader against a server on the loopback address.
#include "Engine/io/FileUtils.h"
#include "Engine/net/Downloader.h"
#include "Engine/net/HttpClient.h"
#include "Engine/scene/Director.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

using namespace engine;

namespace
{

class LocalServer
{
public:
    LocalServer()
    {
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& r)
                     { r.set_content("hello there", "text/plain"); });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& r)
                     { r.set_content(std::string(200000, 'x'), "application/zip"); });
        m_server.Get("/missing",
                     [](const httplib::Request&, httplib::Response& r)
                     {
                         r.status = 404;
                         r.set_content("not here", "text/plain");
                     });
        m_server.Get("/moved",
                     [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/hello"); });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~LocalServer()
    {
        m_server.stop();
        m_thread.join();
    }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

} // namespace

TEST(Http, AsynchronousGetAnswersOnTheMainThread)
{
    testsupport::EngineHarness harness;
    LocalServer server;
    std::vector<HttpResponse> answers;
    const auto keep = [&answers](const HttpResponse& r) { answers.push_back(r); };
    HttpClient::getInstance()->get(server.url("/moved"), keep);
    HttpClient::getInstance()->get(server.url("/missing"), keep);
    HttpClient::getInstance()->get("file:///etc/hostname", keep);
    HttpClient::getInstance()->waitForRequests();
    EXPECT_TRUE(answers.empty());
    harness.step();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[0].succeeded);
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(answers[0].body, "hello there");
    EXPECT_TRUE(answers[1].succeeded);
    EXPECT_EQ(answers[1].status, 404);
    EXPECT_FALSE(answers[2].succeeded);
}

TEST(Downloader, BatchWritesTempFilesReportsOnTheMainThreadAndFailsOnHttpErrors)
{
    testsupport::EngineHarness harness;
    LocalServer server;
    testsupport::TempDir dir;
    Downloader downloader;
    std::vector<std::string> events;
    std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    double lastProgress = 0;
    downloader.onSuccess = [&](const std::string& url, const std::string& path, const std::string& id)
    {
        allOnMain &= std::this_thread::get_id() == mainThread;
        events.push_back("success " + id + (url.empty() && path.empty() ? " (batch)" : ""));
    };
    downloader.onError = [&](const DownloadError& e)
    {
        allOnMain &= std::this_thread::get_id() == mainThread;
        events.push_back("error " + e.customId + " " + std::to_string(e.httpStatus));
    };
    downloader.onProgress = [&](double total, double done, const std::string&, const std::string&)
    {
        allOnMain &= std::this_thread::get_id() == mainThread;
        lastProgress = done / total;
    };
    // A stale file of a unit that fails must not survive as a ".temp".
    const std::vector<DownloadUnit> units = {
        {server.url("/big"), dir.file("big.zip"), "big.zip", false},
        {server.url("/missing"), dir.file("missing.json"), "missing.json", false},
        {"ftp://127.0.0.1/file", dir.file("ftp.bin"), "ftp.bin", false},
        {server.url("/hello"), dir.file("no/such/folder/x"), "nofolder", false},
    };
    ASSERT_TRUE(downloader.batchDownloadAsync(units, "batch_update"));
    EXPECT_FALSE(downloader.batchDownloadAsync(units, "again"));
    ASSERT_TRUE(harness.runUntilReal(
        [&] { return !events.empty() && events.back() == "success batch_update (batch)"; }, 20));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(events,
              (std::vector<std::string>{"success big.zip", "error missing.json 404", "error ftp.bin 0",
                                        "error nofolder 0", "success batch_update (batch)"}));
    EXPECT_DOUBLE_EQ(lastProgress, 1.0);
    auto* files = FileUtils::getInstance();
    EXPECT_EQ(files->getFileSize(dir.file("big.zip")), 200000);
    EXPECT_FALSE(files->isFileExist(dir.file("big.zip.temp")));
    EXPECT_FALSE(files->isFileExist(dir.file("missing.json")));
    EXPECT_FALSE(files->isFileExist(dir.file("missing.json.temp")));
}

// The new file takes the old one's place in one rename, so that the path never goes missing: a
// watch on the folder sees no deletion, and the old file is whole until the new one is in place.
TEST(Downloader, ANewFileReplacesTheOldInOneRename)
{
    testsupport::EngineHarness harness;
    LocalServer server;
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("hello.txt"), "old");
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_DELETE), 0);
    Downloader downloader;
    bool done = false;
    downloader.onSuccess = [&](const std::string& url, const std::string&, const std::string&)
    { done |= url.empty(); };
    ASSERT_TRUE(downloader.batchDownloadAsync({{server.url("/hello"), dir.file("hello.txt"), "hello", false}},
                                              "batch"));
    ASSERT_TRUE(harness.runUntilReal([&] { return done; }, 20));
    EXPECT_EQ(testsupport::readFile(dir.file("hello.txt")), "hello there");
    std::string deleted;
    alignas(inotify_event) char events[4096];
    for (ssize_t n = read(watch, events, sizeof events); n > 0; n = read(watch, events, sizeof events))
        for (ssize_t at = 0; at < n;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            deleted += std::string(event->len ? event->name : "") + " ";
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    close(watch);
    EXPECT_EQ(deleted, "");
}
