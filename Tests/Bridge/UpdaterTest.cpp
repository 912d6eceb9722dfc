// The data updater against a real server on the loopback address: up to date, added, changed and
// deleted files, archives, a new configuration, and failures after each of which the next launch
// still finds working data and an untouched save.
#include "Common/SQLite/SQLiteHandler.h"
#include "Common/Update/AssetsUpdator.h"
#include "Common/Update/Manifest.h"
#include "Common/Update/UpdateCtrl.h"
#include "Engine/base/Log.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/io/FileUtils.h"
#include "Engine/net/Downloader.h"
#include "Engine/scene/Director.h"
#include "UpdateServer.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

using Common::AssetsUpdator;
using Common::Manifest;
using testsupport::readFile;
using testsupport::writeFile;

namespace
{

constexpr const char* kActivity = "org/gridloom/cpp/AppActivity";
// The names launch() listens to and later removes. An event outside this list would not show up in
// Launch::events.
const std::vector<std::string> kEvents = {"ERROR_CONNECT",      "ALREADY_UP_TO_DATE", "ERROR_UPDATING",
                                          "UPDATE_PROGRESSION", "UPDATE_FAILED",      "ERROR_DECOMPRESS",
                                          "UPDATE_FINISHED"};
constexpr const char* kShippedConfig = "shipped configuration";
constexpr const char* kSave = "the player's save";

engine::FileUtils& files()
{
    return *engine::FileUtils::getInstance();
}

// The assets text goes in as it is: asset() results joined by commas, or nothing for an empty
// list.
std::string manifestJson(const std::string& url, int version, const std::string& assets)
{
    return R"({"url":")" + url + R"(","dataversion":)" + std::to_string(version) + R"(,"assets":{)" + assets +
           "}}";
}

// asset("a.txt", "2") gives "a.txt":{"md5":"2","compressed":false}. The digests are short made-up
// texts: they matter as a difference between two manifests, not as sums of the served bytes.
std::string asset(const std::string& key, const std::string& md5, bool compressed = false)
{
    return "\"" + key + R"(":{"md5":")" + md5 + R"(","compressed":)" + (compressed ? "true" : "false") + "}";
}

// Keeps the order and drops the progress events, whose number depends on how the download arrives.
std::vector<std::string> rest(const std::vector<std::string>& events)
{
    std::vector<std::string> filtered;
    for (const std::string& e : events)
        if (e != "UPDATE_PROGRESSION")
            filtered.push_back(e);
    return filtered;
}

// One launch: create the updater (which asks the server), load the local manifest, update, and
// wait for the outcome.
struct Launch
{
    // In order of arrival, repeats and progress events included.
    std::vector<std::string> events;
    // Holds a reference of its own, so the updater outlives the draining of the release pool in
    // launch() and can be questioned afterwards.
    engine::Ref<AssetsUpdator> updater;
};

