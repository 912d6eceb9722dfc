// Rounds of home, map, level, a replay and back, as a player taps them, four changes of scene
// each: once the caches hold what the game keeps between scenes, every round ends with as many
// live nodes and textures as the tenth. QUILLMERE_CHURN_ROUNDS sets the rounds (30 by default).
#include "Soak/SoakSession.h"

#include "GameData/DataSave.h"
#include "ScreenState.h"
#include "UI/Dialog/AddMoveAd.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Game/SceneGame.h"
#include "UI/Game/UIGameLayer.h"

#include "DevelopmentKit/Widget/KVZButton.h"
#include "Match/control/GameDirector.h"

#include "support/GameDriver.h"
#include "support/LevelScreen.h"

#include "Engine/render/Texture.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using testsupport::EngineHarness;

namespace
{

constexpr int kDefaultRounds = 30;
// By this round every cache has seen each scene, the replay and a finished level.
constexpr int kWarmRound = 10;
// Every this many rounds the level is played to its end instead of paused.
constexpr int kFinishEvery = 10;
constexpr int kLevel = 12;
constexpr int kPlentyOfEnergy = 1000;
constexpr int kMostMoves = 80;
constexpr float kSceneSeconds = 60;
constexpr float kDialogSeconds = 3;
constexpr float kMoveSeconds = 20;

struct Live
{
    int64_t nodes = 0;
    int64_t textures = 0;

    static Live now() { return {engine::Node::live(), engine::Texture::live()}; }
    bool operator==(const Live&) const = default;
};

std::string describe(const Live& live)
{
    return std::to_string(live.nodes) + " nodes, " + std::to_string(live.textures) + " textures";
}

// The checks of one round say which step failed, for the report.
struct Steps
{
    std::string failed;

