// The game from an empty data folder, by touches and keys alone: home, settings, help, the map,
// level 1 with its tutorial, a loss, a continue, a second loss, a retry and a win; level 2 with its
// tutorial, a pause, a retry and the way back to the map; then a second process that finds the
// progress of the first. Apart from it, a player who has paid
// wins a level, rates the game from the prompt that follows, and is never shown an advertisement.
#include "ScreenServices.h"
#include "UI/Dialog/AddMoveAd.h"
#include "UI/Dialog/LayerRate.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Game/SceneGame.h"
#include "UI/Game/UIGameLayer.h"

#include "Match/control/GameDirector.h"
#include "Match/element/MatchTypes.h"

#include "support/GameDriver.h"
#include "support/LevelScreen.h"
#include "support/SwapChoice.h"
#include "support/TempDir.h"

#include "Engine/io/FileUtils.h"
#include "Engine/io/UserDefault.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace
{

constexpr int kMostMoves = 80;
constexpr int kContinueMoves = 5;
constexpr float kDialogSeconds = 0.6f;
// Sheets decode on worker threads: real seconds, however fast the frames go.
constexpr double kLoadingWallSeconds = 60;
// Longer than the shortest visit to the store page that counts as a rating.
constexpr float kStoreVisitSeconds = 6;
// The boards are dealt from fixed seeds, so that each run plays the same games: with this one the
// chosen play loses level 1 twice, and wins it after the retry.
constexpr unsigned long long kFirstBoardSeed = 36;

// Runs one session of the game in a process of its own, in the given data folder, with the host
// answering the advertising queries as `ads` says; the result is whether every expectation held.
bool runSession(const std::string& dataFolder, const std::string& ads,
                const std::function<void(EngineHarness&)>& session)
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
            CSceneGame::setBoardSeedSource([seed = kFirstBoardSeed]() mutable { return seed++; });
            answerAdvertising(harness.host(), ads);
            relayWatchedVideos(harness);
            if (!launchGame(harness))
                _exit(3);
            session(harness);
        }
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 1;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int movesLeft()
{
    return GameDirector::getInstance()->getRemainStep();
}

// Touches the first piece of the swap, then the second.
void swapByTouch(EngineHarness& game, const MatchSwap& swap)
{
    game.tap(cellPoint(swap.piecesA->getColumn(), swap.piecesA->getRow()));
    game.tap(cellPoint(swap.piecesB->getColumn(), swap.piecesB->getRow()));
}

// The gift box's button, its extra moves, and the button that starts the level with them.
void takeTheGift(EngineHarness& game)
{
    const int gifts = game.host().countCalls("showGiftAd");
    game.runFor(kDialogSeconds);
    ASSERT_TRUE(tapNode(game, "getBtn"));
    game.runFor(2);
    EXPECT_EQ(game.host().countCalls("showGiftAd"), gifts + 1);
    EXPECT_GE(CDataSave::getInstance()->getAddStep(), 2);
    EXPECT_LE(CDataSave::getInstance()->getAddStep(), 5);
    ASSERT_TRUE(tapNode(game, "playBtn"));
}

// Opens the level from the map: its button, the level-start dialog's play button, and the gift
// box, closed.
void startLevelFromMap(EngineHarness& game, int level)
{
    ASSERT_TRUE(mapLevelButton(level));
    ASSERT_TRUE(mapLevelButton(level)->getEnable()) << level;
    tapNode(game, mapLevelButton(level));
    game.runFor(1);
    auto* ready = static_cast<ReadyLayer*>(findNode("ReadyLayer"));
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->getLevel(), level);
    tapNode(game, ready->getStartButton());
    ASSERT_TRUE(waitForNode(game, "LayerAdsGift", 2));
    game.runFor(kDialogSeconds);
    ASSERT_TRUE(tapNode(game, "close_btn"));
    ASSERT_TRUE(waitForScene(game, "GameScene"));
    EXPECT_EQ(Play_LevelID, level);
    ASSERT_TRUE(game.runUntilReal(levelWaitsForInput, kLoadingWallSeconds));
}

