/*
 * Brings the sprites in line with the model while pieces fall, slide and land. Positions are
 * copied straight from the pieces on each call, so the model drives the motion and the only action
 * started here is the bounce on landing. Falling pieces live in clippedDropLayer, sliding and
 * landed ones in boardLayer. Flies follow the layer of the piece they are attached to, so updating
 * the pieces first lets the flies see the right parent.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/BoardGeometry.h"

#include "UI/Game/ItemLook.h"
#include "UI/Game/ObjectCachePool.h"
#include "UI/Game/PiecesSprite.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Match/element/BlockBase.h"
#include "Match/element/ItemBase.h"

using BoardGeometry::toVec;

namespace
{

constexpr int kSlidingZOrder = 17;

// A landed piece dips, rises and settles back on its cell.
engine::TimedAction* landingBounce()
{
    // The moves cancel out, -0.08 + 0.1 - 0.02 = 0 tile heights, so the piece ends exactly on its
    // cell.
    const float h = Cof_TileHeight;
    return engine::Sequence::create({
        engine::Delay::create(kUnit),
        engine::Eased::create(engine::MoveBy::create(3 * kUnit, {0, -0.08f * h}), engine::Easing::SineOut),
        engine::Eased::create(engine::MoveBy::create(5 * kUnit, {0, 0.1f * h}), engine::Easing::SineInOut),
        engine::MoveBy::create(2 * kUnit, {0, -0.02f * h}),
    });
}

} // namespace

void CSceneGame::updateDropPiecesShow(std::vector<Pieces*>& pieces)
{
    // Collected over the whole list so that many pieces landing together make one sound.
    bool landed = false;
    for (Pieces* piece : pieces)
    {
        engine::Node* sprite = getSpriteByID(piece->getObjUUID());
        const bool falling = piece->getDropType() == DropTypeStraight;
        if (!sprite)
        {
            PiecesSprite* fresh = ObjectCachePool::getInstance()->getPiecesSpriteObject(
                piece->getPiecesType(), piece->getEffectType());
            if (!fresh)
                continue;
            // A sprite from the pool may carry state from earlier use, so position, actions,
            // opacity, scale and visibility are all set before it is shown.
            fresh->setPosition(toVec(piece->getCurrentPos()));
            fresh->stopAllActions();
            fresh->setOpacity(255);
            fresh->setScale(1.0f);
            fresh->setVisible(true);
            addSpriteToList(piece->getObjUUID(), fresh);
            (falling ? clippedDropLayer : boardLayer)->addChild(fresh, ItemLook::kPiecesZOrder);
            sprite = fresh;
        }
        if (falling)
        {
            if (sprite->getParent() != clippedDropLayer)
                moveToLayer(sprite, clippedDropLayer);
            sprite->setLocalZOrder(ItemLook::kPiecesZOrder);
        }
        else if (piece->getDropType() != DropTypeNone)
        {
            // A piece that slides may have been falling before, so it may still hang in the
            // clipped layer.
            if (sprite->getParent() != boardLayer)
                moveToLayer(sprite, boardLayer);
            sprite->setLocalZOrder(kSlidingZOrder);
        }
        // Moves add up: a bounce left running under the fall would shift where the piece lands.
        sprite->stopActionByTag(ActionTagLandingBounce);
        sprite->setPosition(toVec(piece->getCurrentPos()));
        // DropStateNone means the piece has come to rest. The bounce starts after the position is
        // set, because its moves are relative to that position.
        if (piece->getDropState() == DropStateNone)
        {
            // The tag lets the next update find and stop this bounce.
            sprite->runAction(landingBounce())->setTag(ActionTagLandingBounce);
            if (sprite->getParent() != boardLayer)
                moveToLayer(sprite, boardLayer);
            sprite->setLocalZOrder(ItemLook::kPiecesZOrder);
            landed = true;
        }
    }
    if (landed)
        VoiceControl::shared()->playEffect(Sound::Drop);
}

void CSceneGame::updateDropFlyShow(std::vector<ItemFly*>& flies)
{
    for (ItemFly* fly : flies)
    {
        Pieces* piece = fly->getAttachPieces();
        engine::Node* pieceSprite = piece ? getSpriteByID(piece->getObjUUID()) : nullptr;
        // A fly whose piece is not drawn stays where it is.
        if (!pieceSprite || !pieceSprite->getParent())
            continue;
        engine::Node* flySprite = getSpriteByID(fly->getObjUUID());
        if (!flySprite)
        {
            flySprite = createItemSprite(fly);
            if (!flySprite)
                continue;
            addSpriteToList(fly->getObjUUID(), flySprite);
            pieceSprite->getParent()->addChild(flySprite);
        }
        else if (flySprite->getParent() != pieceSprite->getParent())
            moveToLayer(flySprite, pieceSprite->getParent());
        // Set again on each update, for new flies as well as for those that changed layer.
        flySprite->setLocalZOrder(getItemDisplayOrder(fly));
        flySprite->setPosition(toVec(fly->getCurrentPos()));
    }
}
