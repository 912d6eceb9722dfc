// Levels played on the real scene through the engine harness, by touches alone: the tutorials of
// levels 1 to 4; a pause, a replay, a win, a loss and a continue, all through the dialogs.
#include "UI/Game/BeginTarget.h"
#include "UI/Game/ItemLook.h"
#include "UI/Game/PiecesLook.h"
#include "UI/Game/PiecesSprite.h"
#include "UI/Game/SceneGame.h"
#include "UI/Game/UIGameLayer.h"

#include "Common/Notification/NotificationCenter.h"
#include "Common/Update/UpdateCtrl.h"
#include "DevelopmentKit/Sound/VoiceControl.h"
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
#include "Match/message/MatchMessages.h"
#include "Match/model/MatchChain.h"
#include "SceneFactory.h"
#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Dialog/AddMoveAd.h"
#include "UI/Dialog/GameLoseLayer.h"
#include "UI/Dialog/LayerPause.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Game/UIGameLayer.h"
#include "ZollyMatchCommon.h"
#include "support/EngineHarness.h"
#include "support/GameDriver.h"
#include "support/LevelScreen.h"
#include "support/SwapChoice.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

using namespace testsupport;

namespace
{

constexpr unsigned long long kSeed = 1;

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
        if (!levelWaitsForInput())
            continue;
        EXPECT_EQ(GameDirector::getInstance()->getRemainStep(), moves - 1);
        harness->runFor(0.5f);
        if (levelWaitsForInput())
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

// Whether a sprite under the node shows the frame.
bool showsFrameBelow(const engine::Node* node, const engine::SpriteFrame* frame)
{
    for (const auto& child : node->getChildren())
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            (sprite && sprite->getFrame() == frame) || showsFrameBelow(child.get(), frame))
            return true;
    return false;
}

// Every mission box of the heads-up display and the level-start banner shows its mission's icon; the
// chocolate mission, without an icon name of its own, shows the chocolate goal.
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
            name = "target_icon_chocolate.png";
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

// Level 11 with its collectibles made those of mission type 8 (piece type 9), restored on leaving.
class CollectMissionEight
{
public:
    explicit CollectMissionEight(int level)
        : m_config(CDataGame::getInstance()->getStageConfig(level)), m_text(m_config->getdata()),
          m_targets(m_config->missionTarget)
    {
        rapidjson::Document doc;
        doc.Parse(m_text.c_str());
        doc["mission"][0].SetInt(8);
        for (auto& row : doc["color"].GetArray())
            for (auto& piece : row.GetArray())
                if (piece.GetInt() == PiecesCollectA)
                    piece.SetInt(PiecesCollectB);
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        doc.Accept(writer);
        m_config->setdata(text.GetString());
        m_config->missionTarget = {{8, doc["mission"][1].GetInt()}};
    }
    ~CollectMissionEight()
    {
        m_config->setdata(m_text);
        m_config->missionTarget = m_targets;
    }
    CollectMissionEight(const CollectMissionEight&) = delete;
    CollectMissionEight& operator=(const CollectMissionEight&) = delete;

private:
    SStageConfig* m_config;
    std::string m_text;
    std::map<int, int> m_targets;
};

