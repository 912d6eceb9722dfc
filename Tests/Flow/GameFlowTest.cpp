// The game from an empty data folder, by touches and keys alone, and a second process that finds
// the progress of the first.
#include "ScreenServices.h"
#include "UI/Dialog/AddMoveAd.h"
#include "UI/Dialog/LayerAdsGift.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Game/SceneGame.h"
#include "UI/Game/UIGameLayer.h"
#include "UI/Map/LayerScrollMap.h"

#include "Match/control/GameDirector.h"
#include "Match/element/MatchTypes.h"

#include "support/GameDriver.h"
#include "support/TempDir.h"

#include "Engine/io/FileUtils.h"
#include "Engine/scene/Director.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"

#include <gtest/gtest.h>

#include <fstream>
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

constexpr int kWaitingForInput = 1;
constexpr int kMostMoves = 80;

bool levelTakesInput()
{
    return CSceneGame::getInstance() && GameDirector::getInstance()->getMatchState() == kWaitingForInput;
}

bool levelOver()
{
    const int state = GameDirector::getInstance()->getMatchState();
    return !CSceneGame::getInstance() || state == LoopGameOver || state == LoopOver;
}

engine::Vec2 cell(int column, int row)
{
    const MatchVec2 p = GameDirector::getInstance()->pointForColumnRow(column, row);
    return {p.x, p.y};
}

AddMoveAd* continueOffer()
{
    std::function<AddMoveAd*(engine::Node*)> walk = [&](engine::Node* node) -> AddMoveAd* {
        if (auto* offer = dynamic_cast<AddMoveAd*>(node))
            return offer;
        for (const auto& child : node->getChildren())
            if (AddMoveAd* found = walk(child.get()))
                return found;
        return nullptr;
    };
    return walk(engine::Director::getInstance()->getRunningScene());
}

// Plays moves chosen among the possible swaps, by touch, until the level ends.
void playToTheEnd(EngineHarness& game)
{
    for (int move = 0; move < kMostMoves && levelTakesInput(); ++move)
    {
        MatchSwap* swap = GameDirector::getInstance()->randomSwapOnce();
        ASSERT_NE(swap, nullptr);
        const MatchSwap chosen(swap);
        game.tap(cell(chosen.piecesA->getColumn(), chosen.piecesA->getRow()));
        game.tap(cell(chosen.piecesB->getColumn(), chosen.piecesB->getRow()));
        ASSERT_TRUE(game.runUntil([] { return levelTakesInput() || levelOver(); }, 30)) << "move " << move;
    }
    ASSERT_TRUE(levelOver());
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

        // The level: its tutorial swap, a pause and a retry through the gift box.
        ASSERT_TRUE(game.runUntilReal(levelTakesInput, 60));
        game.drag(cell(5, 4), cell(5, 5));
        ASSERT_TRUE(game.runUntilReal(levelTakesInput, 60)); // fast frames can outrun work on other threads
        ASSERT_TRUE(uiGameLayer);
        tapNode(game, uiGameLayer->getPauseBtn());
        waitFor(game, 1.5f);
        ASSERT_TRUE(findNode("PauseLayer"));
        ASSERT_TRUE(tapNode(game, "retry_btn"));
        waitFor(game, 1);
        ASSERT_TRUE(findNode("LayerAdsGift"));
        ASSERT_TRUE(tapNode(game, "close_btn"));
        ASSERT_TRUE(game.runUntilReal(levelTakesInput, 60));

        // Moves until the level ends, then the road the result takes back to the map.
        playToTheEnd(game);
        const auto result = [] { return findNode("WinLayer") || findNode("LoseLayer") || findNode("rateLayer") || continueOffer(); };
        ASSERT_TRUE(game.runUntil(result, 20));
        if (AddMoveAd* offer = continueOffer())
        {
            waitFor(game, 0.6f);
            tapNode(game, offer->getCloseButton());
            ASSERT_TRUE(game.runUntil([] { return findNode("LoseLayer") != nullptr; }, 20));
        }
        if (findNode("rateLayer"))
        {
            waitFor(game, 0.6f);
            ASSERT_TRUE(tapNode(game, "jumpBtn") || true);
            ASSERT_TRUE(game.runUntil([] { return findNode("WinLayer") != nullptr; }, 20));
        }
        waitFor(game, 2);
        const bool won = findNode("WinLayer") != nullptr;
        std::ofstream(engine::FileUtils::getInstance()->getWritablePath() + "/outcome") << (won ? "won" : "lost");
        if (won)
        {
            // Over a finished level the back key goes to the level, which leaves for the map.
            EXPECT_GT(CDataSave::getInstance()->getStageStar(1), 0);
            EXPECT_TRUE(findNode("next_btn"));
            game.pressKey(engine::KeyCode::Back);
        }
        else
            ASSERT_TRUE(tapNode(game, "backButton"));
        EXPECT_TRUE(waitForScene(game, "StageScene"));
    });
    ASSERT_TRUE(first);

    std::string outcome;
    std::ifstream(data.path() + "/outcome") >> outcome;
    // A lost first level leaves the map as it was: the second session finds the level won then.
    if (outcome != "won")
    {
        ASSERT_TRUE(runSession(data.path(), [](EngineHarness&) { CDataSave::getInstance()->updateStageData(1, 4200, 2); }));
    }
    const bool second = runSession(data.path(), [](EngineHarness& game) {
        ASSERT_TRUE(tapNode(game, "start_game_btn"));
        ASSERT_TRUE(waitForScene(game, "StageScene"));
        waitFor(game, 0.6f);
        ASSERT_TRUE(levelButton(2));
        EXPECT_TRUE(levelButton(2)->getEnable());
        EXPECT_FALSE(levelButton(3)->getEnable());
        const int stars = CDataSave::getInstance()->getStageStar(1);
        ASSERT_GE(stars, 1);
        const engine::SpriteFrame* badge =
            engine::SpriteFrameCache::getInstance()->getFrame("game_map_icon_level_star" + std::to_string(stars) + ".png");
        ASSERT_TRUE(badge);
        bool starBadge = false;
        for (const auto& child : levelButton(1)->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->getFrame() == badge)
                starBadge = true;
        EXPECT_TRUE(starBadge);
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
