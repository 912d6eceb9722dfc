// Levels played on the real scene through the engine harness, by touches alone: the tutorials of
// levels 1 to 4, a pause, a replay, a win that is saved, a loss and a continue.
#include "UI/Game/BeginTarget.h"
#include "UI/Game/ItemLook.h"
#include "UI/Game/PiecesLook.h"
#include "UI/Game/PiecesSprite.h"
#include "UI/Game/SceneGame.h"
#include "UI/Game/UIGameLayer.h"

#include "Common/Notification/NotificationCenter.h"
#include "Common/Update/UpdateCtrl.h"
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "Engine/audio/Audio.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Node.h"
#include "Engine/scene/Scene.h"
#include "GameData/DataGame.h"
#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "Match/element/BlockBase.h"
#include "Match/element/ItemBase.h"
#include "Match/element/MatchItem.h"
#include "SceneFactory.h"
#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Dialog/AddMoveAd.h"
#include "UI/Dialog/LayerPause.h"
#include "ZollyMatchCommon.h"
#include "support/EngineHarness.h"
#include "support/LevelScreen.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

using namespace testsupport;

namespace
{

constexpr unsigned long long kSeed = 1;

bool waiting()
{
    return levelWaitsForInput();
}

bool over()
{
    return levelOver();
}

class LevelScene : public LevelScreenSuite
{
protected:
    void SetUp() override { harness->clearLog(); }

    // Any missing or damaged resource fails the test that met it.
    void TearDown() override { EXPECT_EQ(harness->resourceFaults(), ""); }

    void openLevel(int level, int guideStep)
    {
        std::string why;
        ASSERT_TRUE(testsupport::openLevel(*harness, level, guideStep, kSeed, why))
            << "level " << level << " never took input; the log:\n"
            << why;
    }

    bool settle() { return settleTurn(*harness); }

    // The loader's threads need real time to decode the sheets.
    bool runUntilReal(const std::function<bool()>& condition, double seconds)
    {
        return harness->runUntilReal(condition, seconds);
    }
};

// One swap made by touching the first piece and then the second.
void swapByTouch(EngineHarness& harness, const MatchSwap& swap)
{
    harness.tap(cellPoint(swap.piecesA->getColumn(), swap.piecesA->getRow()));
    harness.tap(cellPoint(swap.piecesB->getColumn(), swap.piecesB->getRow()));
}

TEST_F(LevelScene, TutorialsOfLevelsOneToFourAcceptOnlyTheirSwap)
{
    const struct
    {
        int level, step;
        CoordinateInt from, to, elsewhere;
    } tutorials[] = {
        {1, 2, {5, 4}, {5, 5}, {7, 5}},
        {2, 3, {0, 1}, {1, 1}, {4, 4}},
        {3, 4, {2, 4}, {2, 5}, {6, 6}},
        {4, 5, {4, 3}, {5, 3}, {1, 7}},
    };
    for (const auto& t : tutorials)
    {
        SCOPED_TRACE(t.level);
        openLevel(t.level, t.step);
        EXPECT_EQ(Play_GuideType, GuideTypeSwap);
        const int moves = GameDirector::getInstance()->getRemainStep();
        // A piece outside the guide's swap cannot be selected or swapped.
        harness->tap(cellPoint(t.elsewhere.column, t.elsewhere.row));
        harness->tap(cellPoint(t.elsewhere.column, t.elsewhere.row - 1));
        harness->step(30);
        EXPECT_EQ(GameDirector::getInstance()->getRemainStep(), moves);
        EXPECT_EQ(CDataSave::getInstance()->getGuideStep(), t.step);
        // The guided swap, made by sliding from one cell onto the other.
        harness->drag(cellPoint(t.from.column, t.from.row), cellPoint(t.to.column, t.to.row));
        EXPECT_EQ(Play_GuideType, GuideTypeNone);
        EXPECT_EQ(CDataSave::getInstance()->getGuideStep(), t.step + 1);
        ASSERT_TRUE(settle()) << "state " << GameDirector::getInstance()->getMatchState();
        if (!waiting())
            continue;
        EXPECT_EQ(GameDirector::getInstance()->getRemainStep(), moves - 1);
        harness->runFor(0.5f);
        if (waiting())
        {
            EXPECT_EQ(boardMismatches(), "");
            EXPECT_EQ(hudMismatches(), "");
        }
    }
}

// A level text the match engine refuses shows no board: the reason goes to the log and the player
// back to the map, whether the level is opened or reached by a replay.
TEST_F(LevelScene, ARefusedLevelLeadsBackToTheMap)
{
    const auto runningName = []
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? scene->getName() : std::string();
    };
    SStageConfig* config = CDataGame::getInstance()->getStageConfig(7);
    const std::string text = config->getdata();
    config->setdata(R"({"colorEnable":[1,1,1],"mission":[1]})");
    for (const bool byReplay : {false, true})
    {
        harness->clearLog();
        if (byReplay)
        {
            config->setdata(text);
            openLevel(7, 8);
            config->setdata(R"({"colorEnable":[1,1,1],"mission":[1]})");
            CSceneGame::getInstance()->replayGame();
        }
        else
        {
            Play_LevelID = 7;
            harness->runScene(GoToGameScene());
        }
        EXPECT_TRUE(runUntilReal([&] { return runningName() == "StageScene"; }, 60)) << byReplay;
        bool logged = false;
        for (const std::string& line : harness->log())
            logged |= line.find("level 7 cannot be played: mission") != std::string::npos;
        EXPECT_TRUE(logged) << byReplay;
    }
    config->setdata(text);
    // The refusal was expected here; it is not a fault of the package.
    harness->clearLog();
}