// Neither mission type 8 nor 11 has an icon name of its own. Type 11 asks for chocolate (level 21);
// type 8 asks for the collectible of piece type 9, which the board draws as the collectible cake. The
// heads-up display, the banner, the level-start dialog and the level-failed dialog show each one's
// picture, never the other's nor a fruit.
TEST_F(LevelScene, MissionsWithoutAnIconNameShowTheirOwnPictureEverywhere)
{
    ASSERT_EQ(PiecesLook::pictureName(PiecesCollectB, EffectNone),
              PiecesLook::pictureName(PiecesCollectA, EffectNone))
        << "the board no longer draws both collectibles alike";
    const struct
    {
        int level, mission;
        const char *shown, *other;
    } cases[] = {{21, 11, "target_icon_chocolate.png", "target_icon_cake.png"},
                 {11, 8, "target_icon_cake.png", "target_icon_chocolate.png"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        std::optional<CollectMissionEight> eight;
        if (c.mission == 8)
            eight.emplace(c.level);
        CDataSave::getInstance()->setSelectLevel(c.level);
        openLevel(c.level, 8);
        ASSERT_EQ(GameDirector::getInstance()->getMissionTarget()->count(c.mission), 1u);
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        const engine::SpriteFrame* shown = frames->getFrame(c.shown);
        const engine::SpriteFrame* other = frames->getFrame(c.other);
        const engine::SpriteFrame* strawberry = frames->getFrame("target_icon_strawberry.png");
        ASSERT_NE(shown, nullptr) << "the package has no " << c.shown;
        ASSERT_NE(other, nullptr) << "the package has no " << c.other;
        ASSERT_NE(strawberry, nullptr);
        engine::Ref<engine::Node> banner(BeginTarget::create());
        engine::Ref<engine::Node> ready(ReadyLayer::create());
        engine::Ref<engine::Node> failed(GameLoseLayer::create(c.level, 0));
        const std::pair<const char*, const engine::Node*> displays[] = {
            {"heads-up display", uiGameLayer},
            {"banner", banner.get()},
            {"level-start dialog", ready.get()},
            {"level-failed dialog", failed.get()}};
        for (const auto& [what, node] : displays)
        {
            ASSERT_NE(node, nullptr) << what;
            EXPECT_TRUE(showsFrameBelow(node, shown)) << what;
            EXPECT_FALSE(showsFrameBelow(node, other)) << what;
            EXPECT_FALSE(showsFrameBelow(node, strawberry)) << what;
        }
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

void tapOn(EngineHarness& harness, const engine::Node* node)
{
    harness.tap(testsupport::screenPosition(node));
}

// Swaps by touch, chosen for the aim, until the level ends.
void playUntilOver(EngineHarness& harness, testsupport::Aim aim, const std::function<bool()>& settle)
{
    while (levelWaitsForInput())
    {
        const MatchSwap* swap = testsupport::chooseSwap(aim);
        ASSERT_NE(swap, nullptr);
        swapByTouch(harness, MatchSwap(swap));
        ASSERT_TRUE(settle());
    }
    ASSERT_TRUE(levelOver());
}

constexpr int kContinueMoves = 5;
constexpr float kDialogSeconds = 1.5f;

TEST_F(LevelScene, PauseReplayAndTheEndOfALevel)
{
    harness->host().answerValue("org/gridloom/cpp/AppActivity", "canPlayVideo", "()I", 1);
    openLevel(5, 8);
    const int fullMoves = GameDirector::getInstance()->getRemainStep();

    // The pause button pauses; the dialog's continue button resumes.
    ASSERT_TRUE(uiGameLayer);
    tapOn(*harness, uiGameLayer->getPauseBtn());
    harness->runFor(kDialogSeconds);
    ASSERT_NE(levelChild<CLayerPause>(), nullptr);
    tapOn(*harness, testsupport::findNode("continue_btn"));
    harness->runFor(kDialogSeconds);
    EXPECT_EQ(levelChild<CLayerPause>(), nullptr);
    ASSERT_TRUE(levelWaitsForInput());

    // A replay from the pause dialog after a swap starts the level again with all its moves.
    swapByTouch(*harness, MatchSwap(testsupport::chooseSwap(testsupport::Aim::Win)));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(levelWaitsForInput());
    EXPECT_EQ(GameDirector::getInstance()->getRemainStep(), fullMoves - 1);
    tapOn(*harness, uiGameLayer->getPauseBtn());
    harness->runFor(kDialogSeconds);
    ASSERT_TRUE(testsupport::findNode("retry_btn"));
    tapOn(*harness, testsupport::findNode("retry_btn"));
    ASSERT_TRUE(runUntilReal(
        [fullMoves]
        { return levelWaitsForInput() && GameDirector::getInstance()->getRemainStep() == fullMoves; },
        30));
    EXPECT_EQ(levelChild<CLayerPause>(), nullptr);
    EXPECT_EQ(boardMismatches(), "");
    EXPECT_EQ(hudMismatches(), "");

    // A win is saved and unlocks the next level.
    playUntilOver(*harness, testsupport::Aim::Win, [this] { return settle(); });
    harness->runFor(1.0f);
    ASSERT_EQ(levelChild<AddMoveAd>(), nullptr) << "level 5 was lost";
    EXPECT_GT(CDataSave::getInstance()->getStageStar(5), 0);
    EXPECT_TRUE(CDataSave::getInstance()->checkLevelUnlock(6));

    // A loss offers a continue; tapping it resumes play with five moves, once.
    constexpr int kHardLevel = 300;
    openLevel(kHardLevel, 8);
    playUntilOver(*harness, testsupport::Aim::Lose, [this] { return settle(); });
    harness->runFor(1.0f);
    AddMoveAd* offer = levelChild<AddMoveAd>();
    ASSERT_NE(offer, nullptr) << "level " << kHardLevel << " was won";
    EXPECT_EQ(CDataSave::getInstance()->getStageStar(kHardLevel), 0);
    tapOn(*harness, offer->getStartButton());
    EXPECT_TRUE(runUntilReal(levelWaitsForInput, 10));
    EXPECT_EQ(GameDirector::getInstance()->getRemainStep(), kContinueMoves);
    EXPECT_EQ(levelChild<AddMoveAd>(), nullptr);
    // A late notification adds nothing.
    Common::NotificationCenter::getInstance()->broadcast("gameReborn");
    EXPECT_EQ(GameDirector::getInstance()->getRemainStep(), kContinueMoves);

    // The second loss of the attempt goes to the level-failed dialog.
    playUntilOver(*harness, testsupport::Aim::Lose, [this] { return settle(); });
    EXPECT_TRUE(harness->runUntil([] { return testsupport::findNode("LoseLayer") != nullptr; }, 5));
    EXPECT_EQ(levelChild<AddMoveAd>(), nullptr);
    EXPECT_EQ(harness->resourceFaults(), "");
}

} // namespace

// The first `count` pieces of a row, from the left, that have a sprite on the board.
static std::vector<Pieces*> piecesOnScreen(int row, size_t count)
{
    std::vector<Pieces*> pieces;
    for (int column = 0; column < 9 && pieces.size() < count; ++column)
        if (Pieces* piece = GameDirector::getInstance()->piecesAtColumnRow(column, row);
            piece && CSceneGame::getInstance()->getSpriteByID(piece->getObjUUID()))
            pieces.push_back(piece);
    return pieces;
}

// The colour blast's beams need the colour piece's sprite; the turned pieces' new pictures do not.
TEST_F(LevelScene, AColourSwapRedrawsTheTurnedPiecesAlsoWhenTheColourPieceHasNoSprite)
{
    openLevel(5, 8);
    CSceneGame* level = CSceneGame::getInstance();
    const std::vector<Pieces*> pieces = piecesOnScreen(4, 3);
    ASSERT_EQ(pieces.size(), 3u);
    Pieces* colour = pieces[0];
    level->removeSpriteFromList(level->getSpriteByID(colour->getObjUUID()));
    MsgEffectSwapMatch msg(10, colour, nullptr);
    for (Pieces* turned : {pieces[1], pieces[2]})
    {
        turned->changePiecesEffect(EffectBomb);
        msg.changedPiecesList.push_back(turned);
    }
    level->handleEffectPiecesSwapMatch(&msg);
    for (Pieces* turned : msg.changedPiecesList)
    {
        auto* sprite = static_cast<PiecesSprite*>(level->getSpriteByID(turned->getObjUUID()));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getEffectType(), EffectBomb);
    }
}

// The older chain display: the target shows its new picture at once and the rest vanish in place.
TEST_F(LevelScene, TheChainDisplayWithoutCombiningRedrawsTheTargetAndLetsTheRestVanish)
{
    openLevel(5, 8);
    CSceneGame* level = CSceneGame::getInstance();
    MatchChain chain;
    for (Pieces* piece : piecesOnScreen(4, 3))
        chain.addPieces(piece);
    ASSERT_EQ(chain.getPiecesList().size(), 3u);
    Pieces* target = chain.getPiecesList()[1];
    target->changePiecesEffect(EffectRowLine);
    chain.setCombineEffectPieces(target);
    chain.getPiecesList()[0]->setMatchState(MatchStateMatching);
    chain.getPiecesList()[2]->setMatchState(MatchStateMatching);
    const engine::Vec2 targetAt = level->getSpriteByID(target->getObjUUID())->getPosition();
    level->handleNormalMatchShow(&chain);
    auto* sprite = static_cast<PiecesSprite*>(level->getSpriteByID(target->getObjUUID()));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getEffectType(), EffectRowLine); // before any frame
    harness->runFor(0.6f);
    EXPECT_EQ(level->getSpriteByID(chain.getPiecesList()[0]->getObjUUID()), nullptr);
    EXPECT_EQ(level->getSpriteByID(chain.getPiecesList()[2]->getObjUUID()), nullptr);
    EXPECT_EQ(level->getSpriteByID(target->getObjUUID()), sprite); // no flight, no pop
    EXPECT_EQ(sprite->getPosition(), targetAt);
}