// googletest builds a new fixture for each test, so host, package folder, writable folder and
// server start fresh every time. The engine's resource root and host are process-wide and are
// therefore set in SetUp() and put back in TearDown().
class UpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::setHost(&host);
        // The space and the ampersand are there to be escaped: unescaped, the ampersand would end
        // this value in the query.
        host.answerValue(kActivity, "getPackName", "()Ljava/lang/String;", std::string("org.grid loom&x"));
        host.answerValue(kActivity, "getChannel", "()Ljava/lang/String;", std::string("desktop"));
        host.answerValue(kActivity, "getVerCode", "()Ljava/lang/String;", std::string("7"));
        previousRoot = files().getDefaultResourceRootPath();
        files().setDefaultResourceRootPath(package.path());
        // Paths looked up under the previous root must not answer for files of this package.
        files().purgeCachedEntries();
        prepareFolders();
    }
    // The package at version 100 and a writable folder that has run it once.
    void prepareFolders()
    {
        files().createDirectory(package.file("manifest"));
        files().createDirectory(package.file("data"));
        // Only the package gets a manifest. The writable folder has the files but no manifest, so
        // version 100 of the package is what a first launch starts from.
        writeFile(package.file("manifest/manifest.json"),
                  manifestJson("", 100, asset("a.txt", "1") + "," + asset("old.txt", "1")));
        writeFile(package.file("data/tamberwhisk_game.db"), kShippedConfig);
        files().createDirectory(w("data"));
        writeFile(w("a.txt"), "old a");
        writeFile(w("old.txt"), "old");
        writeFile(w("data/tamberwhisk_game.db"), kShippedConfig);
        writeFile(w("data/tamberwhisk_save.sqlite"), kSave);
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the engine lets go of the package folder and
        // the host while both still exist.
        files().setDefaultResourceRootPath(previousRoot);
        files().purgeCachedEntries();
        engine::setHost(nullptr);
    }

    Launch launch(const std::string& address)
    {
        Launch result;
        auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // The listeners hold a reference to the local result, so they must be gone before this
        // function returns; the loop after the wait removes them by name.
        for (const std::string& name : kEvents)
            dispatcher.addCustomListener(name, [&result, name] { result.events.push_back(name); });
        // Must come before create(), which already sends the manifest request to this address.
        AssetsUpdator::setServerAddress(address);
        result.updater = AssetsUpdator::create();
        result.updater->loadLocal();
        result.updater->update();
        // No frame loop runs, so the downloads move on only through pollAll() here. The limit
        // turns a stuck update into a failed expectation instead of a hanging test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (result.updater->getUpdateState() == AssetsUpdator::Updating &&
               std::chrono::steady_clock::now() < deadline)
        {
            engine::Downloader::pollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (const std::string& name : kEvents)
            dispatcher.removeCustomListeners(name);
        engine::drainReleasePool(); // no frame runs here to do it
        return result;
    }

    std::string w(const std::string& key) const { return files().getWritablePath() + key; }
    std::string localManifest() const { return readFile(w("manifest/manifest.json")); }

    // What any later launch relies on: the data as they were before, and the save.
    void expectDataAsShipped()
    {
        // A new updater with no server has to take its state from the disk, so this sees what was
        // really left there and not what the previous updater holds in memory.
        Launch next = launch("");
        EXPECT_EQ(next.updater->getLocalManifest()->getVersion(), "100");
        EXPECT_EQ(readFile(w("data/tamberwhisk_game.db")), kShippedConfig);
        EXPECT_EQ(readFile(w("a.txt")), "old a");
        EXPECT_EQ(readFile(w("data/tamberwhisk_save.sqlite")), kSave);
    }

    // The engine is given the address of this member, hence the reset to null in TearDown().
    testsupport::ScriptedHost host;
    testsupport::TempDir package;
    testsupport::ScopedWritableDir writable;
    testsupport::UpdateServer server;
    std::string previousRoot;
};

} // namespace

TEST_F(UpdaterTest, WithNoAddressTheLaunchDoesNotWaitAndNothingHappens)
{
    // Waiting would mean the 8 s connection time-out; a busy machine may take a few seconds to
    // launch all the same.
    const auto start = std::chrono::steady_clock::now();
    Launch result = launch("");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    // No address is not an error: not even ERROR_CONNECT is sent.
    EXPECT_TRUE(result.events.empty());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(result.updater->checkUpdate(), AssetsUpdator::NoRemote);
}

TEST_F(UpdaterTest, TheRequestCarriesEscapedIdentityAndTheDefaultDataVersion)
{
    server.setManifest(manifestJson(server.filesBase(), 100, ""));
    launch(server.address());
    ASSERT_EQ(server.requests().size(), 1u);
    // %20 is the space and %26 the ampersand of the package name. The request leaves in create(),
    // before loadLocal(), so dataversion is the default 100 and not a number read from the local
    // manifest.
    EXPECT_EQ(
        server.requests()[0],
        "name=tamberwhisk&packagename=org.grid%20loom%26x&chanal=desktop&versioncode=7&dataversion=100");
}

TEST_F(UpdaterTest, AnEqualRemoteVersionIsUpToDateAndFetchesNothing)
{
    // The digest of a.txt differs on purpose: with 100 on both sides the version decides and the
    // files are not compared.
    server.setManifest(manifestJson(server.filesBase(), 100, asset("a.txt", "other")));
    Launch result = launch(server.address());
    EXPECT_EQ(result.events, (std::vector<std::string>{"ALREADY_UP_TO_DATE"}));
    EXPECT_EQ(server.fileRequests(), 0);
    EXPECT_EQ(readFile(w("a.txt")), "old a");
}

