/*
 * Takes a level from its last move to the result dialog, or back into play. handleGameOver stores
 * the result, reports and saves it, and after a short delay decideAfterGameOver picks the rating
 * prompt, the win dialog, an offer to continue or the lose dialog. An accepted offer comes back
 * through reborn, which works only while continueOffersOpen is above zero. Once
 * runResultTransition starts, that count is cleared and the result stands.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/LevelResult.h"
#include "UI/Game/UIGameLayer.h"

#include "Common/Bridge/ADCall.h"
#include "Common/Bridge/QJStatistics.h"
#include "Common/Update/UpdateCtrl.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/action/Actions.h"
#include "Engine/base/Log.h"
#include "Engine/io/UserDefault.h"
#include "Engine/render/Sprite.h"
#include "Engine/scene/Director.h"
#include "GameData/DataGame.h"
#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "ScreenState.h"
#include "UI/Dialog/AddMoveAd.h"
#include "UI/Dialog/GameLoseLayer.h"
#include "UI/Dialog/GameWinLayer.h"
#include "UI/Dialog/LayerRate.h"
#include "UI/Map/SceneStage.h"

namespace
{

constexpr float kDecisionDelay = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr int kBlackoutZOrder = 900;
constexpr int kResultDialogZOrder = 10;
constexpr int kRatePromptZOrder = 4;
constexpr int kContinueOfferZOrder = 200;

int version()
{
    return Common::UpdateCtrl::getInstance()->getLastVersionCode();
}

} // namespace

void CSceneGame::handleGameOver(bool win, int stars, int score)
{
    // Set at once, since reborn accepts only this state and the decision itself comes later.
    gameState = SceneGameOver;
    targetCompleteStatistics(win);
    setPauseEnabled(false);
    // The result is kept in a member because the dialogs are built later, after the delay and the
    // fade.
    gameOverData.win = win;
    gameOverData.stars = stars;
    gameOverData.score = score;
    bool firstClear = false;
    const int level = Play_LevelID;
    if (win)
    {
        QJStatistics::VictoryLevel(level, version());
        QJStatistics::LevelStar(level, stars, version());
        QJStatistics::VictoryTime(level, static_cast<double>(playTime), version());
        CDataSave* save = CDataSave::getInstance();
        // Must be read before updateStageData receives the new stars; afterwards a first win could
        // no longer be told from a repeated one.
        firstClear = save->getStageStar(level) == 0;
        if (save->updateStageData(level, score, stars))
        {
            CSceneStage::NeedPlayLevelUnlock = true;
            DefaultShow_LevelID = save->getCurrentMaxUnlockLevel();
        }
    }
    else
    {
        QJStatistics::DefeatLevel(level, version());
        QJStatistics::DefeatTime(level, static_cast<double>(playTime), version());
    }
    // An empty sprite carries the delay as a child of the scene and removes itself once the
    // decision is made.
    engine::Sprite* timer = engine::Sprite::create();
    addChild(timer);
    timer->runAction(engine::Sequence::create({
        engine::Delay::create(kDecisionDelay),
        engine::Call::create(
            [this, timer, firstClear]
            {
                decideAfterGameOver(firstClear);
                timer->removeFromParent();
            }),
    }));
}

void CSceneGame::decideAfterGameOver(bool firstClear)
{
    if (gameOverData.win)
    {
        // Counts wins since the rating prompt last appeared; showing the prompt sets it back to
        // zero.
        ++ControlRateAppear;
        const bool hadRate = engine::UserDefault::getInstance()->getBoolForKey("HadRate", false);
        if (LevelResult::showRatePrompt(ControlRateAppear, hadRate, Play_LevelID, firstClear))
            if (LayerRate* rate = LayerRate::create())
            {
                ControlRateAppear = 0;
                addChild(rate, kRatePromptZOrder);
                // The prompt takes the place of the win dialog here, so showWinLayer is not called
                // on this path. If the prompt cannot be created, the win dialog follows as usual.
                return;
            }
        showWinLayer();
        return;
    }
    if (LevelResult::offerContinue(GameDirector::getInstance()->checkHaveRebornCondition(),
                                   ADCall::canPlayVideo(), Count_RebornTimes))
        if (AddMoveAd* offer = AddMoveAd::create())
        {
            ++Count_RebornTimes;
            // Each offer shown allows one continue, which reborn uses up. If no offer can be
            // created, the level goes on to the lose dialog.
            ++continueOffersOpen;
            continueOffer = offer;
            addChild(offer, kContinueOfferZOrder);
            return;
        }
    showFailLayer();
}

void CSceneGame::showWinLayer()
{
    runResultTransition(true);
}

void CSceneGame::showFailLayer()
{
    runResultTransition(false);
}

// Fades to black, swaps the board's effects for the result dialog and fades back.
void CSceneGame::runResultTransition(bool win)
{
    // From here on the level is decided: a continue can no longer be granted.
    continueOffersOpen = 0;
    continueOffer.reset();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    engine::ColorLayer* black = engine::ColorLayer::create({0, 0, 0, 255});
    // Added to the running scene with a high order, not to the board, so that it covers the result
    // dialog as well during the fade.
    scene->addChild(black, kBlackoutZOrder);
    black->setOpacity(0);
    black->runAction(engine::Sequence::create({
        engine::FadeTo::create(kFadeSeconds, 255),
        engine::Call::create(
            [this, win]
            {
                // Runs while the screen is fully black, so the swap is not seen. The loop goes
                // over the addresses of the members in order to null them; code that runs later
                // can then tell that the layers are gone.
                for (engine::Node** layer : {&clippedDropLayer, &tileLayer, &effectLayer, &topEffectLayer})
                    if (*layer)
                    {
                        (*layer)->removeFromParent();
                        *layer = nullptr;
                    }
                engine::Node* dialog =
                    win ? static_cast<engine::Node*>(
                              GameWinLayer::create(Play_LevelID, gameOverData.stars, gameOverData.score))
                        : static_cast<engine::Node*>(GameLoseLayer::create(Play_LevelID, gameOverData.score));
                if (dialog)
                    addChild(dialog, kResultDialogZOrder);
            }),
        engine::FadeTo::create(kFadeSeconds, 0),
    }));
}

void CSceneGame::reborn()
{
    // Only a lost level that may still be continued, and only while no result dialog is coming:
    // a won level, a second call or a late notification changes nothing.
    if (gameState != SceneGameOver || gameOverData.win || continueOffersOpen <= 0 ||
        !GameDirector::getInstance()->checkHaveRebornCondition() || !uiGameLayer)
        return;
    // Used up before anything else changes; together with the state set back to playing at the
    // end, this turns away a second call.
    --continueOffersOpen;
    // The offer may already have left the scene by itself, so its parent is checked first.
    if (continueOffer && continueOffer->getParent())
        continueOffer->removeFromParent();
    continueOffer.reset();
    setPauseEnabled(true);
    // The moves are added before the display is refreshed, otherwise it would show the old count.
    GameDirector::getInstance()->increaseStepToContinue(LevelResult::kContinueMoves);
    if (uiGameLayer)
        uiGameLayer->updateRemainStep();
    gameState = SceneGamePlaying;
}

void CSceneGame::targetCompleteStatistics(bool win)
{
    GameDirector* director = GameDirector::getInstance();
    const std::map<int, int>& targets = *director->getMissionTarget();
    std::optional<double> ratio;
    // A win is rated by the moves, from bonusStartStep and the stage's step limit; a loss by the
    // progress on the targets and the score against the one-star score.
    if (win)
        ratio = LevelResult::winRatio(targets, bonusStartStep,
                                      CDataGame::getInstance()->getStageConfig(Play_LevelID)->getstepLimit());
    else
        ratio = LevelResult::lossRatio(targets, *director->getMissionProgress(), director->getCurrentScore(),
                                       director->getOneStarScore());
    // Without a ratio there is nothing to report, so no level of completion is sent.
    if (!ratio)
        return;
    const int quotiety = LevelResult::getQuotietyLevel(static_cast<float>(*ratio));
    if (win)
        QJStatistics::FinishQuotiety(Play_LevelID, quotiety, version());
    else
        QJStatistics::FailQuotiety(Play_LevelID, quotiety, version());
}