    bool check(bool ok, const char* step)
    {
        if (!ok && failed.empty())
            failed = step;
        return ok;
    }
};

bool inScene(EngineHarness& game, const char* name)
{
    return soak::settleUntil(
               game, [name] { return testsupport::runningSceneName() == name; }, kSceneSeconds) &&
           (soak::settle(game, 2), true);
}

bool tapWhenShown(EngineHarness& game, const char* name)
{
    if (!soak::settleUntil(
            game, [name] { return testsupport::findNode(name) != nullptr; }, kDialogSeconds))
        return false;
    // Dialogs take no touch while their panel slides in.
    soak::settle(game, static_cast<int>(kDialogSeconds * 20));
    engine::Node* node = testsupport::findNode(name);
    if (!node)
        return false;
    soak::tap(game, testsupport::screenPosition(node));
    return true;
}

bool paused()
{
    return testsupport::findNode("PauseLayer") != nullptr;
}

// The dialogs over the level have gone (the replay starts as the pause dialog leaves) and the
// board waits for a move.
bool levelReady(EngineHarness& game)
{
    return soak::settleUntil(
        game,
        []
        {
            return !paused() && !testsupport::findNode("WinLayer") && !testsupport::findNode("LoseLayer") &&
                   testsupport::levelWaitsForInput();
        },
        kSceneSeconds);
}

bool pause(EngineHarness& game)
{
    if (!uiGameLayer)
        return false;
    soak::tap(game, testsupport::screenPosition(uiGameLayer->getPauseBtn()));
    return soak::settleUntil(game, paused, kDialogSeconds);
}

bool resultShown()
{
    return testsupport::findNode("WinLayer") || testsupport::findNode("LoseLayer");
}

// Past what may come before the result: the offer to continue is declined, the rating skipped.
bool toTheResult(EngineHarness& game)
{
    const auto before = []
    { return resultShown() || testsupport::findNode("rateLayer") || testsupport::openContinueOffer(); };
    if (!soak::settleUntil(game, before, kMoveSeconds))
        return false;
    soak::settle(game, static_cast<int>(kDialogSeconds * 20));
    if (AddMoveAd* offer = testsupport::openContinueOffer())
        soak::tap(game, testsupport::screenPosition(offer->getCloseButton()));
    else if (testsupport::findNode("rateLayer"))
        tapWhenShown(game, "jumpBtn");
    return soak::settleUntil(game, resultShown, kMoveSeconds);
}

// Matching moves until the level shows its result.
bool playToTheEnd(EngineHarness& game)
{
    for (int move = 0; move < kMostMoves && testsupport::levelWaitsForInput(); ++move)
    {
        MatchSwap* swap = GameDirector::getInstance()->randomSwapOnceAI();
        if (!swap)
            return false;
        const MatchSwap chosen(swap);
        soak::tap(game, testsupport::cellPoint(chosen.piecesA->getColumn(), chosen.piecesA->getRow()));
        soak::tap(game, testsupport::cellPoint(chosen.piecesB->getColumn(), chosen.piecesB->getRow()));
        soak::settle(game, 2);
        soak::settleUntil(
            game,
            [] { return testsupport::levelWaitsForInput() || !CSceneGame::getInstance() || resultShown(); },
            kMoveSeconds);
    }
    return toTheResult(game);
}

// Home, the map, the level, then either a pause and a replay or the level played out and the next
// one (or a replay when it was lost), a pause, and back to the map and home.
bool playRound(EngineHarness& game, bool finishLevel, Steps& steps)
{
    if (!steps.check(testsupport::tapNode(game, "start_game_btn") && inScene(game, "StageScene"),
                     "to the map"))
        return false;
    soak::settle(game, 40);
    KVZButton* button = testsupport::mapLevelButton(kLevel);
    if (!steps.check(button != nullptr, "the level's button"))
        return false;
    soak::tap(game, testsupport::screenPosition(button));
    if (!steps.check(soak::settleUntil(
                         game, [] { return testsupport::findNode("ReadyLayer") != nullptr; }, kDialogSeconds),
                     "the ready dialog"))
        return false;
    soak::settle(game, 60);
    auto* ready = static_cast<ReadyLayer*>(testsupport::findNode("ReadyLayer"));
    soak::tap(game, testsupport::screenPosition(ready->getStartButton()));
    if (!steps.check(inScene(game, "GameScene") && levelReady(game), "into the level"))
        return false;

    if (finishLevel)
    {
        if (!steps.check(playToTheEnd(game), "the level's end"))
            return false;
        // Won: the next level; lost: the lose dialog's replay.
        const char* again = testsupport::findNode("next_btn") ? "next_btn" : "retry_btn";
        if (!steps.check(tapWhenShown(game, again) && levelReady(game), "next level or replay"))
            return false;
    }
    else if (!steps.check(pause(game), "the pause") ||
             !steps.check(tapWhenShown(game, "retry_btn"), "the replay button") ||
             !steps.check(levelReady(game), "the replay"))
        return false;

    if (!steps.check(pause(game), "the pause") ||
        !steps.check(tapWhenShown(game, "quit_btn"), "the quit button") ||
        !steps.check(inScene(game, "StageScene"), "back to the map"))
        return false;
    soak::settle(game, 40);
    soak::pressBack(game);
    return steps.check(inScene(game, "HomeScene") && soak::settleUntil(game, soak::atHome, kDialogSeconds),
                       "home");
}

bool churn(EngineHarness& game, soak::Progress& progress, std::string& report)
{
    auto* save = CDataSave::getInstance();
    for (int level = 1; level < kLevel; ++level)
        save->updateStageData(level, 1, 3);
    save->addPlayerEnergy(kPlentyOfEnergy, false);

    const char* rounds = std::getenv("QUILLMERE_CHURN_ROUNDS");
    const int lastRound = rounds && *rounds ? std::atoi(rounds) : kDefaultRounds;
    std::ostringstream out;
    Live last = Live::now();
    out << "at launch " << describe(last);
    Live warm;
    for (int round = 1; round <= lastRound; ++round)
    {
        progress.set(static_cast<uint64_t>(round), "round");
        Steps steps;
        // Next level moves the map on; the level stays the same for every round.
        DefaultShow_LevelID = kLevel;
        if (!playRound(game, round % kFinishEvery == 0, steps))
        {
            report = out.str() + "; round " + std::to_string(round) + " failed at " + steps.failed;
            return false;
        }
        const Live now = Live::now();
        if (round == kWarmRound)
            warm = now;
        if (!(now == last) || round % kWarmRound == 0)
            out << "; after round " << round << " " << describe(now);
        last = now;
        if (round > kWarmRound && round % kFinishEvery == 0 && !(now == warm))
        {
            report = out.str() + "; not the count of round " + std::to_string(kWarmRound);
            return false;
        }
    }
    report = out.str();
    return true;
}

} // namespace

TEST(SceneChurn, RoundsOfScenesGiveBackTheirNodesAndTextures)
{
    soak::Session session;
    session.advertising = "off";
    session.body = churn;
    soak::Child child(session);
    std::string report;
    EXPECT_TRUE(child.finish(report)) << report;
    std::cout << report << "\n";
}