TEST_F(UpdaterTest, AnErrorPageCountsAsUpToDate)
{
    server.setManifest("<html>502</html>");
    Launch result = launch(server.address());
    EXPECT_EQ(result.events, (std::vector<std::string>{"ALREADY_UP_TO_DATE"}));
    // UpToDate and not NoRemote: an answer did arrive, though it holds no manifest. Compare the
    // refused connection below.
    EXPECT_EQ(result.updater->checkUpdate(), AssetsUpdator::UpToDate);
    expectDataAsShipped();
}

TEST_F(UpdaterTest, AddedChangedAndDeletedFilesArriveAndTheManifestIsSavedAfter)
{
    // Against the packaged list, a.txt goes from digest 1 to 2 and is changed, img/b.png is new,
    // and old.txt is missing and so deleted.
    server.setManifest(
        manifestJson(server.filesBase(), 101, asset("a.txt", "2") + "," + asset("img/b.png", "1")));
    server.setFile("a.txt", "new a");
    server.setFile("img/b.png", "picture");
    Launch result = launch(server.address());
    EXPECT_EQ(rest(result.events), (std::vector<std::string>{"UPDATE_FINISHED"}));
    EXPECT_EQ(readFile(w("a.txt")), "new a");
    EXPECT_EQ(readFile(w("img/b.png")), "picture");
    EXPECT_FALSE(files().isFileExist(w("old.txt")));
    EXPECT_EQ(result.updater->getLocalManifest()->getVersion(), "101");
    // Parsed again from the disk, because the file is what the next launch starts from; the
    // updater's own copy was checked just above.
    Manifest saved(localManifest());
    EXPECT_EQ(saved.getVersion(), "101");
    EXPECT_EQ(saved.getAssets().at("img/b.png").downloadState, Manifest::Downloaded);
    EXPECT_EQ(localManifest().back(), '\n');
    EXPECT_EQ(readFile(w("data/tamberwhisk_save.sqlite")), kSave);

    // With 101 now saved locally, the same server answer is an equal version. Had the manifest not
    // been saved, this launch would update again.
    Launch next = launch(server.address());
    EXPECT_EQ(next.events, (std::vector<std::string>{"ALREADY_UP_TO_DATE"}));
}

TEST_F(UpdaterTest, AnArchiveIsUnpackedBesideItselfAndDeleted)
{
    // a.txt and old.txt are repeated with their packaged digest 1, which leaves the archive as the
    // sole difference. Left out, they would count as deleted.
    server.setManifest(manifestJson(server.filesBase(), 101,
                                    asset("a.txt", "1") + "," + asset("old.txt", "1") + "," +
                                        asset("data/pack.zip", "1", true)));
    // Entry names are relative to the archive's own folder: img/c.txt in data/pack.zip lands at
    // data/img/c.txt.
    server.setFile("data/pack.zip", testsupport::makeZip({{"img/", ""}, {"img/c.txt", "c"}, {"d.txt", "d"}}));
    Launch result = launch(server.address());
    EXPECT_EQ(rest(result.events), (std::vector<std::string>{"UPDATE_FINISHED"}));
    EXPECT_EQ(readFile(w("data/img/c.txt")), "c");
    EXPECT_EQ(readFile(w("data/d.txt")), "d");
    EXPECT_FALSE(files().isFileExist(w("data/pack.zip")));
}

TEST_F(UpdaterTest, ANewConfigurationIsInForceAtTheNextLaunch)
{
    // Again the two packaged files keep their digests, so that the database is the one file to
    // fetch.
    server.setManifest(manifestJson(server.filesBase(), 101,
                                    asset("a.txt", "1") + "," + asset("old.txt", "1") + "," +
                                        asset("data/tamberwhisk_game.db", "2")));
    server.setFile("data/tamberwhisk_game.db", "configuration 101");
    launch(server.address());
    // The next launch: the package's data are older than the download, so the download stays.
    Launch next = launch("");
    EXPECT_EQ(next.updater->getLocalManifest()->getVersion(), "101");
    EXPECT_EQ(readFile(w("data/tamberwhisk_game.db")), "configuration 101");
    EXPECT_EQ(readFile(w("data/tamberwhisk_save.sqlite")), kSave);
}

