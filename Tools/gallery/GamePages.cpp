// Gallery pages of the level scene: boards of levels across the campaign, and film strips of play.
#include "GalleryPage.h"

#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Game/SceneGame.h"

#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "Match/element/BlockBase.h"

#include "support/GameDriver.h"

#include "Engine/scene/Director.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

using testsupport::EngineHarness;

constexpr int kWaitingForInput = 1;
constexpr int kGuideStepsDone = 8;
constexpr int kFirstLevelGuideStep = 2;
constexpr float kGuideSettleSeconds = 1.5f;
// Levels spread over the five chapters, so that every kind of board feature is among them.
const int kBoardLevels[] = {1,  6,   11,  18,  25,  33,  41,  52,  64,  77,
                            90, 104, 128, 150, 175, 200, 230, 260, 290, 320};
constexpr int kStripSwaps = 4;
constexpr int kFramesPerSwap = 8;
constexpr float kFrameGap = 0.12f;

bool waiting()
{
    return CSceneGame::getInstance() && GameDirector::getInstance()->getMatchState() == kWaitingForInput;
}

// Waits in real time as well, so that the loader's threads can decode the level's sheets.
bool waitUntil(EngineHarness& harness, bool (*condition)(), double seconds)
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

// Opens the level at the given tutorial step; past the last one, no overlay covers the board.
bool openLevelAtGuideStep(EngineHarness& harness, int level, int guideStep)
{
    Play_LevelID = level;
    CDataSave::getInstance()->setGuideStep(guideStep);
    engine::Director::getInstance()->replaceScene(GoToGameScene());
    harness.step();
    return testsupport::waitForScene(harness, "GameScene", 20) && waitUntil(harness, waiting, 30);
}

// Opens the level past its banner and tutorial, ready for the first swap.
bool openLevel(EngineHarness& harness, int level)
{
    return openLevelAtGuideStep(harness, level, kGuideStepsDone);
}

engine::Vec2 cellPoint(int column, int row)
{
    const MatchVec2 p = GameDirector::getInstance()->pointForColumnRow(column, row);
    return {p.x, p.y};
}

std::string numbered(const char* format, int a, int b = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

} // namespace

GALLERY_PAGE(level_boards)
{
    for (const int level : kBoardLevels)
    {
        if (!openLevel(*ctx.harness, level))
            continue;
        ctx.harness->runFor(1.0f);
        ctx.shoot(numbered("level_board_%03d", level));
    }
}

// The first level's tutorial: the board dimmed but for the guided cells, the hand showing the swap.
GALLERY_PAGE(level_tutorial)
{
    if (!openLevelAtGuideStep(*ctx.harness, 1, kFirstLevelGuideStep))
        return;
    ctx.harness->runFor(kGuideSettleSeconds);
    ctx.shoot("level_tutorial");
}

// Each strip: one swap chosen from the turn's possible swaps, made by touches, shot frame by frame
// while the board matches, fires its special pieces, hits its obstacles and refills.
GALLERY_PAGE(level_play_strips)
{
    for (const int level : {12, 64, 150})
    {
        if (!openLevel(*ctx.harness, level))
            continue;
        for (int swap = 0; swap < kStripSwaps && waiting(); ++swap)
        {
            MatchSwap* chosen = GameDirector::getInstance()->randomSwapOnce();
            if (!chosen)
                break;
            const engine::Vec2 from = cellPoint(chosen->piecesA->getColumn(), chosen->piecesA->getRow());
            const engine::Vec2 to = cellPoint(chosen->piecesB->getColumn(), chosen->piecesB->getRow());
            ctx.harness->tap(from);
            ctx.harness->tap(to);
            for (int frame = 0; frame < kFramesPerSwap; ++frame)
            {
                ctx.harness->runFor(kFrameGap);
                ctx.shoot(numbered("strip_level%03d_swap%d", level, swap) + numbered("_frame%d", frame));
            }
            waitUntil(*ctx.harness, waiting, 20);
        }
    }
}