// Two neighbouring pieces on screen whose swap the engine refuses.
static MatchSwap refusedPair()
{
    GameDirector* director = GameDirector::getInstance();
    CSceneGame* level = CSceneGame::getInstance();
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column + 1 < 9; ++column)
        {
            Pieces* a = director->piecesAtColumnRow(column, row);
            Pieces* b = director->piecesAtColumnRow(column + 1, row);
            if (a && b && a->isNormalTypePieces() && b->isNormalTypePieces() &&
                a->getPiecesType() != b->getPiecesType() && level->getSpriteByID(a->getObjUUID()) &&
                level->getSpriteByID(b->getObjUUID()) &&
                !director->fixedMatchSwap(column, row, column + 1, row))
                return MatchSwap(a, b);
        }
    return {};
}

// A refused swap started while its pieces still bounce from landing brings both home exactly.
TEST_F(LevelScene, ARefusedSwapDuringALandingBounceEndsOnTheCells)
{
    openLevel(5, 8);
    CSceneGame* level = CSceneGame::getInstance();
    for (int framesIntoBounce : {0, 2, 4, 6, 8})
    {
        ASSERT_TRUE(levelWaitsForInput());
        const MatchSwap swap = refusedPair();
        ASSERT_NE(swap.piecesA, nullptr);
        std::vector<Pieces*> landed{swap.piecesA, swap.piecesB};
        level->updateDropPiecesShow(landed);
        harness->step(framesIntoBounce);
        swapByTouch(*harness, swap);
        ASSERT_TRUE(settle());
        harness->runFor(1.0f);
        for (Pieces* piece : landed)
        {
            const engine::Node* sprite = level->getSpriteByID(piece->getObjUUID());
            ASSERT_NE(sprite, nullptr);
            const engine::Vec2 cell = cellPoint(piece->getColumn(), piece->getRow());
            EXPECT_LT(sprite->getPosition().distance(cell), 1e-3f)
                << framesIntoBounce << " frames into the bounce: drawn at " << sprite->getPositionX() << ","
                << sprite->getPositionY() << ", its cell is at " << cell.x << "," << cell.y;
        }
        EXPECT_EQ(boardMismatches(), "") << framesIntoBounce << " frames into the bounce";
    }
}