TEST_F(UpdaterTest, ANewerPackageReplacesOlderDownloadedData)
{
    files().createDirectory(w("manifest"));
    // Version 99 stands below the packaged 100, as after installing a newer package over an older
    // download.
    writeFile(w("manifest/manifest.json"), manifestJson("", 99, ""));
    writeFile(w("data/tamberwhisk_game.db"), "configuration 99");
    Launch result = launch("");
    EXPECT_EQ(result.updater->getLocalManifest()->getVersion(), "100");
    // The manifest alone is not enough: the downloaded database must also give way to the packaged
    // one, or data of 99 would run under version 100.
    EXPECT_EQ(readFile(w("data/tamberwhisk_game.db")), kShippedConfig);
}

TEST_F(UpdaterTest, AFailedUpdateKeepsTheOldDataAndTheSave)
{
    // Each case prepares the server and names the events expected once progress and neighbouring
    // repeats are removed, and, where given, a text that must appear in the log.
    const struct
    {
        const char* name;
        std::function<void(testsupport::UpdateServer&)> prepare;
        std::vector<std::string> events;
        const char* logged = "";
    } cases[] = {
        {"missing file",
         [](testsupport::UpdateServer& s)
         {
             // b.txt can be fetched and a.txt can not: one missing file fails the whole update.
             s.setManifest(manifestJson(s.filesBase(), 101, asset("a.txt", "2") + "," + asset("b.txt", "1")));
             s.setFile("b.txt", "b");
             s.setMissing("a.txt");
         },
         {"ERROR_UPDATING", "UPDATE_FAILED"}},
        {"cut-off download",
         [](testsupport::UpdateServer& s)
         {
             s.setManifest(manifestJson(s.filesBase(), 101, asset("a.txt", "2")));
             // Large enough to be cut in mid-transfer: 200000 bytes are announced and 100000
             // arrive.
             s.setCutOff("a.txt", std::string(200000, 'x'));
         },
         {"ERROR_UPDATING", "UPDATE_FAILED"}},
        {"broken archive",
         [](testsupport::UpdateServer& s)
         {
             // The download itself succeeds here and the failure comes at unpacking, hence
             // ERROR_DECOMPRESS where the cases above expect ERROR_UPDATING.
             s.setManifest(
                 manifestJson(s.filesBase(), 101, asset("a.txt", "1") + "," + asset("pack.zip", "1", true)));
             s.setFile("pack.zip", "this is no archive");
         },
         {"ERROR_DECOMPRESS", "UPDATE_FAILED"},
         "AssetsUpdator : can not open downloaded zip file "},
        {"escaping keys",
         [](testsupport::UpdateServer& s)
         {
             // old.txt is no longer listed, yet stays: nothing is deleted either.
             s.setManifest(manifestJson(s.filesBase(), 101,
                                        asset("a.txt", "1") + "," + asset("../escape.txt", "1") + "," +
                                            asset("/tmp/absolute.txt", "1")));
             // The server holds content for this key, and still UPDATE_FAILED is expected alone,
             // with no ERROR_UPDATING before it: the manifest is turned down as a whole.
             s.setFile("../escape.txt", "out");
         },
         {"UPDATE_FAILED"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new writable folder for each case, so that nothing an earlier failure left can help or
        // hinder this one. prepareFolders() fills it, since w() asks for the current writable
        // path.
        testsupport::ScopedWritableDir fresh;
        prepareFolders();
        c.prepare(server);
        std::vector<std::string> lines;
        // The sink writes into a vector of this loop pass, so it has to be removed before the pass
        // ends.
        const int sink = engine::addLogSink([&lines](const std::string& line) { lines.push_back(line); });
        Launch result = launch(server.address());
        engine::removeLogSink(sink);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&c](const std::string& line)
                                { return line.find(c.logged) != std::string::npos; }))
            << c.logged;
        std::vector<std::string> events = rest(result.events);
        // Merges neighbouring repeats only: ERROR_UPDATING, ERROR_UPDATING, UPDATE_FAILED becomes
        // two entries, while an event returning after another one would still show.
        events.erase(std::unique(events.begin(), events.end()), events.end());
        EXPECT_EQ(events, c.events);
        // The updater has dropped the remote manifest and is idle again, not left in the Updating
        // state.
        EXPECT_EQ(result.updater->getUpdateState(), AssetsUpdator::NoRemote);
        EXPECT_FALSE(files().isFileExist(w("a.txt.temp")));
        EXPECT_FALSE(files().isFileExist(fresh.path() + "../escape.txt"));
        // Had 101 been saved, the next launch would take the failed update for done and not try it
        // again.
        EXPECT_EQ(Manifest(localManifest()).getVersion(), "100");
        if (std::string(c.name) == "escaping keys")
        {
            EXPECT_EQ(readFile(w("old.txt")), "old");
        }
        // Has to run while the fresh folder is still in place, as it launches from the files in
        // it.
        expectDataAsShipped();
    }
}

