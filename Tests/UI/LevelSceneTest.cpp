// Levels played on the real scene through the engine harness, by touches alone: the tutorial of
// level 1, and a bot that plays levels and checks, whenever the board waits for input, that the
// screen shows exactly what the match engine holds.
#include "UI/Game/ItemLook.h"
#include "UI/Game/PiecesLook.h"
#include "UI/Game/PiecesSprite.h"
#include "UI/Game/SceneGame.h"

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
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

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

    // Steps frames until the condition holds, also giving the loader's threads real time to decode
    // the sheets; false after that many real seconds.
    bool runUntilReal(const std::function<bool()>& condition, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (condition())
                return true;
            harness->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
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

TEST_F(LevelScene, LevelOneTutorialAcceptsOnlyItsSwap)
{
    openLevel(1, 2);
    EXPECT_EQ(Play_GuideType, GuideTypeSwap);
    const int moves = GameDirector::getInstance()->getRemainStep();
    // A piece outside the guide's swap cannot be selected or swapped.
    harness->tap(cellPoint(7, 5));
    harness->tap(cellPoint(7, 4));
    harness->step(30);
    EXPECT_EQ(GameDirector::getInstance()->getRemainStep(), moves);
    EXPECT_EQ(CDataSave::getInstance()->getGuideStep(), 2);
    // The guided swap, made by sliding from one cell onto the other.
    harness->drag(cellPoint(5, 4), cellPoint(5, 5));
    EXPECT_EQ(Play_GuideType, GuideTypeNone);
    EXPECT_EQ(CDataSave::getInstance()->getGuideStep(), 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(GameDirector::getInstance()->getRemainStep(), moves - 1);
    harness->runFor(0.5f);
    ASSERT_TRUE(waiting());
    EXPECT_EQ(boardMismatches(), "");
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

} // namespace