// The mission boxes under a node, in the order they were made.
void missionBoxes(const engine::Node* node, std::vector<const engine::Node*>& boxes)
{
    const engine::SpriteFrame* box =
        engine::SpriteFrameCache::getInstance()->getFrame("game_levelup_icon_box.png");
    for (const auto& child : node->getChildren())
    {
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            sprite && sprite->getFrame() == box)
            boxes.push_back(sprite);
        missionBoxes(child.get(), boxes);
    }
}

bool showsFrame(const engine::Node* box, const engine::SpriteFrame* frame)
{
    for (const auto& child : box->getChildren())
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            sprite && sprite->getFrame() == frame)
            return true;
    return false;
}

// A chocolate mission has no icon of its own: the heads-up display and the level-start banner show
// the fallback picture in its box, as the dialogs do.
TEST_F(LevelScene, EveryMissionBoxShowsAPicture)
{
    openLevel(23, 8);
    const std::map<int, int>& targets = *GameDirector::getInstance()->getMissionTarget();
    ASSERT_EQ(targets.count(11), 1u);
    std::vector<const engine::SpriteFrame*> icons;
    for (const auto& [type, count] : targets)
    {
        std::string name = ZollyMatchCommon::getMissionIconFileName(type);
        if (name.empty())
            name = ZollyMatchCommon::getMissionIconFileName(1);
        icons.push_back(engine::SpriteFrameCache::getInstance()->getFrame(name));
        ASSERT_NE(icons.back(), nullptr) << name;
    }
    engine::Ref<BeginTarget> banner(BeginTarget::create());
    for (const engine::Node* display :
         {static_cast<const engine::Node*>(uiGameLayer), static_cast<const engine::Node*>(banner.get())})
    {
        std::vector<const engine::Node*> boxes;
        missionBoxes(display, boxes);
        ASSERT_EQ(boxes.size(), icons.size()) << display->getName();
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_TRUE(showsFrame(boxes[i], icons[i])) << display->getName() << " box " << i;
    }
}

// The first child of the level layer of that class, or null.
template <class T>
T* levelChild()
{
    for (const auto& child : CSceneGame::getInstance()->getChildren())
        if (auto* found = dynamic_cast<T*>(child.get()))
            return found;
    return nullptr;
}

// Plays the level to its end by touches: a win must be saved, and a loss offers a continue that
// resumes play with five moves, once.
void playToTheEnd(EngineHarness& harness, int level, bool& sawWin, bool& sawLoss,
                  const std::function<bool()>& settle,
                  const std::function<bool(const std::function<bool()>&, double)>& runUntilReal)
{
    while (waiting())
    {
        MatchSwap* swap = GameDirector::getInstance()->randomSwapOnce();
        ASSERT_NE(swap, nullptr);
        swapByTouch(harness, MatchSwap(swap));
        ASSERT_TRUE(settle());
    }
    ASSERT_TRUE(over());
    harness.runFor(1.0f);
    GameDirector* director = GameDirector::getInstance();
    if (levelChild<AddMoveAd>() == nullptr)
    {
        sawWin = true;
        EXPECT_GT(CDataSave::getInstance()->getStageStar(level), 0) << level;
        EXPECT_TRUE(CDataSave::getInstance()->checkLevelUnlock(level + 1)) << level;
        return;
    }
    sawLoss = true;
    EXPECT_EQ(CDataSave::getInstance()->getStageStar(level), 0) << level;
    Common::NotificationCenter::getInstance()->broadcast("gameReborn");
    EXPECT_TRUE(runUntilReal(waiting, 10)) << level;
    EXPECT_EQ(director->getRemainStep(), 5) << level;
    EXPECT_EQ(levelChild<AddMoveAd>(), nullptr) << level;
    // A second notification adds nothing.
    Common::NotificationCenter::getInstance()->broadcast("gameReborn");
    EXPECT_EQ(director->getRemainStep(), 5) << level;
}