// The save is open while the update runs: a manifest that names it or its journal, however it
// spells the path, is refused whole, so that the player's progress is neither replaced nor deleted.
TEST_F(UpdaterTest, AKeyNamingTheOpenSaveRefusesTheUpdate)
{
    ASSERT_TRUE(Common::SQLiteHandler::getInstance()->openDB(w("data/tamberwhisk_save.sqlite"), ""));
    // "./" and "//" lead to the same file as the plain path, so comparing the key's text would
    // miss them. The suffixed names are the files SQLite keeps beside a database; one found there
    // at opening can be applied to it.
    for (const char* key : {"data/tamberwhisk_save.sqlite", "data/./tamberwhisk_save.sqlite",
                            "data//tamberwhisk_save.sqlite", "data/tamberwhisk_save.sqlite-journal",
                            "data/tamberwhisk_save.sqlite-wal", "data/./tamberwhisk_save.sqlite-shm"})
    {
        SCOPED_TRACE(key);
        // a.txt is an ordinary change in the same manifest. That it stays "old a" below shows the
        // refusal covers the entire update and not just the one key.
        server.setManifest(
            manifestJson(server.filesBase(), 101, asset("a.txt", "2") + "," + asset(key, "1")));
        server.setFile("a.txt", "new a");
        server.setFile(key, "a server's save");
        std::vector<std::string> lines;
        const int sink = engine::addLogSink([&lines](const std::string& line) { lines.push_back(line); });
        Launch result = launch(server.address());
        engine::removeLogSink(sink);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [key](const std::string& line) {
                                    // The log names the key as the manifest spelled it, not in a
                                    // tidied form.
                                    return line.find(std::string("refused key ") + key) != std::string::npos;
                                }));
        EXPECT_EQ(rest(result.events), (std::vector<std::string>{"UPDATE_FAILED"}));
        EXPECT_EQ(readFile(w("data/tamberwhisk_save.sqlite")), kSave);
        for (const char* companion : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(std::filesystem::exists(w("data/tamberwhisk_save.sqlite") + companion));
        EXPECT_EQ(readFile(w("a.txt")), "old a");
        EXPECT_EQ(Manifest(localManifest()).getVersion(), "100");
    }
    // Nor may an update delete it: here the data in force list the save and the new ones do not.
    writeFile(w("manifest/manifest.json"),
              manifestJson("", 100, asset("a.txt", "1") + "," + asset("data/tamberwhisk_save.sqlite", "1")));
    // The save is listed locally and absent here, which makes it a deletion in the diff, just like
    // old.txt in the test of deleted files.
    server.setManifest(manifestJson(server.filesBase(), 101, asset("a.txt", "2")));
    EXPECT_EQ(rest(launch(server.address()).events), (std::vector<std::string>{"UPDATE_FAILED"}));
    EXPECT_EQ(readFile(w("data/tamberwhisk_save.sqlite")), kSave);
    // The handler is shared by the whole process, so the save is closed before the fixture removes
    // its folder and later tests run.
    Common::SQLiteHandler::getInstance()->closeDB();
}

