#include "LevelOpening.h"

#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Game/SceneGame.h"

#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"

#include "support/GameDriver.h"

#include "Engine/scene/Director.h"

#include <chrono>
#include <thread>

namespace gallery
{

namespace
{
constexpr int kGuideStepsDone = 8;
constexpr double kSceneSeconds = 20;
constexpr double kBoardSeconds = 30;
} // namespace

bool boardWaiting()
{
    return CSceneGame::getInstance() && GameDirector::getInstance()->getMatchState() == LoopWaitInput;
}

bool waitUntil(testsupport::EngineHarness& harness, bool (*condition)(), double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        harness.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

bool openLevelAtGuideStep(testsupport::EngineHarness& harness, int level, int guideStep)
{
    Play_LevelID = level;
    CDataSave::getInstance()->setGuideStep(guideStep);
    engine::Director::getInstance()->replaceScene(GoToGameScene());
    // Nothing is shot on the way in, and frames that are not drawn step faster.
    harness.setDrawing(false);
    harness.step();
    const bool open =
        waitUntil(
            harness, [] { return testsupport::runningSceneName() == "GameScene"; }, kSceneSeconds) &&
        waitUntil(
            harness, [] { return boardWaiting() || !GameDirector::getInstance()->getLoadError().empty(); },
            kBoardSeconds) &&
        boardWaiting();
    harness.setDrawing(true);
    return open;
}

bool openLevel(testsupport::EngineHarness& harness, int level)
{
    return openLevelAtGuideStep(harness, level, kGuideStepsDone);
}

bool turnOver()
{
    if (!CSceneGame::getInstance())
        return true;
    const int state = GameDirector::getInstance()->getMatchState();
    return state == LoopWaitInput || state == LoopFinalBonus || state == LoopGameOver || state == LoopOver;
}

engine::Vec2 cellPoint(int column, int row)
{
    const MatchVec2 p = GameDirector::getInstance()->pointForColumnRow(column, row);
    return {p.x, p.y};
}

void swapByTouch(testsupport::EngineHarness& harness, int column1, int row1, int column2, int row2)
{
    harness.tap(cellPoint(column1, row1));
    harness.tap(cellPoint(column2, row2));
}

} // namespace gallery