TEST_F(LevelScene, PauseReplayAndTheEndOfALevel)
{
    harness->host().answerValue("org/gridloom/cpp/AppActivity", "canPlayVideo", "()I", 1);
    openLevel(5, 8);
    const int fullMoves = GameDirector::getInstance()->getRemainStep();

    // The back key pauses; the level stands still until the pause ends.
    harness->pressKey(engine::KeyCode::Back);
    harness->step(2);
    ASSERT_NE(levelChild<CLayerPause>(), nullptr);
    CSceneGame::getInstance()->gameCanclePause();
    levelChild<CLayerPause>()->removeFromParent();

    // A replay after a swap starts the level again with all its moves.
    MatchSwap chosen(GameDirector::getInstance()->randomSwapOnce());
    swapByTouch(*harness, chosen);
    ASSERT_TRUE(settle());
    CSceneGame::getInstance()->replayGame();
    ASSERT_TRUE(runUntilReal(waiting, 30));
    EXPECT_EQ(GameDirector::getInstance()->getRemainStep(), fullMoves);
    EXPECT_EQ(boardMismatches(), "");
    EXPECT_EQ(hudMismatches(), "");

    bool sawWin = false, sawLoss = false;
    // Easy levels first, hard ones last: random play wins some and loses some.
    for (const int level : {5, 2, 3, 4, 6, 200, 260, 300, 320})
    {
        if (sawWin && sawLoss)
            break;
        if (level != 5)
            openLevel(level, 8);
        playToTheEnd(
            *harness, level, sawWin, sawLoss, [this] { return settle(); },
            [this](const std::function<bool()>& condition, double seconds)
            { return runUntilReal(condition, seconds); });
    }
    EXPECT_TRUE(sawWin);
    EXPECT_TRUE(sawLoss);
}

// A player may swap while the pieces that just landed still bounce: the swapped pieces must end
// their slide on their new cells all the same.
TEST_F(LevelScene, ASwapDuringALandingBounceEndsOnTheCells)
{
    constexpr int kFramesToTheDip = 4;
    // The slide takes 0.208 s; the engine resolves the swap after 0.22 s.
    constexpr int kFramesOfTheSlide = 13;
    openLevel(5, 8);
    CSceneGame* level = CSceneGame::getInstance();
    const MatchSwap swap(GameDirector::getInstance()->randomSwapOnce());
    std::vector<Pieces*> landing = {swap.piecesA, swap.piecesB};
    level->updateDropPiecesShow(landing);
    harness->step(kFramesToTheDip);
    level->trySwapPieces(swap.piecesA->getColumn(), swap.piecesA->getRow(), swap.piecesB->getColumn(),
                         swap.piecesB->getRow());
    harness->step(kFramesOfTheSlide);
    ASSERT_EQ(GameDirector::getInstance()->getMatchState(), LoopSwapping);
    for (const Pieces* piece : landing)
    {
        const engine::Node* sprite = level->getSpriteByID(piece->getObjUUID());
        ASSERT_NE(sprite, nullptr);
        EXPECT_LT(sprite->getPosition().distance(cellPoint(piece->getColumn(), piece->getRow())), 0.5f)
            << "piece at " << piece->getColumn() << "," << piece->getRow();
    }
    ASSERT_TRUE(settle());
}

// A piece that the engine places again while it still bounces from a landing, as a piece dealt
// above the board does when it falls and lands, ends on its cell.
TEST_F(LevelScene, ALandingDuringABounceEndsOnTheCell)
{
    constexpr int kFramesToTheDip = 4;
    constexpr float kBounceSeconds = 0.5f;
    openLevel(5, 8);
    CSceneGame* level = CSceneGame::getInstance();
    std::vector<Pieces*> landing = {MatchSwap(GameDirector::getInstance()->randomSwapOnce()).piecesA};
    level->updateDropPiecesShow(landing);
    harness->step(kFramesToTheDip);
    level->updateDropPiecesShow(landing);
    harness->runFor(kBounceSeconds);
    const Pieces* piece = landing.front();
    EXPECT_LT(level->getSpriteByID(piece->getObjUUID())
                  ->getPosition()
                  .distance(cellPoint(piece->getColumn(), piece->getRow())),
              0.5f);
}

// The level tests fail on any missing resource; a sound taken out of a copy of the package shows
// that a missing sound is among what they see.
TEST_F(LevelScene, ASoundMissingFromThePackageIsReported)
{
    const std::string selectSound = "chumo.mp3";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string package = files->getDefaultResourceRootPath();
    TempDir scratch;
    std::filesystem::copy(package, scratch.path(), std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(scratch.path() + "music/" + selectSound));
    // Sounds are kept once loaded; this one must be looked for again.
    engine::Audio::getInstance()->unloadEffect(selectSound);
    files->setDefaultResourceRootPath(scratch.path());
    openLevel(5, 8);
    swapByTouch(*harness, MatchSwap(GameDirector::getInstance()->randomSwapOnce()));
    settle();
    const std::string faults = harness->resourceFaults();
    files->setDefaultResourceRootPath(package);
    harness->clearLog();
    EXPECT_NE(faults.find(selectSound), std::string::npos) << faults;
}

} // namespace
