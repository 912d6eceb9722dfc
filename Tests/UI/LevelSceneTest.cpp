// Levels played on the real scene through the engine harness, by touches alone: the tutorial of
// level 1, and a bot that plays levels and checks, whenever the board waits for input, that the
// screen shows exactly what the match engine holds.
#include "UI/Game/BeginTarget.h"
#include "UI/Game/ItemLook.h"
#include "UI/Game/PiecesLook.h"
#include "UI/Game/PiecesSprite.h"
#include "UI/Game/SceneGame.h"
#include "UI/Game/UIGameLayer.h"

#include "Common/Notification/NotificationCenter.h"
#include "Common/Update/UpdateCtrl.h"
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/scene/Director.h"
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

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>

using testsupport::EngineHarness;

namespace
{

constexpr int kWaitingForInput = 1;

const char* const kSearchPaths[] = {
    "autores", "autores/single", "autores/singlepot", "autores/json", "music", "fonts", "data", "spine",
    "effect",  "Grid",           "autospine",
};

// The start-up the application makes before its first scene, once per test program.
void startGameOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    for (const char* path : kSearchPaths)
        engine::FileUtils::getInstance()->addSearchPath(path);
    Common::SceneFactory::GetInstance()->SetCustomFactory([](const std::string& name)
                                                          { return mySceneFactory(name); });
    Common::UpdateCtrl::getInstance()->loadLocal();
    CDataGame::getInstance()->loadData();
    CDataSave::getInstance()->loadData();
    CUIEdit::loadEditableGroupsDate();
    CUIEdit::enableUIEdit(false);
}

engine::Vec2 cellPoint(int column, int row)
{
    const MatchVec2 p = GameDirector::getInstance()->pointForColumnRow(column, row);
    return {p.x, p.y};
}

bool waiting()
{
    return CSceneGame::getInstance() && GameDirector::getInstance()->getMatchState() == kWaitingForInput;
}

bool over()
{
    const int state = GameDirector::getInstance()->getMatchState();
    return !CSceneGame::getInstance() || state == LoopGameOver || state == LoopOver;
}

class LevelScene : public ::testing::Test
{
protected:
    // One engine for the whole program: the resource loader loads the common sheets once per process.
    static void SetUpTestSuite()
    {
        EngineHarness::Options options;
        options.draw = false;
        harness = std::make_unique<EngineHarness>(options);
        startGameOnce();
    }

    static void TearDownTestSuite() { harness.reset(); }

    void SetUp() override { harness->clearLog(); }

    // Opens the level through the loading scene and waits until its first turn takes input.
    void openLevel(int level, int guideStep)
    {
        Play_LevelID = level;
        CDataSave::getInstance()->setGuideStep(guideStep);
        harness->runScene(GoToGameScene());
        const bool started = runUntilReal(waiting, 60);
        std::string log;
        for (const std::string& line : harness->log())
            log += line + "\n";
        ASSERT_TRUE(started) << "level " << level << " never took input; the log:\n" << log;
    }

    // Waits until the board takes input again after a swap, or the level is over.
    bool settle()
    {
        return harness->runUntil([] { return waiting() || over(); }, 30);
    }

    // The loader's threads need real time to decode the sheets.
    bool runUntilReal(const std::function<bool()>& condition, double seconds)
    {
        return harness->runUntilReal(condition, seconds);
    }

    static std::unique_ptr<EngineHarness> harness;
};

std::unique_ptr<EngineHarness> LevelScene::harness;

// Log lines that report a missing or damaged frame, picture, file or sound.
std::string resourceFaults(const std::vector<std::string>& log)
{
    std::string faults;
    for (const std::string& line : log)
        for (const char* sign :
             {"missing", "no picture", "no sprite frame", "not found", "cannot", "error:", "failed"})
            if (line.find(sign) != std::string::npos)
            {
                faults += line + "\n";
                break;
            }
    return faults;
}

