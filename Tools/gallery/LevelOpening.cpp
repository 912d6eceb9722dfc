/*
 * Switches to the level scene for a chosen level and runs the harness until its board accepts
 * input, reporting false on a load error or a timeout. Once a level is open, swapByTouch makes a
 * move and turnOver serves as the condition for waiting until that move has played out.
 */
#include "LevelOpening.h"

#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Game/GuideSteps.h"
#include "UI/Game/SceneGame.h"

#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"

#include "support/GameDriver.h"

#include "Engine/scene/Director.h"

namespace gallery
{

namespace
{
constexpr double kSceneSeconds = 20;
constexpr double kBoardSeconds = 30;
} // namespace

bool openLevelAtGuideStep(testsupport::EngineHarness& harness, int level, int guideStep)
{
    Play_LevelID = level;
    CDataSave::getInstance()->setGuideStep(guideStep);
    engine::Director::getInstance()->replaceScene(GoToGameScene());
    harness.step();
    // The second wait also stops on a load error, so a refused level fails at once instead of
    // using up kBoardSeconds; the last check tells that case from a ready board.
    const bool open =
        harness.runUntilReal([] { return testsupport::runningSceneName() == "GameScene"; }, kSceneSeconds) &&
        harness.runUntilReal(
            [] {
                return testsupport::levelWaitsForInput() ||
                       !GameDirector::getInstance()->getLoadError().empty();
            },
            kBoardSeconds) &&
        testsupport::levelWaitsForInput();
    return open;
}

bool openLevel(testsupport::EngineHarness& harness, int level)
{
    return openLevelAtGuideStep(harness, level, kGuideStepsDone);
}

bool turnOver()
{
    // Without a level scene no turn can still be running, so a wait on this ends.
    if (!CSceneGame::getInstance())
        return true;
    const int state = GameDirector::getInstance()->getMatchState();
    return state == LoopWaitInput || state == LoopFinalBonus || state == LoopGameOver || state == LoopOver;
}

void swapByTouch(testsupport::EngineHarness& harness, int column1, int row1, int column2, int row2)
{
    harness.tap(testsupport::cellPoint(column1, row1));
    harness.tap(testsupport::cellPoint(column2, row2));
}

} // namespace gallery
