/*
 * Turns messages from the match model into what the player sees and hears. receiveMsg switches on
 * the message kind, casts the message to the matching type and hands its contents to a show
 * method, here or elsewhere in the scene. Belt moves are held back briefly, so their data is
 * copied out first. The end of a turn can bring a five-moves sign and a combo shout, and the bonus
 * phase switches off the sign, clears the shout and slides in a banner.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/TurnFeedback.h"
#include "UI/Game/UIGameLayer.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/base/Log.h"
#include "Engine/render/Sprite.h"
#include "Match/control/GameDirector.h"
#include "Match/message/MatchMessages.h"
#include "ScreenState.h"

namespace
{

constexpr int kOnlyFiveMoves = 5;
constexpr int kOverlayZOrder = 5;
constexpr int kShoutZOrder = 1;
// Lets showBonusTimeBanner find a shout that turnEndFeedback has put on topEffectLayer, without
// keeping a pointer to it.
constexpr const char* kShoutName = "shoutTextSprite";
constexpr float kBeltMoveDelay = 0.2f;

// The node is captured as a bare pointer, so this belongs in a sequence run by that same node, as
// the callers here do.
engine::TimedAction* removeSelf(engine::Node* node)
{
    return engine::Call::create([node] { node->removeFromParent(); });
}

// The shout grows, settles, holds and blows away.
engine::TimedAction* shoutAnimation(engine::Node* shout)
{
    // The three scale steps add up to 15 units, the same as the fade-in beside them. With 5 to
    // settle, 20 to hold and 18 to blow away, the shout lasts 58 units.
    return engine::Sequence::create({
        engine::Spawn::create({engine::Sequence::create({engine::ScaleTo::create(4 * kUnit, 1.4f),
                                                         engine::ScaleTo::create(6 * kUnit, 0.8f),
                                                         engine::ScaleTo::create(5 * kUnit, 1.1f)}),
                               engine::FadeIn::create(15 * kUnit)}),
        engine::ScaleTo::create(5 * kUnit, 1.0f),
        engine::Delay::create(20 * kUnit),
        engine::Spawn::create(
            {engine::ScaleTo::create(18 * kUnit, 1.4f), engine::FadeOut::create(18 * kUnit)}),
        removeSelf(shout),
    });
}

} // namespace

// The casts are unchecked, so kind must agree with the real type of msg. A new message kind needs
// its own case here, or it falls silently into the default.
void CSceneGame::receiveMsg(int kind, MsgBase* msg)
{
    switch (kind)
    {
    case MsgInputTaken:
        clearTipSwapAnimate();
        break;
    case MsgKindSwapPieces:
    {
        auto* swap = static_cast<MsgSwapPieces*>(msg);
        engine::log("level %d: swap of %d,%d and %d,%d %s", Play_LevelID, swap->piecesA->getColumn(),
                    swap->piecesA->getRow(), swap->piecesB->getColumn(), swap->piecesB->getRow(),
                    swap->isValid ? "made" : "undone");
        handleSwapAnimate(swap->piecesA, swap->piecesB, swap->isValid);
        break;
    }
    case MsgKindPiecesNormalMatch:
    {
        auto* match = static_cast<MsgPiecesNormalMatch*>(msg);
        for (MatchChain* chain : match->chainList)
            handleNormalMatchShowWithCombie(chain);
        // Played once after the loop, so several chains matched together give one sound, picked by
        // the largest bonus among them.
        VoiceControl::shared()->playMatchEffectWithBouns(largestMatchBonus(match->chainList));
        break;
    }
    case MsgKindPiecesDrop:
        updateDropPiecesShow(static_cast<MsgPiecesDrop*>(msg)->piecesList);
        break;
    case MsgKindTransmitEnd:
        // Here data points to a UUID, not to an object; a null pointer means there is no sprite to
        // remove.
        if (msg->data)
            removeElementSprite(*static_cast<unsigned long long*>(msg->data));
        break;
    case MsgKindPiecesMatch:
    {
        auto* match = static_cast<MsgPiecesMatch*>(msg);
        // Obstacles have an animation of their own and skip both the ordinary one and the piece
        // effect.
        if (match->pieces->getPiecesType() == PiecesObstacle)
            animateObstaclePiecesMatch(match->pieces);
        else
        {
            animateNoneEffectPieces(match->pieces);
            // A piece struck by a special swap shows no effect of its own: the swap's combination draws it.
            if (match->matchWay != MatchWaySpecialSwap)
                effectPiecesMatchEffect(match->pieces);
        }
        break;
    }
    case MsgKindColorEffectMatchReady:
    {
        auto* ready = static_cast<MsgColorEffectMatchReady*>(msg);
        colorEffectMatchEffect(ready->colorPiecesUUID, ready->targetList);
        break;
    }
    case MsgKindEffectSwapMatch:
        handleEffectPiecesSwapMatch(static_cast<MsgEffectSwapMatch*>(msg));
        break;
    case MsgKindItemMatch:
        handleItemsMatch(static_cast<MsgItemMatch*>(msg)->item);
        break;
    case MsgKindFinalStepPieces:
        // In this message data is the piece itself, unlike MsgKindTransmitEnd, where it points to
        // an id.
        showBonusLinePiece(static_cast<Pieces*>(msg->data));
        break;
    case MsgKindChameleonEffect:
        showChameleonChange(static_cast<MsgChameleonEffect*>(msg)->piecesList);
        break;
    case MsgKindShuffle:
        showShuffle(static_cast<MsgShuffle*>(msg)->piecesList);
        break;
    case MsgKindScoreUpdate:
    {
        auto* score = static_cast<MsgScoreUpdate*>(msg);
        // The score labels are requested even without a UI layer; only the counter refresh depends
        // on it.
        handleScoreUpdate(score->currentScore, score->scoreLog);
        if (uiGameLayer)
            uiGameLayer->updateScoreUI();
        break;
    }
    case MsgKindMissionUpdate:
        // This check runs before handleMissionComplete, so it doesn't yet see the counts that
        // method adds from this message, some of them only when an icon lands.
        if (uiGameLayer)
            uiGameLayer->checkMissionCompleteUI();
        handleMissionComplete(static_cast<MsgMissionUpdate*>(msg));
        break;
    case MsgKindChocolateSpread:
    {
        auto* spread = static_cast<MsgChocolateSpread*>(msg);
        showChocolateSpread(spread->coveredPieces, spread->newItem);
        break;
    }
    case MsgKindChocolateGrow:
        showWhiteChocolateGrowth(static_cast<MsgChocolateGrow*>(msg)->item);
        break;
    case MsgKindItemFlyDrop:
        updateDropFlyShow(static_cast<MsgItemFlyDrop*>(msg)->flyList);
        break;
    case MsgKindItemFlyJump:
        handleFlyJumpShow(static_cast<MsgItemFlyJump*>(msg)->flyList);
        break;
    case MsgKindItemFlyBreakDown:
    {
        auto* split = static_cast<MsgItemFlyBreakDown*>(msg);
        handleFlyBreakDownShow(split->fly, split->newFly);
        break;
    }
    case MsgKindItemEggBrood:
    {
        auto* brood = static_cast<MsgItemEggBrood*>(msg);
        handleEggBroodShow(brood->egg, brood->piecesList);
        break;
    }
    case MsgKindItemTransBoard:
        delayTransboard(static_cast<MsgItemTransBoard*>(msg));
        break;
    case MsgKindGiftPiecesMatch:
        showGiftPieces(*static_cast<MsgGiftPiecesMatch*>(msg)->blockList);
        break;
    case MsgKindJellyCakeBombStart:
    {
        auto* burst = static_cast<MsgJellyCakeBombStart*>(msg);
        showJellyCakeBurst(burst->jellyCake, burst->relatedList);
        break;
    }
    case MsgKindCreateJam:
        showNewJam(static_cast<MsgCreateJam*>(msg)->jamList);
        break;
    case MsgKindIntoNextTurn:
        // The turn's matchBonus is what turnEndFeedback takes as its combo count.
        turnEndFeedback(static_cast<MsgIntoNextTurn*>(msg)->matchBonus);
        break;
    case MsgKindFinalBonusStart:
        showBonusTimeBanner();
        break;
    case MsgKindGameOver:
    {
        auto* over = static_cast<MsgGameOver*>(msg);
        handleGameOver(over->isWin, over->starNum, over->score);
        break;
    }
    default:
        // The colour effect's start, statistics, flies near a match and magic stones change nothing
        // on screen.
        break;
    }
}

// The message is gone by the time the belts move on screen, so the call-back keeps copies.
void CSceneGame::delayTransboard(MsgItemTransBoard* msg)
{
    ItemTransBoard* source = msg->fromBoard;
    ItemTransBoard* target = msg->toBoard;
    Pieces* piece = msg->pieces;
    // Copies the list but not the items. The boards, the piece and the items must still exist when
    // the call-back runs 0.2 s later.
    std::vector<ItemBase*> items = msg->itemList;
    // An empty sprite that draws nothing and serves only to carry the delay. As a child of the
    // scene it takes part in the scene's action updates.
    engine::Sprite* timer = engine::Sprite::create();
    addChild(timer);
    timer->runAction(engine::Sequence::create({
        engine::Delay::create(kBeltMoveDelay),
        engine::Call::create(
            [this, timer, source, target, piece, items]
            {
                timer->removeFromParent();
                handleTransboard(source, target, piece, items);
            }),
    }));
}

void CSceneGame::turnEndFeedback(int combos)
{
    const engine::Size visible = VisibleRect::getVisibleSize();
    // The test is for exactly five, so the sign appears at the end of a turn that leaves five
    // moves, not at four or six. The bonus phase clears onlyFiveNotice, which keeps the sign away
    // while moves are being used up there.
    if (GameDirector::getInstance()->getRemainStep() == kOnlyFiveMoves && onlyFiveNotice)
        if (engine::Sprite* sign = engine::Sprite::createFromFrame("game_screen_icon_onlyfive.png"))
        {
            sign->setScale(0);
            // Anchored at its top edge, the sign unrolls downwards from 85% of the visible height
            // as it grows from zero.
            sign->setAnchorPoint({0.5f, 1.0f});
            sign->setPosition(visible.width * 0.5f, visible.height * 0.85f);
            addChild(sign, kOverlayZOrder);
            sign->runAction(engine::Sequence::create({
                engine::Eased::create(engine::ScaleTo::create(0.3f, 1.0f), engine::Easing::BackOut),
                engine::Delay::create(1.0f),
                engine::ScaleTo::create(0.2f, 0),
                removeSelf(sign),
            }));
        }
    // Not every combo count has a shout; an empty result ends the turn's feedback here. The sign
    // above is independent of it.
    const auto shout = comboShoutFor(combos);
    if (!shout)
        return;
    // The sound comes before the frame lookup, so a missing picture still leaves the shout
    // audible.
    VoiceControl::shared()->playEffect(shout->sound);
    engine::Sprite* text = engine::Sprite::createFromFrame(shout->frame);
    if (!text)
        return;
    text->setName(kShoutName);
    // One tile above the centre: the board centre's two tiles down, then three up.
    text->setPosition(VisibleRect::center() + engine::Vec2(0, Cof_TileHeight));
    topEffectLayer->addChild(text, kShoutZOrder);
    text->runAction(shoutAnimation(text));
}

void CSceneGame::showBonusTimeBanner()
{
    onlyFiveNotice = false;
    // Keeps the number of moves left when the bonus phase begins, before that phase can use them.
    bonusStartStep = GameDirector::getInstance()->getRemainStep();
    setPauseEnabled(false);
    engine::Sprite* banner = engine::Sprite::createFromFrame("game_screen_txt_showtime.png");
    if (banner)
    {
        const float y = VisibleRect::center().y + Cof_TileHeight;
        const float width = banner->getContentSize().width;
        // Starts a full banner width beyond the left edge and later stops a full width beyond the
        // right one. With a width of 400 and a left edge at 0, it starts at x = -400, out of
        // sight.
        banner->setPosition(VisibleRect::left().x - width, y);
        // The banner arrives in 0.16 s, holds for 0.96 s and leaves in 0.16 s while being squashed
        // to a tenth of its height, 1.28 s in all.
        banner->runAction(engine::Sequence::create({
            engine::Eased::create(engine::MoveTo::create(0.16f, {VisibleRect::center().x, y}),
                                  engine::Easing::BackOut),
            engine::Delay::create(0.96f),
            engine::Spawn::create(
                {engine::MoveTo::create(0.16f, {VisibleRect::getVisibleSize().width + width, y}),
                 engine::ScaleTo::create(0.16f, 1.0f, 0.1f)}),
            removeSelf(banner),
        }));
        topEffectLayer->addChild(banner, kShoutZOrder);
    }
    // A shout stands at the same height and z-order as the banner, so one that is still playing
    // would overlap it.
    if (engine::Node* shout = topEffectLayer->getChildByName(kShoutName))
        shout->removeFromParent();
    VoiceControl::shared()->playEffect(Sound::Showtime);
}