TEST_F(UpdaterTest, ARefusedConnectionReportsAndLeavesTheUpdaterIdle)
{
    std::vector<std::string> lines;
    const int sink = engine::addLogSink([&lines](const std::string& line) { lines.push_back(line); });
    // A closed port refuses at once, so this does not sit through the connection time-out.
    Launch result = launch("http://127.0.0.1:" + std::to_string(testsupport::closedLoopbackPort()));
    engine::removeLogSink(sink);
    // Compared without rest(): one event, no progress and no UPDATE_FAILED, since no update had
    // begun.
    EXPECT_EQ(result.events, (std::vector<std::string>{"ERROR_CONNECT"}));
    // libcurl's code for a connection that could not be made.
    constexpr int kCouldNotConnect = 7;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("curl err code = " + std::to_string(kCouldNotConnect)) !=
                                       std::string::npos;
                            }));
    EXPECT_EQ(result.updater->checkUpdate(), AssetsUpdator::NoRemote);
    expectDataAsShipped();
}

TEST(Manifest, ReadsTheRootAndEachFileWithTheirDefaults)
{
    // The key "a" stands twice on purpose: the first entry counts and the second is ignored,
    // digest included.
    Manifest m(R"({"url":"http://h/files","dataversion":"12","assets":{
        "a":{"md5":"x","path":"p/a","compressed":true,"downloadState":1},
        "b":{"md5":7},
        "a":{"md5":"second"}}})");
    // A missing final slash is added, so that a key can be appended directly; the address further
    // down that already has one is left alone.
    EXPECT_EQ(m.getPackageUrl(), "http://h/files/");
    // The version is a number in the manifest; "12" in quotes is not taken and reads as no
    // version.
    EXPECT_EQ(m.getVersion(), "");
    ASSERT_EQ(m.getAssets().size(), 2u);
    const Manifest::Asset& a = m.getAssets().at("a");
    EXPECT_EQ(a.md5, "x");
    EXPECT_EQ(a.path, "p/a");
    EXPECT_TRUE(a.compressed);
    EXPECT_EQ(a.downloadState, Manifest::Downloading);
    const Manifest::Asset& b = m.getAssets().at("b");
    // A value of the wrong type falls back to its default like a missing one, and a missing path
    // becomes the key itself.
    EXPECT_EQ(b.md5, "");
    EXPECT_EQ(b.path, "b");
    EXPECT_FALSE(b.compressed);
    EXPECT_EQ(Manifest(R"({"url":"http://h/"})").getPackageUrl(), "http://h/");
    EXPECT_EQ(Manifest("not json").getAssets().size(), 0u);
}

TEST(Manifest, DiffsByVersionThenByDigestText)
{
    Manifest local(
        R"({"dataversion":99,"assets":{"same":{"md5":"a"},"changed":{"md5":"abc"},"gone":{"md5":"g"}}})");
    Manifest remote(
        R"({"dataversion":100,"assets":{"same":{"md5":"a"},"changed":{"md5":"ABC"},"new":{"md5":"n"}}})");
    Manifest::Diff diff = local.genDiff(&remote);
    ASSERT_EQ(diff.size(), 3u);
    // "abc" and "ABC" would be the same digest in hexadecimal, but the comparison is by text, so a
    // change of case alone means a new download.
    EXPECT_EQ(diff.at("changed").type, Manifest::Modified);
    // A changed or added entry carries the remote asset, which is to be fetched; a deleted one
    // carries the local asset, the only one there is.
    EXPECT_EQ(diff.at("changed").asset.md5, "ABC");
    EXPECT_EQ(diff.at("gone").type, Manifest::Deleted);
    EXPECT_EQ(diff.at("gone").asset.md5, "g");
    EXPECT_EQ(diff.at("new").type, Manifest::Added);
    // From 100 to 99 the contents differ just as much, yet the diff is empty: an older remote does
    // not roll the data back.
    EXPECT_TRUE(remote.genDiff(&local).empty());
    EXPECT_TRUE(remote.genDiff(&remote).empty());
    EXPECT_TRUE(local.genDiff(&local).empty());
}

TEST(Manifest, SavingKeepsUnknownMembersAndRecordsDownloadStates)
{
    testsupport::TempDir dir;
    Manifest m(
        R"({"extra":{"keep":[1,2]},"dataversion":3,"assets":{"a":{"md5":"x","note":"n"},"b":{"downloadState":0}}})");
    m.setAssetDownloadState("a", Manifest::Downloaded);
    m.setAssetDownloadState("b", Manifest::Downloading);
    // A key the manifest does not list is ignored and adds no entry, as the count of zero after
    // reloading confirms.
    m.setAssetDownloadState("missing", Manifest::Downloaded);
    ASSERT_TRUE(m.saveToFile(dir.file("m.json")));
    const std::string text = readFile(dir.file("m.json"));
    EXPECT_NE(text.find("    \"extra\""), std::string::npos);
    // Unknown members survive inside an asset as well as at the root, so saving has to change the
    // read document and not rebuild it from the known fields.
    EXPECT_NE(text.find("\"note\": \"n\""), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    Manifest back(text);
    EXPECT_EQ(back.getAssets().at("a").downloadState, Manifest::Downloaded);
    EXPECT_EQ(back.getAssets().at("b").downloadState, Manifest::Downloading);
    EXPECT_EQ(back.getAssets().count("missing"), 0u);
}

TEST(AssetsUpdator, TheManifestWriterAppendsEveryPieceItIsGiven)
{
    std::string text = "{";
    char piece[] = "\"a\":1}";
    // The parameters are those of a libcurl write callback: 2 times 2 is 4 bytes, the text "a":
    // with its quotes. The return must equal the bytes received, or libcurl aborts the transfer.
    EXPECT_EQ(AssetsUpdator::getJson(piece, 2, 2, &text), 4u);
    EXPECT_EQ(text, "{\"a\":");
    EXPECT_EQ(AssetsUpdator::getJson(piece + 4, 1, 2, &text), 2u);
    // An empty piece returns 0 and leaves the text as it was.
    EXPECT_EQ(AssetsUpdator::getJson(piece, 1, 0, &text), 0u);
    EXPECT_EQ(text, "{\"a\":1}");
}

TEST(AssetsUpdator, KeysMustStayInsideTheWritableFolder)
{
    // Dots inside a name are allowed; what counts is a path part that consists of ".." alone.
    for (const char* good : {"a.txt", "img/a.png", "data/x..y", "..a/b"})
        EXPECT_TRUE(AssetsUpdator::isSafeKey(good)) << good;
    // "img/.." is refused although it would not leave the folder, and backslashes are refused too,
    // as they separate folders on some systems.
    for (const char* bad : {"", "/etc/passwd", "../a", "img/../../a", "img/..", "\\a", "a\\..\\b"})
        EXPECT_FALSE(AssetsUpdator::isSafeKey(bad)) << bad;
}

TEST(Manifest, ResumeListAndFolderCheckStayInsideTheWritableFolder)
{
    testsupport::ScopedWritableDir writable;
    // Drops the final slash and keeps the folder's own name: /tmp/w1/ gives w1, and outside
    // becomes ../w1-outside. That resolves to /tmp/w1-outside, which begins with the text /tmp/w1
    // and would pass a plain prefix comparison.
    std::string own = writable.path().substr(0, writable.path().size() - 1);
    own = own.substr(own.find_last_of('/') + 1);
    const std::string outside = "../" + own + "-outside";
    Manifest m(R"({"url":"http://h/","dataversion":2,"assets":{
        "img/a.png":{"path":"img"},
        ")" + outside +
               R"(":{"path":")" + outside + R"("},
        "/abs":{"path":"/abs"}}})");
    std::unordered_map<std::string, engine::DownloadUnit> units;
    m.genResumeAssetsList(units);
    // Of three listed assets one remains; the sibling folder and the absolute path are left out.
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units.count("img/a.png"), 1u);
    m.checkAssetDir();
    auto* files = engine::FileUtils::getInstance();
    EXPECT_TRUE(files->isDirectoryExist(writable.path() + "img"));
    EXPECT_FALSE(files->isDirectoryExist(writable.path() + outside));
    // The sibling lies beyond the temporary folder's own clean-up, so it is removed here in case
    // it was created after all.
    files->removeDirectory(writable.path() + outside + "/");
}
