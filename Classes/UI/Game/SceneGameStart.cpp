/*
 * Takes the level scene from the opening banner into play, and through pause, replay and leaving.
 * gameStart sets the playing state and opens a tutorial step if one fits; giftFly hands over
 * stored extra moves and then calls gameStart itself. replayGame takes the display down, loads the
 * level again and shows the banner, leaving the state at not started until gameStart runs. The
 * methods share gameState, the tutorial's cells and layer, and the pause layer.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/BeginTarget.h"
#include "UI/Game/GuideSteps.h"
#include "UI/Game/NewGuideLayer.h"
#include "UI/Game/UIGameLayer.h"

#include "Common/Bridge/QJStatistics.h"
#include "Common/Helper/Split.h"
#include "Common/Update/UpdateCtrl.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/render/Label.h"
#include "Engine/render/Sprite.h"
#include "Engine/scene/Director.h"
#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Dialog/LayerAdsGift.h"
#include "UI/Dialog/LayerPause.h"
#include "UI/Dialog/ReadyLayer.h"

#include <cstdio>

std::vector<std::pair<CoordinateInt, CoordinateInt>> testSeedMoveList;

namespace
{

// All of these are children of the scene: the gift picture passes over dialogs, the banner covers
// both, and the tutorial lies on top.
enum LevelOverlayZOrder
{
    ZDialogs = 4,
    ZGiftMoves = 5,
    ZBanner = 100,
    ZGuide = 200,
};

constexpr const char* kFont = "game_font_whitecoffe.fnt";
constexpr float kGiftGrowSeconds = 0.2f;
constexpr float kGiftHoldSeconds = 0.5f;
constexpr float kGiftFlySeconds = 0.5f;

} // namespace

void CSceneGame::showBeginLayer()
{
    if (BeginTarget* banner = BeginTarget::create())
        addChild(banner, ZBanner);
}

void CSceneGame::gameStart()
{
    Count_RebornTimes = 0;
    // Pause is enabled before openGuideStep, which turns it off again for a swap lesson; in the
    // other order the lesson could be paused.
    setPauseEnabled(true);
    gameState = SceneGamePlaying;
    guideCells.clear();
    onlyFiveNotice = true;
    openGuideStep();
}

// Opens the tutorial step of this level and stored step, if there is one.
void CSceneGame::openGuideStep()
{
    const GuideStep* step = findGuideStep(CDataSave::getInstance()->getGuideStep(), Play_LevelID);
    if (!step)
        return;
    guideCells = step->cells;
    std::vector<engine::Vec2> centres;
    for (const ColumnRowData& cell : guideCells)
        centres.push_back(pointForColumnRow(cell.column, cell.row));
    if (step->guideType == GuideTypeSwap)
        setPauseEnabled(false);
    else
        Play_GuideType = GuideTypeTap;
    guideLayer = NewGuideLayer::create(step->guideType);
    if (!guideLayer)
        return;
    addChild(guideLayer.get(), ZGuide);
    // A swap step must list at least two cells, since the first two centres are passed on as the
    // ends of the swap.
    if (step->guideType == GuideTypeSwap)
        guideLayer->showGuideThreeMatch(centres, centres[0], centres[1], step->textFrame);
    else
        guideLayer->showGuideClick(centres, step->textFrame);
}

void CSceneGame::giftFly()
{
    engine::Sprite* picture = engine::Sprite::createFromFrame("game_popup_new_moves.png");
    if (!picture)
    {
        // Without its picture the flight is skipped, not the moves.
        GameDirector::getInstance()->increaseStep(CDataSave::getInstance()->getAddStep());
        if (uiGameLayer)
            uiGameLayer->updateRemainStep();
        CDataSave::getInstance()->setAddStep(0);
        gameStart();
        return;
    }
    picture->setPosition(VisibleRect::center());
    addChild(picture, ZGiftMoves);
    char text[32];
    std::snprintf(text, sizeof text, "x%d", CDataSave::getInstance()->getAddStep());
    if (engine::Label* label = engine::Label::createWithBitmapFont(kFont, text))
    {
        label->setScale(0.5f);
        label->setPosition(0.63f * label->getContentSize().width, 0.05f * label->getContentSize().height);
        picture->addChild(label);
    }
    // The label's place comes in world coordinates, while the picture is a child of this scene, so
    // it has to be converted. Without the display the target is the picture's own place and it
    // stays where it is.
    const engine::Vec2 target =
        uiGameLayer ? convertToNodeSpace(uiGameLayer->getPositonWitStepLabel()) : picture->getPosition();
    // The picture starts at size zero and grows for 0.2 s, holds for 0.5 s and flies for 0.5 s, so
    // the moves are credited after 1.2 s.
    picture->setScale(0);
    picture->runAction(engine::Sequence::create({
        engine::Eased::create(engine::ScaleTo::create(kGiftGrowSeconds, 1.0f), engine::Easing::BackOut),
        engine::Delay::create(kGiftHoldSeconds),
        engine::Eased::create(engine::MoveTo::create(kGiftFlySeconds, target), engine::Easing::SineOut),
        engine::Call::create(
            [this, picture]
            {
                // The stored count is read before it is cleared: with 5 stored, the director is
                // given 5 and the store drops to 0, so the same gift is not paid twice. The
                // picture is removed last, as this lambda runs inside that picture's own action.
                GameDirector::getInstance()->increaseStep(CDataSave::getInstance()->getAddStep());
                if (uiGameLayer)
                    uiGameLayer->updateRemainStep();
                CDataSave::getInstance()->setAddStep(0);
                gameStart();
                picture->removeFromParent();
            }),
    }));
}

void CSceneGame::replayGame()
{
    // The old display goes first, then the level is loaded, and the new display is built after
    // that. If loading fails, the display, the statistics call and the banner are skipped and
    // leaveRefusedLevel takes over.
    unloadGameDisplay();
    // Nothing of the last attempt's input survives: no selection, hint, tutorial or pause.
    selectedColumn = selectedRow = -1;
    tipSwap = nullptr;
    // Resetting the pointer alone would not take the layer out of the scene's children, so it is
    // removed from its parent first.
    if (guideLayer)
        guideLayer->removeFromParent();
    guideLayer.reset();
    pauseLayer = nullptr;
    bonusStartStep = 0;
    continueOffersOpen = 0;
    continueOffer.reset();
    if (!loadCurrentLevel())
    {
        leaveRefusedLevel();
        return;
    }
    loadGameDisplay();
    gameState = SceneGameNotStarted;
    playTime = 0;
    idleTime = 0;
    QJStatistics::StartLevel(Play_LevelID, Common::UpdateCtrl::getInstance()->getLastVersionCode());
    showBeginLayer();
}

void CSceneGame::gameIntoPause()
{
    // Pausing is refused during a tutorial and outside play, so a second press while paused opens
    // no second dialog.
    if (Play_GuideType != GuideTypeNone || gameState != SceneGamePlaying)
        return;
    pauseLayer = CLayerPause::create();
    if (!pauseLayer)
        return;
    // The state changes once the dialog exists; otherwise the level would stand paused with
    // nothing on screen to resume it.
    gameState = SceneGamePaused;
    addChild(pauseLayer, ZDialogs);
}

void CSceneGame::gameCanclePause()
{
    // Forgets the dialog and resumes play; the layer is not taken out of the scene here.
    pauseLayer = nullptr;
    gameState = SceneGamePlaying;
}

void CSceneGame::jumpToStageLevelSelect()
{
    engine::Director::getInstance()->replaceScene(GoToMapScene());
}

void CSceneGame::showGiftLayer()
{
    if (LayerAdsGift* gift = LayerAdsGift::create())
        addChild(gift, ZDialogs);
}

void CSceneGame::showReadyLayer()
{
    if (ReadyLayer* ready = ReadyLayer::create())
        addChild(ready, ZDialogs);
}

void CSceneGame::loadTestSeedMove()
{
    static constexpr const char* kMoves =
        "6,6,5,6;7,5,6,5;5,5,4,5;3,7,3,6;2,8,2,7;5,7,4,7;7,6,6,6;4,7,4,6;4,7,4,6;"
        "2,7,2,6;4,5,3,5;6,5,6,4;4,7,3,7;7,3,7,2;1,4,1,3;4,6,4,5;";
    // Clearing first keeps a repeated call from appending the same moves again.
    testSeedMoveList.clear();
    std::vector<std::string> moves;
    qj::split(kMoves, moves, ";");
    for (const std::string& move : moves)
    {
        // Each entry holds two coordinate pairs: "6,6,5,6" becomes (6,6) and (5,6). An empty
        // entry, such as a trailing semicolon may give, and one without four numbers are skipped.
        int a = 0, b = 0, c = 0, d = 0;
        if (!move.empty() && std::sscanf(move.c_str(), "%d,%d,%d,%d", &a, &b, &c, &d) == 4)
            testSeedMoveList.emplace_back(CoordinateInt(a, b), CoordinateInt(c, d));
    }
}
