// The updater wrapper and the engine's asset manager against a server on the loopback address.
#include "Common/Update/Updator.h"
#include "Common/SQLite/SQLiteHandler.h"
#include "Engine/host/MessageBox.h"
#include "Engine/io/FileUtils.h"
#include "Engine/net/HttpClient.h"
#include "KitFixture.h"
#include "LoopbackServer.h"

#include <chrono>
#include <thread>

namespace
{

// Builds the manifest as plain text without escaping, so arguments must hold no quotes or
// backslashes. Each asset becomes "path":{"md5":"digest"}; with no assets the object is simply
// empty.
std::string manifest(const std::string& version, const std::string& manifestUrl,
                     const std::string& packageUrl,
                     const std::vector<std::pair<std::string, std::string>>& assets)
{
    std::string text = "{\"version\":\"" + version + "\",\"manifestUrl\":\"" + manifestUrl +
                       "\",\"packageUrl\":\"" + packageUrl + "\",\"assets\":{";
    // Empty before the first asset and a comma afterwards, so the list gets neither a leading nor
    // a trailing comma, which JSON would not accept.
    const char* separator = "";
    for (const auto& [path, digest] : assets)
    {
        text.append(separator)
            .append("\"")
            .append(path)
            .append("\":{\"md5\":\"")
            .append(digest)
            .append("\"}");
        separator = ",";
    }
    return text + "}}";
}

} // namespace

class UpdatorTest : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // The failure count is static and shared by all updaters, so a count left by one test
        // would shorten the retries of the next.
        Common::Updator::resetFailureCount();
        // Message boxes are recorded as "title|text" instead of being shown. The lambda holds this
        // fixture's pointer, so TearDown has to remove it before the fixture is destroyed.
        engine::setMessageBoxPresenter([this](const std::string& text, const std::string& title)
                                       { boxes.push_back(title + "|" + text); });
        localManifest = dir.file("local.manifest");
        // Ends in a slash because the tests append relative asset paths straight to it.
        storage = dir.path() + "store/";
        // The starting point of the tests is version 1, with a.json marked "old" and b.json marked
        // "same"; a remote manifest differs from it by version, digests or keys.
        testsupport::writeFile(localManifest,
                               manifest("1", server.url("/remote.manifest"), server.url("/files/"),
                                        {{"data/a.json", "old"}, {"data/b.json", "same"}}));
    }
    void TearDown() override
    {
        engine::setMessageBoxPresenter(nullptr);
        ToolkitTest::TearDown();
    }
    // Runs frames until nothing is in flight for a while.
    void settle(float seconds = 2)
    {
        // The seconds count turns, not clock time: 2 gives about 40 turns of three frames each.
        // Many turns are needed because one finished request leads to the next, as a manifest
        // leads to its files and a failed file to a retry.
        for (float t = 0; t < seconds; t += 0.05f)
        {
            engine::HttpClient::getInstance()->waitForRequests();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            harness->step(3);
        }
    }
    // Reads localManifest at the moment of the call, so a test that wants another manifest has to
    // change the member first.
    Common::Updator makeUpdator()
    {
        Common::Updator updator;
        updator.manifestUrl = localManifest;
        updator.storagePath = storage;
        return updator;
    }

    LoopbackServer server;
    std::vector<std::string> boxes;
    std::string localManifest;
    std::string storage;
};

