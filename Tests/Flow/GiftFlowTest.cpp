// The gift before a level, as the desktop program's own host offers it in its default mode: a new
// player wins the first three levels by touches, with no gift on the way, and the level after them
// opens with the gift box.
#include "ScreenServices.h"
#include "UI/Dialog/AddMoveAd.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Game/GuideSteps.h"
#include "UI/Game/SceneGame.h"

#include "Match/element/MatchTypes.h"

#include "support/GameDriver.h"
#include "support/LevelScreen.h"
#include "support/SwapChoice.h"

#include "Desktop/DesktopHost.h"
#include "Engine/scene/Director.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{

constexpr int kMostMoves = 80;
constexpr float kDialogSeconds = 0.6f;
constexpr double kLoadingWallSeconds = 60;
constexpr unsigned long long kFirstBoardSeed = 1;

// Touches one cell, then the other.
void swapByTouch(EngineHarness& game, engine::Vec2 from, engine::Vec2 to)
{
    game.tap(from);
    game.tap(to);
}

// Plays the level that is open until it is won: the tutorial's swap where one waits, then the swaps
// that do most for the missions, taking the continue offer where a try runs out of moves.
void winTheLevel(EngineHarness& game, int level)
{
    ASSERT_TRUE(game.runUntilReal(levelWaitsForInput, kLoadingWallSeconds)) << "level " << level;
    ASSERT_EQ(Play_LevelID, level);
    game.setDrawing(false);
    const struct Redraw
    {
        EngineHarness& game;
        ~Redraw() { game.setDrawing(true); }
    } redraw{game};
    for (int move = 0; move < kMostMoves; ++move)
    {
        if (AddMoveAd* offer = openContinueOffer())
        {
            game.runFor(kDialogSeconds);
            tapNode(game, offer->getStartButton());
            ASSERT_TRUE(game.runUntil(levelWaitsForInput, 5)) << "level " << level;
        }
        if (!levelWaitsForInput())
            break;
        const GuideStep* guide = Play_GuideType == GuideTypeSwap
                                     ? findGuideStep(CDataSave::getInstance()->getGuideStep(), Play_LevelID)
                                     : nullptr;
        if (guide && guide->cells.size() >= 2)
            swapByTouch(game, cellPoint(guide->cells[0].column, guide->cells[0].row),
                        cellPoint(guide->cells[1].column, guide->cells[1].row));
        else
        {
            const MatchSwap* swap = chooseSwap(Aim::Win);
            ASSERT_NE(swap, nullptr) << "level " << level;
            swapByTouch(game, cellPoint(swap->piecesA->getColumn(), swap->piecesA->getRow()),
                        cellPoint(swap->piecesB->getColumn(), swap->piecesB->getRow()));
        }
        ASSERT_TRUE(settleTurn(game)) << "level " << level << ", move " << move;
        game.runUntil([] { return levelWaitsForInput() || levelOver() || openContinueOffer(); }, 5);
    }
    ASSERT_TRUE(game.runUntil([] { return findNode("WinLayer") || findNode("LoseLayer"); }, 5));
    ASSERT_TRUE(findNode("WinLayer")) << "level " << level << " was lost";
}

} // namespace

TEST(GiftFlow, TheDesktopHostOffersTheGiftOnceThreeLevelsAreWon)
{
    EngineHarness::Options options;
    options.width = 540;
    options.height = 960;
    EngineHarness game(options);
    CSceneGame::setBoardSeedSource([seed = kFirstBoardSeed]() mutable { return seed++; });
    const engine::Director* director = engine::Director::getInstance();
    desktop::DesktopHost host(
        desktop::AdsMode::Rewards,
        {[director]
         { return static_cast<double>(director->getFrameCount()) * director->getAnimationInterval(); },
         [&game](std::function<void()> step) { game.later(std::move(step)); }, [] { return false; }, [] {},
         [] {}, [] {}});
    engine::setHost(&host);
    const struct Restore
    {
        EngineHarness& game;
        ~Restore() { engine::setHost(&game.host()); }
    } restore{game};

    ASSERT_TRUE(launchGame(game));
    ASSERT_TRUE(tapNode(game, "start_game_btn"));
    ASSERT_TRUE(waitForScene(game, "StageScene"));
    game.runFor(kDialogSeconds);
    ASSERT_TRUE(mapLevelButton(1));
    tapNode(game, mapLevelButton(1));
    game.runFor(1);
    auto* ready = static_cast<ReadyLayer*>(findNode("ReadyLayer"));
    ASSERT_TRUE(ready);
    tapNode(game, ready->getStartButton());
    game.runFor(1);
    EXPECT_FALSE(findNode("LayerAdsGift")) << "a gift before the first win";
    ASSERT_TRUE(waitForScene(game, "GameScene"));
    winTheLevel(game, 1);

    // The level-complete dialog's next button leads to the next level, by the gift box when the
    // host offers one.
    for (int next = 2; next <= 4; ++next)
    {
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        game.runFor(kDialogSeconds);
        ASSERT_TRUE(tapNode(game, "next_btn")) << "after level " << next - 1;
        game.runFor(1);
        const bool gift = findNode("LayerAdsGift") != nullptr;
        if (next <= 3)
        {
            EXPECT_FALSE(gift) << "a gift after " << next - 1 << " wins";
            winTheLevel(game, next);
        }
        else
            EXPECT_TRUE(gift) << "no gift after three wins";
    }
    for (int level = 1; level <= 3; ++level)
        EXPECT_GT(CDataSave::getInstance()->getStageStar(level), 0) << "level " << level << " is not won";
}
