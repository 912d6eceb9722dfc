/*
 * Turns a matched chain into motion on the board. In the plain form the pieces shrink where they
 * lie; in the combining form the pieces that can be combined fly to the target, which then changes
 * into its new special picture. Both forms hand pieces to vanishMatchedPiece, which starts the
 * shrinking and then the effect of a special piece. Sprites are looked up by the piece's object
 * id, so a piece without a sprite has nothing to move.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/ItemLook.h"
#include "UI/Game/PiecesSprite.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "Engine/action/Actions.h"
#include "Engine/render/Sprite.h"
#include "Match/element/BlockBase.h"
#include "Match/model/MatchChain.h"

#include <map>

namespace
{

// Moving pieces are drawn above the flash, which lies one step lower at 26.
constexpr int kMovingZOrder = 27;
constexpr int kFlashZOrder = 26;

// The sound of a special piece being made, by its new effect.
const std::map<int, int> kCreatedSounds = {{EffectColumnLine, Sound::LineMade},
                                           {EffectRowLine, Sound::LineMade},
                                           {EffectBomb, Sound::BombMade},
                                           {EffectColor, Sound::ColourMade}};

void playCreatedSound(int effect)
{
    if (const auto found = kCreatedSounds.find(effect); found != kCreatedSounds.end())
        VoiceControl::shared()->playEffect(found->second);
}

} // namespace

void CSceneGame::vanishMatchedPiece(Pieces* piece)
{
    // MatchStateNone marks a piece that stays on the board, so it must neither shrink nor set off
    // its effect.
    if (!piece || piece->getMatchState() == MatchStateNone)
        return;
    animateNoneEffectPieces(piece);
    effectPiecesMatchEffect(piece);
}

// The chain vanishes where it lies; the piece that receives the chain's effect shows its new
// picture at once.
void CSceneGame::handleNormalMatchShow(MatchChain* chain)
{
    if (!chain)
        return;
    Pieces* target = chain->getCombineEffectPieces();
    for (Pieces* piece : chain->getPiecesList())
    {
        // The target is redrawn before vanishMatchedPiece sees it; that call then leaves it
        // standing if its match state is MatchStateNone.
        if (piece && piece == target)
            if (auto* sprite = static_cast<PiecesSprite*>(getSpriteByID(piece->getObjUUID())))
                sprite->updateDisplay(piece->getPiecesType(), piece->getEffectType());
        vanishMatchedPiece(piece);
    }
}

void CSceneGame::handleNormalMatchShowWithCombie(MatchChain* chain)
{
    // Unlike handleNormalMatchShow, this needs a chain that is not null.
    Pieces* target = chain->getCombineEffectPieces();
    auto* targetSprite = target ? static_cast<PiecesSprite*>(getSpriteByID(target->getObjUUID())) : nullptr;
    // With no target sprite there is no place to gather, so the chain vanishes in the plain way.
    if (!targetSprite)
    {
        for (Pieces* piece : chain->getPiecesList())
            vanishMatchedPiece(piece);
        return;
    }
    // The target keeps its old picture until it has shrunk.
    targetSprite->setPiecesType(target->getPiecesType());
    targetSprite->setEffectType(target->getEffectType());
    std::vector<Pieces*> joining;
    for (Pieces* piece : chain->getPiecesList())
    {
        if (!piece || piece->getMatchState() == MatchStateNone)
            continue;
        // Joining pieces bypass vanishMatchedPiece, so they get no burst and queue no effect of
        // their own.
        if (piece->couldBeCombine())
            joining.push_back(piece);
        else
            vanishMatchedPiece(piece);
    }
    const engine::Vec2 centre = targetSprite->getPosition();
    for (Pieces* piece : joining)
    {
        engine::Node* sprite = getSpriteByID(piece->getObjUUID());
        if (!sprite)
            continue;
        sprite->setScale(1.2f);
        sprite->setLocalZOrder(kMovingZOrder);
        sprite->runAction(engine::Sequence::create({
            engine::Spawn::create(
                {engine::ScaleTo::create(10 * kUnit, 0.8f), engine::MoveTo::create(10 * kUnit, centre)}),
            engine::Call::create(
                [this, sprite]
                {
                    // The sprite leaves the list before it leaves its parent, so the list does not
                    // keep a sprite that is off the board.
                    removeSpriteFromList(sprite);
                    sprite->removeFromParent();
                }),
        }));
    }
    // 22 frames at 1/60 s run for about 0.37 s, and then the flash removes itself.
    if (engine::Animate* flash = VisibleRect::createAnimate("hechengteshuqizi_%d.png", 1, 22, 1.0f / 60))
        if (engine::Sprite* sprite = engine::Sprite::createFromFrame("hechengteshuqizi_1.png"))
        {
            sprite->setPosition(centre);
            sprite->setBlendMode(engine::BlendMode::Additive);
            boardLayer->addChild(sprite, kFlashZOrder);
            sprite->runAction(engine::Sequence::create({flash, engine::RemoveSelf::create()}));
        }
    targetSprite->setLocalZOrder(kMovingZOrder);
    targetSprite->setScale(1.2f);
    // The target shrinks for the same 10 units the others need to arrive, so its picture changes
    // just as they reach it. The settling takes another 4 + 7 + 7 = 18 units, and only then does
    // the target drop back to the normal drawing order.
    targetSprite->runAction(engine::Sequence::create({
        engine::ScaleTo::create(10 * kUnit, 0.8f),
        engine::Call::create(
            [targetSprite]
            {
                playCreatedSound(targetSprite->getEffectType());
                targetSprite->updateDisplay();
                targetSprite->setScale(1.2f);
                targetSprite->runAction(engine::Sequence::create({
                    engine::ScaleTo::create(4 * kUnit, 0.9f),
                    engine::ScaleTo::create(7 * kUnit, 1.1f),
                    engine::ScaleTo::create(7 * kUnit, 1.0f),
                    engine::Call::create([targetSprite]
                                         { targetSprite->setLocalZOrder(ItemLook::kPiecesZOrder); }),
                }));
            }),
    }));
}
