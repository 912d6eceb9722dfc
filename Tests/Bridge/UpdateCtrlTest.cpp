// The update controller over one whole launch (it is one per process): the version before and
// after loading, the update report to the host, and the listeners it owns.
#include "Common/Update/UpdateCtrl.h"
#include "Common/Update/AssetsUpdator.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/io/FileUtils.h"
#include "Engine/net/Downloader.h"
#include "Engine/scene/Director.h"
#include "UpdateServer.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

using Common::AssetsUpdator;
using Common::UpdateCtrl;
using engine::HostValue;

namespace
{

// The data version of the packaged manifest: the local one below must stand above it to be read.
int packagedDataVersion()
{
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile("manifest/manifest.json");
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    return doc.IsObject() && doc.HasMember("dataversion") && doc["dataversion"].IsInt()
               ? doc["dataversion"].GetInt()
               : 100;
}

} // namespace

TEST(UpdateCtrl, ALaunchRecordsItsVersionAndReportsTheFinishedUpdate)
{
    testsupport::ScriptedHost host;
    engine::setHost(&host);
    host.answerValue("org/gridloom/cpp/AppActivity", "appUpdate", "(II)V", HostValue{});
    testsupport::UpdateServer server;
    const int local = std::max(packagedDataVersion(), 100) + 1;
    const int remote = local + 1;
    auto* files = engine::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath() + "manifest");
    testsupport::writeFile(files->getWritablePath() + "manifest/manifest.json",
                           R"({"dataversion":)" + std::to_string(local) + R"(,"assets":{}})");
    server.setManifest(R"({"url":")" + server.filesBase() + R"(","dataversion":)" + std::to_string(remote) +
                       R"(,"assets":{"level.json":{"md5":"1"}}})");
    server.setFile("level.json", "{}");
    AssetsUpdator::setServerAddress(server.address());

    UpdateCtrl* controller = UpdateCtrl::getInstance();
    EXPECT_EQ(UpdateCtrl::getInstance(), controller);
    ASSERT_EQ(server.requests().size(), 1u); // one controller, one request, sent at creation
    EXPECT_NE(server.requests()[0].find("dataversion=100"), std::string::npos);
    EXPECT_EQ(controller->getVersionCode(), 100);
    EXPECT_EQ(controller->getLastVersionCode(), 0);

    controller->loadLocal();
    EXPECT_EQ(controller->getVersionCode(), local);
    EXPECT_EQ(controller->getLastVersionCode(), local);

    int foreign = 0;
    engine::Director::getInstance()->getEventDispatcher().addCustomListener("UPDATE_FINISHED",
                                                                            [&foreign] { ++foreign; });
    controller->beginUpdate();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (host.countCalls("appUpdate") == 0 && std::chrono::steady_clock::now() < deadline)
    {
        engine::Downloader::pollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(host.countCalls("appUpdate"), 1);
    EXPECT_EQ(host.calls().back().arguments, (std::vector<HostValue>{1, remote}));
    EXPECT_EQ(controller->getVersionCode(), remote);
    EXPECT_EQ(controller->getLastVersionCode(), local);
    EXPECT_EQ(foreign, 0); // beginUpdate removed every listener of its names

    controller->downloadMsgHandler("UPDATE_FAILED");
    EXPECT_EQ(host.calls().back().arguments, (std::vector<HostValue>{0, 0}));
    controller->downloadMsgHandler("ALREADY_UP_TO_DATE");
    EXPECT_EQ(host.countCalls("appUpdate"), 2);
    controller->deleteOB();
    engine::drainReleasePool(); // no frame runs here to do it
    engine::setHost(nullptr);
}