// A hatch whose egg has no sprite still shows the turned pieces in their new colour.
TEST_F(LevelScene, AHatchRecoloursTheTurnedPiecesAlsoWhenTheEggHasNoSprite)
{
    openLevel(5, 8);
    CSceneGame* level = CSceneGame::getInstance();
    std::vector<Pieces*> turned = piecesOnScreen(4, 2);
    ASSERT_EQ(turned.size(), 2u);
    ItemEgg egg(turned[0]->getColumn(), 3, 1); // on no cell's stack, so it has no sprite
    ASSERT_EQ(level->getSpriteByID(egg.getObjUUID()), nullptr);
    for (Pieces* piece : turned)
        piece->setPiecesType(piece->getPiecesType() == 2 ? 3 : 2);
    level->handleEggBroodShow(&egg, turned);
    harness->runFor(1.0f);
    for (Pieces* piece : turned)
    {
        auto* sprite = static_cast<PiecesSprite*>(level->getSpriteByID(piece->getObjUUID()));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getPiecesType(), piece->getPiecesType());
        EXPECT_EQ(sprite->getFrame(),
                  engine::SpriteFrameCache::getInstance()->getFrame(sprite->getPiecesPictureName()));
    }
}

// The idle hint sounds only when it can show its two pieces. Each effect the mixer starts takes the
// next handle, so two probes tell how many played between them.
TEST_F(LevelScene, TheIdleHintSoundsOnlyWhenItShowsItsPieces)
{
    openLevel(5, 8);
    engine::Audio* audio = engine::Audio::getInstance();
    const std::string probe = VoiceControl::effectFile(Sound::Button);
    if (audio->playEffect(probe) == engine::Audio::kNoSound)
        GTEST_SKIP() << "no sound device";
    const auto soundsOverAHint = [&]
    {
        const int before = audio->playEffect(probe);
        harness->runFor(9.0f); // one hint comes after 8 s without input
        return audio->playEffect(probe) - before - 1;
    };
    EXPECT_EQ(soundsOverAHint(), 1) << "the hint shown on screen sounds";

    CSceneGame* level = CSceneGame::getInstance();
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 9; ++row)
            if (Pieces* piece = GameDirector::getInstance()->piecesAtColumnRow(column, row))
                if (engine::Node* sprite = level->getSpriteByID(piece->getObjUUID()))
                    level->removeSpriteFromList(sprite);
    EXPECT_EQ(soundsOverAHint(), 0) << "a hint that cannot be shown is silent";
}
