// The game's screens on a window whose driver hands frames two or three buffers in turn: every
// frame, drawn only where the frames since its buffer's changed, shows what a whole frame shows.
#include "GameData/DataSave.h"
#include "Match/element/BlockBase.h"
#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Game/GuideSteps.h"

#include "LaunchedGame.h"
#include "ScreensAtRest.h"
#include "support/GameDriver.h"
#include "support/RotatingBuffers.h"
#include "support/SwapChoice.h"

#include "Engine/render/Renderer.h"
#include "Engine/scene/Director.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{

LaunchedGame* const launched = launchOnce("off");
constexpr int kLevel = 10;
constexpr int kFramesOnEach = 30;
// Past every screen's and dialog's opening moves, and the frames compared at rest on each.
constexpr float kSettleSeconds = 3;
constexpr int kFramesAtRest = 6;

class KeptFrameScreens : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        engine::Director* director = engine::Director::getInstance();
        m_window = director->getGameView();
        ASSERT_NE(m_window, nullptr);
        m_buffers = std::make_unique<RotatingBuffers>(*m_window, GetParam());
        director->setGameView(m_buffers.get());
    }
    void TearDown() override
    {
        engine::Director::getInstance()->setGameView(m_window);
        m_buffers.reset();
    }
    EngineHarness& game() { return launched->harness(); }

    // Steps a frame and compares what its buffer shows with the same frame drawn whole.
    void stepAndCompare()
    {
        game().step();
        const Screenshot kept = m_buffers->lastFrame();
        ASSERT_EQ(differingBytes(kept, m_buffers->wholeFrame()), 0u)
            << "frame " << engine::Director::getInstance()->getFrameCount();
        const std::vector<engine::Rect>& drawn =
            engine::Director::getInstance()->getRenderer().lastFrameRedrawn();
        m_inRectangles += !(drawn.size() == 1 && drawn[0] == engine::Director::getInstance()->getViewport());
        ++m_frames;
    }
    void compareFrames(int frames)
    {
        for (int i = 0; i < frames && !HasFatalFailure(); ++i)
            stepAndCompare();
    }
    void touch(engine::Vec2 at)
    {
        game().touchDown(at);
        stepAndCompare();
        game().touchUp(at);
        stepAndCompare();
    }

    engine::GameView* m_window = nullptr;
    std::unique_ptr<RotatingBuffers> m_buffers;
    int m_frames = 0;
    int m_inRectangles = 0;
};

} // namespace

// Home with its breathing buttons, the map, and a level through a swap and the pieces' fall.
TEST_P(KeptFrameScreens, HomeMapAndALevelShowWhatWholeFramesShow)
{
    ASSERT_TRUE(resetToHome(game()));
    compareFrames(kFramesOnEach);
    engine::Director::getInstance()->replaceScene(GoToMapScene());
    ASSERT_TRUE(waitForScene(game(), "StageScene"));
    compareFrames(kFramesOnEach);
    Play_LevelID = kLevel;
    CDataSave::getInstance()->setGuideStep(kGuideStepsDone);
    engine::Director::getInstance()->replaceScene(GoToGameScene());
    ASSERT_TRUE(game().runUntil(levelWaitsForInput, 60));
    compareFrames(kFramesOnEach);
    const MatchSwap* swap = chooseSwap(Aim::Win);
    ASSERT_NE(swap, nullptr);
    const engine::Vec2 from = cellPoint(swap->piecesA->getColumn(), swap->piecesA->getRow());
    const engine::Vec2 to = cellPoint(swap->piecesB->getColumn(), swap->piecesB->getRow());
    touch(from);
    touch(to);
    compareFrames(2 * kFramesOnEach);
    EXPECT_GT(m_inRectangles, m_frames / 2) << "frames on buffers of a known age are drawn whole";
}

// The screens and dialogs at rest, where a dialog's panel hides what changes behind it: the
// changes cut by each frame's panel, joined over the frames since the buffer's, still show what a
// whole frame shows.
TEST_P(KeptFrameScreens, ScreensAndDialogsAtRestShowWhatWholeFramesShow)
{
    for (const ScreenAtRest& screen : screensAtRest(game()))
    {
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(screen.open());
        game().runFor(kSettleSeconds);
        compareFrames(kFramesAtRest);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(m_inRectangles, m_frames / 2) << "frames on buffers of a known age are drawn whole";
}

INSTANTIATE_TEST_SUITE_P(BuffersInTurn, KeptFrameScreens, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& buffers)
                         { return std::to_string(buffers.param) + "Buffers"; });
