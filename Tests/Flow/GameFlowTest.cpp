// The game from an empty data folder, by touches and keys alone, and a second process that finds
// the progress of the first.
#include "ScreenServices.h"
#include "UI/Dialog/LayerAdsGift.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Map/LayerScrollMap.h"

#include "support/GameDriver.h"
#include "support/TempDir.h"

#include "Engine/io/FileUtils.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace
{

// Runs one session of the game in a process of its own, in the given data folder; the result is
// whether every expectation of the session held.
bool runSession(const std::string& dataFolder, const std::function<void(EngineHarness&)>& session)
{
    const pid_t child = fork();
    if (child == 0)
    {
        engine::FileUtils::getInstance()->setWritablePath(dataFolder);
        EngineHarness::Options options;
        options.width = 540;
        options.height = 960;
        {
            EngineHarness harness(options);
            answerAdvertising(harness.host(), "rewards");
            if (!launchGame(harness))
                _exit(3);
            session(harness);
        }
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 1;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

KVZButton* levelButton(int level)
{
    auto* map = static_cast<LayerScrollMap*>(findNode("LayerScrollMap"));
    if (!map)
        return nullptr;
    for (const auto& child : map->getScrollView()->getContainer()->getChildren())
        if (auto* button = dynamic_cast<KVZButton*>(child.get()); button && button->getTag() == level)
            return button;
    return nullptr;
}

void waitFor(EngineHarness& harness, float seconds)
{
    harness.runFor(seconds);
}

} // namespace

TEST(GameFlow, FromAnEmptyFolderToTheLevelAndBackInASecondProcess)
{
    TempDir data;
    const bool first = runSession(data.path(), [](EngineHarness& game) {
        // Home, settings and help, closed again by touch and by the back key.
        ASSERT_TRUE(tapNode(game, "game_home_facebook_btn"));
        waitFor(game, 0.6f);
        ASSERT_TRUE(tapNode(game, "game_option_button_help"));
        waitFor(game, 1);
        ASSERT_TRUE(findNode("LayerHelp"));
        game.pressKey(engine::KeyCode::Back);
        waitFor(game, 0.6f);
        EXPECT_FALSE(findNode("LayerHelp"));

        // The map, on level 1, the only one open.
        ASSERT_TRUE(tapNode(game, "start_game_btn"));
        ASSERT_TRUE(waitForScene(game, "StageScene"));
        waitFor(game, 0.6f);
        ASSERT_TRUE(levelButton(1));
        EXPECT_FALSE(levelButton(2)->getEnable());
        tapNode(game, levelButton(1));
        waitFor(game, 1);
        auto* ready = static_cast<ReadyLayer*>(findNode("ReadyLayer"));
        ASSERT_TRUE(ready);
        EXPECT_EQ(ready->getLevel(), 1);

        // Start, the gift box, its extra moves, and the level.
        tapNode(game, ready->getStartButton());
        waitFor(game, 1);
        ASSERT_TRUE(findNode("LayerAdsGift"));
        ASSERT_TRUE(tapNode(game, "getBtn"));
        waitFor(game, 2);
        EXPECT_GE(CDataSave::getInstance()->getAddStep(), 2);
        EXPECT_LE(CDataSave::getInstance()->getAddStep(), 5);
        EXPECT_EQ(game.host().countCalls("showGiftAd"), 1);
        ASSERT_TRUE(tapNode(game, "playBtn"));
        ASSERT_TRUE(waitForScene(game, "GameScene"));
        EXPECT_EQ(Play_LevelID, 1);

        // The level scene records a won level so; what the map shows of it is the shell's part.
        CDataSave::getInstance()->updateStageData(1, 4200, 2);
    });
    ASSERT_TRUE(first);

    const bool second = runSession(data.path(), [](EngineHarness& game) {
        ASSERT_TRUE(tapNode(game, "start_game_btn"));
        ASSERT_TRUE(waitForScene(game, "StageScene"));
        waitFor(game, 0.6f);
        ASSERT_TRUE(levelButton(2));
        EXPECT_TRUE(levelButton(2)->getEnable());
        EXPECT_FALSE(levelButton(3)->getEnable());
        const engine::SpriteFrame* badge = engine::SpriteFrameCache::getInstance()->getFrame("game_map_icon_level_star2.png");
        ASSERT_TRUE(badge);
        bool twoStars = false;
        for (const auto& child : levelButton(1)->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->getFrame() == badge)
                twoStars = true;
        EXPECT_TRUE(twoStars);
        tapNode(game, levelButton(2));
        waitFor(game, 1);
        auto* ready = static_cast<ReadyLayer*>(findNode("ReadyLayer"));
        ASSERT_TRUE(ready);
        EXPECT_EQ(ready->getLevel(), 2);
        // Back closes the dialog, back again goes home.
        game.pressKey(engine::KeyCode::Back);
        waitFor(game, 0.6f);
        EXPECT_FALSE(findNode("ReadyLayer"));
        game.pressKey(engine::KeyCode::Back);
        EXPECT_TRUE(waitForScene(game, "HomeScene"));
    });
    EXPECT_TRUE(second);
}
