/*
 * Builds the ordered list of screens, each with a function that opens it and returns true only
 * once it has arrived. Scenes are reached by running a loading scene and waiting for the scene
 * behind it; dialogs are opened over whatever runs and waited for until they have come in. A
 * dialog entry therefore relies on the entry before it, and the list has to be walked in order.
 * The functions hold the harness by reference, so it must outlive the list. The level to play and
 * the save are shared state, and the wins written for the last entry stay in the save.
 */
#include "ScreensAtRest.h"

#include "GameData/DataSave.h"
#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Game/GuideSteps.h"

#include "support/GameDriver.h"

#include "Engine/scene/Director.h"

namespace testsupport
{
namespace
{

constexpr int kLevel = 10;
constexpr int kWinStars = 3;
constexpr int kWinScore = 12840;
// A returning player's save: levels won, with one, two or three stars in turn.
constexpr int kWonLevels = 10;
constexpr int kScoreOfWin = 5000;
constexpr int kMostStars = 3;
constexpr float kSceneSeconds = 60;

bool openScene(EngineHarness& game, engine::Scene* loading, const char* name)
{
    // The loading scene takes over in the following step, so that step comes before the wait.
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

std::vector<ScreenAtRest> screensAtRest(EngineHarness& game)
{
    return {
        {"home", [&game] { return resetToHome(game); }, 1},
        {"help over home", [&game] { return openDialog(game, openHelp, "LayerHelp"); }, 0.05f},
        {"map", [&game] { return openScene(game, GoToMapScene(), "StageScene"); }, 1},
        {"level-start dialog over the map",
         [&game] { return openDialog(game, openLevelStart, "ReadyLayer"); }, 0.2f},
        {"level", [&game] { return openLevel(game); }, 1},
        {"win dialog over the level",
         [&game]
         {
             return openDialog(
                 game, [] { return openWin(kLevel, kWinStars, kWinScore); }, "WinLayer");
         },
         0.2f},
        {"returning player's map",
         [&game]
         {
             // The stars run 2, 3, 1 and round again: level 1 gives 1 % 3 + 1 = 2, level 3 gives
             // 1, level 10 gives 2. The result is never 0.
             for (int level = 1; level <= kWonLevels; ++level)
                 CDataSave::getInstance()->updateStageData(level, kScoreOfWin, level % kMostStars + 1);
             DefaultShow_LevelID = 0;
             return openScene(game, GoToMapScene(), "StageScene");
         },
         1},
    };
}

} // namespace testsupport