TEST_F(UpdatorTest, AnUpdateDownloadsWhatChangedShowsTheNewVersionAndCallsBack)
{
    // Against the local manifest, a.json has a new digest, b.json is unchanged and c.json is
    // added, so just a.json and c.json should be fetched. The digests are plain words compared for
    // change, not hashes of the bodies served.
    server.serve("/remote.manifest",
                 manifest("2", server.url("/remote.manifest"), server.url("/files/"),
                          {{"data/a.json", "new"}, {"data/b.json", "same"}, {"data/c.json", "new"}}));
    server.serve("/files/data/a.json", "A2");
    server.serve("/files/data/c.json", "C2");
    Common::Updator updator = makeUpdator();
    int successes = 0;
    updator.setSucessCallback([&successes] { ++successes; });
    ASSERT_TRUE(updator.init());
    updator.update();
    settle();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(testsupport::readFile(storage + "data/a.json"), "A2");
    EXPECT_EQ(testsupport::readFile(storage + "data/c.json"), "C2");
    // Zero requests proves that the unchanged file was skipped, not downloaded again with the same
    // result.
    EXPECT_EQ(server.requests("/files/data/b.json"), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "数据更新成功|新数据已更新至2版本");
    EXPECT_TRUE(harness->logContains("Update finished. 2"));
    EXPECT_TRUE(harness->logContains("100.00 Percent"));
    EXPECT_EQ(updator.getManager()->getLocalManifestVersion(), "2");

    // The next check finds the stored copy up to date.
    boxes.clear();
    // This updater is given the same version 1 manifest as the first, yet it reports version 2:
    // the manifest stored by the finished update takes precedence over it.
    Common::Updator next = makeUpdator();
    ASSERT_TRUE(next.init());
    next.update();
    settle();
    EXPECT_TRUE(harness->logContains("Already uptodate. 2"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UpdatorTest, AFailingFileIsTriedFourTimesMoreThenTheAttemptEnds)
{
    server.serve("/remote.manifest", manifest("2", server.url("/remote.manifest"), server.url("/files/"),
                                              {{"data/a.json", "new"}}));
    server.serve("/files/data/a.json", "gone", 404);
    Common::Updator updator = makeUpdator();
    ASSERT_TRUE(updator.init());
    updator.update();
    settle(3);
    // Five requests are the first try plus four retries; after that the attempt ends instead of
    // going on for ever.
    EXPECT_EQ(server.requests("/files/data/a.json"), 5);
    EXPECT_TRUE(harness->logContains("Reach maximum fail count, exit update process"));
    EXPECT_TRUE(harness->logContains("Asset data/a.json : HTTP status 404"));
    // Giving up sets the shared count back to 0, so a later update gets its full number of tries.
    EXPECT_EQ(Common::Updator::failureCount(), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(updator.getManager()->getLocalManifestVersion(), "1"); // nothing half-applied
}

TEST_F(UpdatorTest, FailuresThatStopTheUpdateAreToldToThePlayer)
{
    const struct
    {
        const char* what;
        std::function<void()> arrange;
        const char* title;
        const char* line;
    } cases[] = {
        {"no local manifest", [this] { localManifest = dir.file("none.manifest"); }, "本地配置读取失败",
         "No local manifest file found, skip assets update."},
        {"server refuses", [this] { server.serve("/remote.manifest", "", 500); }, "连接服务器失败",
         "Fail to download manifest file, update skipped."},
        {"not a manifest", [this] { server.serve("/remote.manifest", "<html>"); }, "解析文本失败",
         "Fail to download manifest file, update skipped."},
    };
    for (const auto& c : cases)
    {
        boxes.clear();
        harness->clearLog();
        // The first case points this member at a file that does not exist, so it is restored
        // before each arrange step.
        localManifest = dir.file("local.manifest");
        c.arrange();
        Common::Updator updator = makeUpdator();
        // Even the case without a local manifest gets through init; the failure shows up only in
        // update.
        ASSERT_TRUE(updator.init()) << c.what;
        updator.update();
        settle(0.5f);
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].substr(0, boxes[0].find('|')), c.title) << c.what;
        EXPECT_TRUE(harness->logContains(c.line)) << c.what;
    }
    // With neither a manifest nor a storage path set, init fails, and update after a failed init
    // must do nothing instead of using a manager that was not made.
    Common::Updator unmade;
    EXPECT_FALSE(unmade.init());
    unmade.update(); // not inited: nothing
}

// The manifest comes from the server: a key that leaves the storage folder, or one that names the
// database the game holds open or its journal, refuses the whole update before any file is written.
TEST_F(UpdatorTest, KeysLeavingTheFolderOrNamingTheOpenSaveRefuseTheUpdate)
{
    const std::string save = storage + "data/save.sqlite";
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(storage + "data"));
    // The save starts as an empty file and the test writes nothing through the handler, so any
    // content found later came from the update.
    testsupport::writeFile(save, "");
    ASSERT_TRUE(Common::SQLiteHandler::getInstance()->openDB(save, ""));
    // Every file a key could lead to is really served. Without that, a missing file could be
    // explained by a failed download and not by the refusal.
    server.serve("/files/data/a.json", "A2");
    server.serve("/escaped.json", "escaped");
    for (const char* name : {"save.sqlite", "save.sqlite-journal", "save.sqlite-wal", "save.sqlite-shm"})
        server.serve(std::string("/files/data/") + name, "replaced");
    // From the store folder, both escaping keys end at escaped.json one level up. The "./"
    // spellings name the same files as the plain ones, so the comparison has to be made on
    // resolved paths and not on the text of the key.
    for (const char* key :
         {"../escaped.json", "data/../../escaped.json", "data/save.sqlite", "data/./save.sqlite",
          "data/save.sqlite-journal", "data/save.sqlite-wal", "data/./save.sqlite-shm"})
    {
        harness->clearLog();
        // Clears what an earlier round could have left. A stored project.manifest in particular
        // would replace the local version 1 and spoil the version check below.
        for (const std::string& left :
             {storage + "data/a.json", storage + "project.manifest", dir.file("escaped.json")})
            engine::FileUtils::getInstance()->removeFile(left);
        // A harmless a.json travels with each bad key, and its absence afterwards shows that the
        // whole update was refused, not just the one entry.
        server.serve("/remote.manifest", manifest("2", server.url("/remote.manifest"), server.url("/files/"),
                                                  {{"data/a.json", "new"}, {key, "new"}}));
        Common::Updator updator = makeUpdator();
        ASSERT_TRUE(updator.init());
        updator.update();
        settle(0.5f);
        EXPECT_TRUE(harness->logContains("refused key")) << key;
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(dir.file("escaped.json"))) << key;
        EXPECT_EQ(testsupport::readFile(save), "") << key;
        for (const char* companion : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(save + companion)) << key;
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(storage + "data/a.json")) << key;
        EXPECT_EQ(updator.getManager()->getLocalManifestVersion(), "1") << key;
    }
    // The handler is shared, so it would otherwise keep the database in this test's folder open
    // after the test.
    Common::SQLiteHandler::getInstance()->closeDB();
}

TEST_F(UpdatorTest, AGivenHandlerHearsTheEventsInsteadOfTheDefault)
{
    // Local and remote are both at version 1, so there is nothing to download.
    server.serve("/remote.manifest",
                 manifest("1", server.url("/remote.manifest"), server.url("/files/"), {}));
    Common::Updator updator = makeUpdator();
    std::vector<int> codes;
    updator.handler = [&codes](const engine::AssetsManagerEvent& event)
    { codes.push_back(event.getEventCode()); };
    ASSERT_TRUE(updator.init());
    updator.update();
    settle(0.5f);
    // Exactly one event reaches the handler, and the missing log line shows that the default
    // handling did not run beside it.
    EXPECT_EQ(codes, std::vector<int>{4});
    EXPECT_FALSE(harness->logContains("Already uptodate."));
}