// The tutorial's swap, slid from one cell onto the other; the turn it starts must end.
void playTutorial(EngineHarness& game, CoordinateInt from, CoordinateInt to)
{
    ASSERT_EQ(Play_GuideType, GuideTypeSwap);
    const int moves = movesLeft();
    game.drag(cellPoint(from.column, from.row), cellPoint(to.column, to.row));
    EXPECT_EQ(Play_GuideType, GuideTypeNone);
    ASSERT_TRUE(settleTurn(game));
    EXPECT_EQ(movesLeft(), moves - 1);
}

// Swaps by touch, chosen for the aim, until the level ends.
void playUntilOver(EngineHarness& game, Aim aim)
{
    // Nothing reads the picture during play, and the frames go faster undrawn; loading scenes
    // need theirs drawn.
    game.setDrawing(false);
    const struct Redraw
    {
        EngineHarness& game;
        ~Redraw() { game.setDrawing(true); }
    } redraw{game};
    for (int move = 0; move < kMostMoves && levelWaitsForInput(); ++move)
    {
        const MatchSwap* swap = chooseSwap(aim);
        ASSERT_NE(swap, nullptr);
        swapByTouch(game, MatchSwap(swap));
        ASSERT_TRUE(settleTurn(game)) << "move " << move;
    }
    ASSERT_TRUE(levelOver());
}

bool showsWin()
{
    return findNode("WinLayer") != nullptr;
}

bool showsLoss()
{
    return findNode("LoseLayer") != nullptr;
}

// The level-1 badge on the map shows the stars saved for it.
bool mapShowsStars(int level, int stars)
{
    const engine::SpriteFrame* badge = engine::SpriteFrameCache::getInstance()->getFrame(
        "game_map_icon_level_star" + std::to_string(stars) + ".png");
    if (!badge || !mapLevelButton(level))
        return false;
    for (const auto& child : mapLevelButton(level)->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->getFrame() == badge)
            return true;
    return false;
}

void homeSettingsAndHelp(EngineHarness& game)
{
    ASSERT_TRUE(tapNode(game, "game_home_facebook_btn"));
    game.runFor(kDialogSeconds);
    ASSERT_TRUE(findNode("SettingLayer"));
    ASSERT_TRUE(tapNode(game, "game_option_button_help"));
    game.runFor(1);
    ASSERT_TRUE(findNode("LayerHelp"));
    EXPECT_FALSE(findNode("SettingLayer"));
    game.pressKey(engine::KeyCode::Back);
    game.runFor(kDialogSeconds);
    EXPECT_FALSE(findNode("LayerHelp"));
}

// Taps the named button once its dialog has come in.
void tapAfterEntry(EngineHarness& game, const std::string& name)
{
    game.runFor(kDialogSeconds);
    ASSERT_TRUE(tapNode(game, name)) << name;
}

// A loss, the continue offer taken by tapping it, and a second loss that goes to the level-failed
// dialog. The watched video arrives afterwards, as the host relays it, and adds nothing.
void loseContinueAndLoseAgain(EngineHarness& game, int level)
{
    playUntilOver(game, Aim::Lose);
    ASSERT_TRUE(game.runUntil([] { return openContinueOffer() != nullptr || showsWin() || showsLoss(); }, 5));
    AddMoveAd* offer = openContinueOffer();
    ASSERT_TRUE(offer) << "the level was " << (showsWin() ? "won" : "lost without an offer");
    EXPECT_EQ(CDataSave::getInstance()->getStageStar(level), 0);
    game.runFor(kDialogSeconds);
    const int videos = game.host().countCalls("playVideo");
    tapNode(game, offer->getStartButton());
    ASSERT_TRUE(game.runUntil(levelWaitsForInput, 5));
    EXPECT_EQ(movesLeft(), kContinueMoves);
    EXPECT_EQ(game.host().countCalls("playVideo"), videos + 1);
    EXPECT_FALSE(openContinueOffer());
    game.step(2);
    EXPECT_TRUE(game.logContains("broadcastNotification = playVideoSuccess"));
    EXPECT_EQ(movesLeft(), kContinueMoves);

    playUntilOver(game, Aim::Lose);
    ASSERT_TRUE(game.runUntil(showsLoss, 5)) << (showsWin() ? "won after the continue" : "no result");
    EXPECT_FALSE(openContinueOffer()) << "one continue an attempt";
}

