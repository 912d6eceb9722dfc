// The game's screens and dialogs at rest, drawn only where they change: every kept frame shows what
// a whole frame shows, and what a dialog's panel hides is not drawn again.
#include "GameData/DataSave.h"
#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Game/GuideSteps.h"

#include "LaunchedGame.h"
#include "support/GameDriver.h"

#include "Engine/render/Renderer.h"
#include "Engine/scene/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

using namespace testsupport;

namespace
{

LaunchedGame* const launched = launchOnce("off");

constexpr int kLevel = 10;
constexpr int kWinStars = 3;
constexpr int kWinScore = 12840;
// A returning player's save: levels won, with one, two or three stars in turn.
constexpr int kWonLevels = 10;
constexpr int kScoreOfWin = 5000;
constexpr int kMostStars = 3;
// Past every screen's and dialog's opening moves.
constexpr float kSettleSeconds = 3;
constexpr int kFramesCompared = 4;
constexpr float kSceneSeconds = 60;

engine::Renderer& renderer()
{
    return engine::Director::getInstance()->getRenderer();
}

// The share of the view that the last frame drew again.
float redrawnShare()
{
    const engine::Rect view = engine::Director::getInstance()->getViewport();
    float drawn = 0;
    for (const engine::Rect& rect : renderer().lastFrameRedrawn())
        drawn += rect.size.width * rect.size.height;
    return drawn / (view.size.width * view.size.height);
}

bool openScene(EngineHarness& game, engine::Scene* loading, const char* name)
{
    engine::Director::getInstance()->replaceScene(loading);
    game.step();
    return waitForScene(game, name, kSceneSeconds);
}

bool openLevel(EngineHarness& game)
{
    Play_LevelID = kLevel;
    CDataSave::getInstance()->setGuideStep(kGuideStepsDone);
    return openScene(game, GoToGameScene(), "GameScene") && game.runUntil(levelWaitsForInput, kSceneSeconds);
}

// The dialog, once it has come in over its screen.
bool openDialog(EngineHarness& game, engine::Node* (*open)(), const char* name)
{
    return open() && game.runUntil([name] { return dialogCameIn(name); }, kSceneSeconds);
}

} // namespace

// Breathing buttons, turning shines and the map's moving parts, under and over the dialogs'
// translucent backdrops: each frame drawn where it changed equals the same frame drawn whole, byte
// for byte. A dialog's panel is opaque but for its corners: what breathes behind it does not show
// and is not drawn again, so the dialogs at rest draw again only a little of the view each frame.
TEST(KeptFrames, ScreensAndDialogsAtRestShowWhatWholeFramesShow)
{
    EngineHarness& game = launched->harness();
    ASSERT_TRUE(renderer().isFrameKept());
    const struct
    {
        const char* screen;
        std::function<bool()> open;
        // The most of the view that a frame at rest draws again.
        float mostRedrawn;
    } cases[] = {
        {"home", [&] { return resetToHome(game); }, 1},
        {"help over home", [&] { return openDialog(game, openHelp, "LayerHelp"); }, 0.05f},
        {"map", [&] { return openScene(game, GoToMapScene(), "StageScene"); }, 1},
        {"level-start dialog over the map", [&] { return openDialog(game, openLevelStart, "ReadyLayer"); },
         0.2f},
        {"level", [&] { return openLevel(game); }, 1},
        {"win dialog over the level",
         [&]
         {
             return openDialog(
                 game, [] { return openWin(kLevel, kWinStars, kWinScore); }, "WinLayer");
         },
         0.2f},
        {"returning player's map",
         [&]
         {
             for (int level = 1; level <= kWonLevels; ++level)
                 CDataSave::getInstance()->updateStageData(level, kScoreOfWin, level % kMostStars + 1);
             DefaultShow_LevelID = 0;
             return openScene(game, GoToMapScene(), "StageScene");
         },
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(c.open());
        game.runFor(kSettleSeconds);
        float mostShare = 0;
        for (int frame = 0; frame < kFramesCompared; ++frame)
        {
            game.step();
            mostShare = std::max(mostShare, redrawnShare());
            const Screenshot kept = game.screenshot();
            renderer().redrawWhole();
            const Screenshot whole = game.screenshot();
            ASSERT_EQ(kept.rgba.size(), whole.rgba.size());
            const size_t differing =
                std::inner_product(kept.rgba.begin(), kept.rgba.end(), whole.rgba.begin(), size_t{0},
                                   std::plus<>(), std::not_equal_to<>());
            EXPECT_EQ(differing, 0u) << "frame " << frame;
        }
        EXPECT_LE(mostShare, c.mostRedrawn);
        std::printf("%s: at most %.3f of the view drawn again\n", c.screen, mostShare);
        std::fflush(stdout);
    }
}
