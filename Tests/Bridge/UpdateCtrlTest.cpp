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

#include <chrono>
#include <thread>

using Common::AssetsUpdator;
using Common::UpdateCtrl;
using engine::HostValue;

TEST(UpdateCtrl, ALaunchRecordsItsVersionAndReportsTheFinishedUpdate)
{
    testsupport::ScriptedHost host;
    engine::setHost(&host);
    host.answerValue("org/gridloom/cpp/AppActivity", "appUpdate", "(II)V", HostValue{});
    testsupport::UpdateServer server;
    auto* files = engine::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath() + "manifest");
    testsupport::writeFile(files->getWritablePath() + "manifest/manifest.json",
                           R"({"dataversion":101,"assets":{}})");
    server.setManifest(R"({"url":")" + server.filesBase() +
                       R"(","dataversion":102,"assets":{"level.json":{"md5":"1"}}})");
    server.setFile("level.json", "{}");
    AssetsUpdator::setServerAddress(server.address());

    UpdateCtrl* controller = UpdateCtrl::getInstance();
    EXPECT_EQ(UpdateCtrl::getInstance(), controller);
    ASSERT_EQ(server.requests().size(), 1u); // one controller, one request, sent at creation
    EXPECT_NE(server.requests()[0].find("dataversion=100"), std::string::npos);
    EXPECT_EQ(controller->getVersionCode(), 100);
    EXPECT_EQ(controller->getLastVersionCode(), 0);

    controller->loadLocal();
    EXPECT_EQ(controller->getVersionCode(), 101);
    EXPECT_EQ(controller->getLastVersionCode(), 101);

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
    EXPECT_EQ(host.calls().back().arguments, (std::vector<HostValue>{1, 102}));
    EXPECT_EQ(controller->getVersionCode(), 102);
    EXPECT_EQ(controller->getLastVersionCode(), 101);
    EXPECT_EQ(foreign, 0); // beginUpdate removed every listener of its names

    controller->downloadMsgHandler("UPDATE_FAILED");
    EXPECT_EQ(host.calls().back().arguments, (std::vector<HostValue>{0, 0}));
    controller->downloadMsgHandler("ALREADY_UP_TO_DATE");
    EXPECT_EQ(host.countCalls("appUpdate"), 2);
    controller->deleteOB();
    engine::drainReleasePool(); // no frame runs here to do it
    engine::setHost(nullptr);
}