// Level 1: its tutorial, a swap that stands still while the window is minimised, a loss, a
// continue and a second loss; then a retry from the level-failed dialog and a win that is saved.
void loseThenWinTheFirstLevel(EngineHarness& game)
{
    ASSERT_TRUE(tapNode(game, "start_game_btn"));
    ASSERT_TRUE(waitForScene(game, "StageScene"));
    game.runFor(kDialogSeconds);
    ASSERT_TRUE(mapLevelButton(2));
    EXPECT_FALSE(mapLevelButton(2)->getEnable());
    startLevelFromMap(game, 1);
    playTutorial(game, {5, 4}, {5, 5});

    ASSERT_TRUE(levelWaitsForInput());
    swapByTouch(game, MatchSwap(chooseSwap(Aim::Lose)));
    const int state = GameDirector::getInstance()->getMatchState();
    ASSERT_NE(state, LoopWaitInput);
    sendToBackground();
    game.runFor(3);
    EXPECT_EQ(GameDirector::getInstance()->getMatchState(), state) << "the level went on in the background";
    EXPECT_EQ(game.host().countCalls("setResumeAdOffNextTime"), 0) << "a player who has not paid";
    bringToForeground();
    ASSERT_TRUE(settleTurn(game));

    loseContinueAndLoseAgain(game, 1);
    tapAfterEntry(game, "retry_btn");
    ASSERT_TRUE(waitForNode(game, "LayerAdsGift", 3));
    takeTheGift(game);
    ASSERT_TRUE(game.runUntilReal(levelWaitsForInput, kLoadingWallSeconds));
    EXPECT_EQ(Play_GuideType, GuideTypeNone) << "a tutorial is shown once";

    playUntilOver(game, Aim::Win);
    ASSERT_TRUE(game.runUntil(showsWin, 5)) << "level 1 was lost";
    EXPECT_GT(CDataSave::getInstance()->getStageStar(1), 0);
    EXPECT_TRUE(CDataSave::getInstance()->checkLevelUnlock(2));
    EXPECT_GE(game.host().countCalls("showFullScreenADDirectly"), 1) << "a player who has not paid";
}

// The next level and its tutorial, a retry from the pause dialog that starts it again with all
// its moves, and the pause dialog's way back to the map, which shows the progress.
void pauseAndRetryTheSecondLevel(EngineHarness& game)
{
    tapAfterEntry(game, "next_btn");
    ASSERT_TRUE(waitForNode(game, "LayerAdsGift", 3));
    tapAfterEntry(game, "close_btn");
    ASSERT_TRUE(game.runUntilReal(levelWaitsForInput, kLoadingWallSeconds));
    EXPECT_EQ(Play_LevelID, 2);
    const int fullMoves = movesLeft();
    playTutorial(game, {0, 1}, {1, 1});

    ASSERT_TRUE(levelWaitsForInput());
    ASSERT_TRUE(uiGameLayer);
    tapNode(game, uiGameLayer->getPauseBtn());
    ASSERT_TRUE(waitForNode(game, "PauseLayer", 2));
    tapAfterEntry(game, "retry_btn");
    ASSERT_TRUE(waitForNode(game, "LayerAdsGift", 3));
    tapAfterEntry(game, "close_btn");
    // The paused level took input too: the replay is the one with all its moves.
    EXPECT_TRUE(game.runUntilReal([fullMoves] { return levelWaitsForInput() && movesLeft() == fullMoves; },
                                  kLoadingWallSeconds));
    EXPECT_FALSE(findNode("PauseLayer"));

    game.pressKey(engine::KeyCode::Back);
    ASSERT_TRUE(waitForNode(game, "PauseLayer", 2));
    tapAfterEntry(game, "quit_btn");
    ASSERT_TRUE(waitForScene(game, "StageScene"));
    game.runFor(kDialogSeconds);
    ASSERT_TRUE(mapLevelButton(2));
    EXPECT_TRUE(mapLevelButton(2)->getEnable());
}

} // namespace