// Every piece has its own sprite on its cell showing its picture, and so has every item with a
// picture; the board layers hold no other piece sprite.
std::string boardMismatches()
{
    CSceneGame* level = CSceneGame::getInstance();
    GameDirector* director = GameDirector::getInstance();
    std::ostringstream faults;
    std::set<const engine::Node*> expected;
    for (int c = 0; c < TotalNumColumns; ++c)
        for (int r = 0; r < TotalNumRows; ++r)
        {
            const engine::Vec2 centre = cellPoint(c, r);
            if (Pieces* piece = director->piecesAtColumnRow(c, r))
            {
                auto* sprite = dynamic_cast<PiecesSprite*>(level->getSpriteByID(piece->getObjUUID()));
                if (!sprite || !sprite->getParent())
                {
                    faults << "no sprite for the piece at " << c << "," << r << "\n";
                    continue;
                }
                expected.insert(sprite);
                if (sprite->getPosition().distance(centre) > 0.5f)
                    faults << "piece sprite off its cell at " << c << "," << r << "\n";
                const std::string picture =
                    PiecesLook::pictureName(piece->getPiecesType(), piece->getEffectType());
                if (sprite->getFrame() != engine::SpriteFrameCache::getInstance()->getFrame(picture))
                    faults << "piece at " << c << "," << r << " does not show " << picture << "\n";
            }
            if (MatchItem* stack = director->itemsAtColumnRow(c, r))
                for (ItemBase* item : stack->getItems())
                {
                    const std::string picture = ItemLook::pictureName(item);
                    if (picture.empty() || item->getItemType() == ItemTypeTransmit ||
                        item->getItemType() == ItemTypeBearBottomIce)
                        continue;
                    auto* sprite = dynamic_cast<engine::Sprite*>(level->getSpriteByID(item->getObjUUID()));
                    if (!sprite || !sprite->getParent())
                        faults << "no sprite for item type " << item->getItemType() << " at " << c << "," << r
                               << "\n";
                    else if (sprite->getFrame() != engine::SpriteFrameCache::getInstance()->getFrame(picture))
                        faults << "item at " << c << "," << r << " does not show " << picture << "\n";
                }
        }
    // Stray piece sprites: any piece sprite under the level layer that no piece owns.
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* node)
    {
        for (const auto& child : node->getChildren())
        {
            if (dynamic_cast<const PiecesSprite*>(child.get()) && !expected.count(child.get()))
                faults << "stray piece sprite at " << child->getPositionX() << "," << child->getPositionY()
                       << "\n";
            walk(child.get());
        }
    };
    walk(level);
    return faults.str();
}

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
        }
    }
    EXPECT_EQ(resourceFaults(harness->log()), "");
}

TEST_F(LevelScene, BotPlaysLevelsAndTheScreenFollowsTheEngine)
{
    for (const int levelNumber : {5, 12, 30})
    {
        openLevel(levelNumber, 8);
        EXPECT_EQ(boardMismatches(), "") << "level " << levelNumber << " at start";
        for (int move = 0; move < 12 && waiting(); ++move)
        {
            MatchSwap* swap = GameDirector::getInstance()->randomSwapOnce();
            ASSERT_NE(swap, nullptr);
            const MatchSwap chosen(swap);
            swapByTouch(*harness, chosen);
            ASSERT_TRUE(settle()) << "level " << levelNumber << " move " << move;
            if (!waiting())
                break;
            // Let the last animations of the turn end before comparing.
            harness->runFor(0.5f);
            if (waiting())
            {
                EXPECT_EQ(boardMismatches(), "") << "level " << levelNumber << " after move " << move;
            }
        }
    }
    EXPECT_EQ(resourceFaults(harness->log()), "");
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
}

// The mission boxes under a node, in the order they were made.
void missionBoxes(const engine::Node* node, std::vector<const engine::Node*>& boxes)
{
    const engine::SpriteFrame* box = engine::SpriteFrameCache::getInstance()->getFrame("game_levelup_icon_box.png");
    for (const auto& child : node->getChildren())
    {
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()); sprite && sprite->getFrame() == box)
            boxes.push_back(sprite);
        missionBoxes(child.get(), boxes);
    }
}

bool showsFrame(const engine::Node* box, const engine::SpriteFrame* frame)
{
    for (const auto& child : box->getChildren())
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()); sprite && sprite->getFrame() == frame)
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
    for (const engine::Node* display : {static_cast<const engine::Node*>(uiGameLayer),
                                        static_cast<const engine::Node*>(banner.get())})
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
    EXPECT_EQ(resourceFaults(harness->log()), "");
}

} // namespace