TEST(GameFlow, FromAnEmptyFolderThroughTwoLevelsAndBackInASecondProcess)
{
    TempDir data;
    const bool first = runSession(data.path(), "rewards",
                                  [](EngineHarness& game)
                                  {
                                      EXPECT_EQ(game.host().countCalls("showFullPost"), 1)
                                          << "the start-up promotion";
                                      homeSettingsAndHelp(game);
                                      loseThenWinTheFirstLevel(game);
                                      if (::testing::Test::HasFatalFailure())
                                          return;
                                      pauseAndRetryTheSecondLevel(game);
                                  });
    ASSERT_TRUE(first);

    const bool second = runSession(data.path(), "rewards",
                                   [](EngineHarness& game)
                                   {
                                       ASSERT_TRUE(tapNode(game, "start_game_btn"));
                                       ASSERT_TRUE(waitForScene(game, "StageScene"));
                                       game.runFor(kDialogSeconds);
                                       ASSERT_TRUE(mapLevelButton(3));
                                       EXPECT_TRUE(mapLevelButton(2)->getEnable());
                                       EXPECT_FALSE(mapLevelButton(3)->getEnable());
                                       const int stars = CDataSave::getInstance()->getStageStar(1);
                                       ASSERT_GE(stars, 1);
                                       EXPECT_TRUE(mapShowsStars(1, stars));
                                       tapNode(game, mapLevelButton(2));
                                       game.runFor(1);
                                       auto* ready = static_cast<ReadyLayer*>(findNode("ReadyLayer"));
                                       ASSERT_TRUE(ready);
                                       EXPECT_EQ(ready->getLevel(), 2);
                                       // Back closes the dialog, back again goes home.
                                       game.pressKey(engine::KeyCode::Back);
                                       game.runFor(kDialogSeconds);
                                       EXPECT_FALSE(findNode("ReadyLayer"));
                                       game.pressKey(engine::KeyCode::Back);
                                       EXPECT_TRUE(waitForScene(game, "HomeScene"));
                                   });
    EXPECT_TRUE(second);
}

// A player who has paid, with the first ten levels won, wins level 11 as the fifth win of the
// session: the rate prompt comes first, its rate button sends the player to the store, and the
// return after more than five seconds closes it and opens the level-complete dialog. No
// advertisement is asked for on the way, though the host offers every kind.
TEST(GameFlow, PayingPlayerRatesTheGameAfterAWinAndSeesNoAdvertisement)
{
    constexpr int kWonLevels = 10;
    constexpr int kWinsBefore = 4;
    TempDir data;
    const bool paid =
        runSession(data.path(), "all",
                   [](EngineHarness& game)
                   {
                       // What earlier play and a purchase would have left; the paid flag lasts for the
                       // process.
                       for (int level = 1; level <= kWonLevels; ++level)
                           CDataSave::getInstance()->updateStageData(level, 50000, 3);
                       CDataSave::getInstance()->setHadRecharge();
                       game.host().clearCalls();
                       ASSERT_TRUE(tapNode(game, "start_game_btn"));
                       ASSERT_TRUE(waitForScene(game, "StageScene"));
                       game.runFor(kDialogSeconds);
                       startLevelFromMap(game, kWonLevels + 1);
                       if (::testing::Test::HasFatalFailure())
                           return;

                       game.pressKey(engine::KeyCode::Back);
                       game.runFor(1.5f);
                       ASSERT_TRUE(findNode("PauseLayer"));
                       ASSERT_TRUE(tapNode(game, "continue_btn"));
                       game.runFor(1);
                       ASSERT_TRUE(levelWaitsForInput());

                       ControlRateAppear = kWinsBefore;
                       playUntilOver(game, Aim::Win);
                       ASSERT_TRUE(game.runUntil(
                           [] { return findNode("rateLayer") || showsLoss() || openContinueOffer(); }, 5));
                       auto* prompt = static_cast<LayerRate*>(findNode("rateLayer"));
                       ASSERT_TRUE(prompt) << "level 11 was lost";
                       game.runFor(kDialogSeconds);
                       tapNode(game, prompt->getRateButton());
                       EXPECT_EQ(game.host().countCalls("commentApp"), 1);
                       EXPECT_FALSE(showsWin()) << "the prompt waits for the player's return";

                       stayAway(game, kStoreVisitSeconds);
                       EXPECT_EQ(game.host().countCalls("setResumeAdOffNextTime"), 1);
                       ASSERT_TRUE(game.runUntil(showsWin, 3));
                       EXPECT_FALSE(findNode("rateLayer"));
                       EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("HadRate", false));
                       game.runFor(1);
                       for (const char* request :
                            {"showFullScreenADDirectly", "playNativeAd", "showBanner", "hideBanner"})
                           EXPECT_EQ(game.host().countCalls(request), 0) << request;
                   });
    EXPECT_TRUE(paid);
}
