/*
 * Plays out on the board what flies and eggs have done in the match model, which already holds the
 * new positions and colours when these handlers read it. Sprites are looked up by object UUID, and
 * a missing one is skipped or replaced by a simpler update. A jumping fly changes layer and hops,
 * a splitting fly is cross-faded, and a hatching egg sends flyers from the pool through
 * effectLayer to the pieces it recolours.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/BoardGeometry.h"

#include "UI/Game/ObjectCachePool.h"
#include "UI/Game/PiecesSprite.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "Engine/action/Actions.h"
#include "Engine/render/Sprite.h"
#include "Engine/skeleton/SkeletonNode.h"
#include "Match/element/BlockBase.h"
#include "Match/element/ItemBase.h"

using BoardGeometry::toVec;

namespace
{

constexpr float kJumpSeconds = 0.2f;
constexpr float kJumpHeight = 10;
constexpr float kSplitSeconds = 0.3f;
// Used both for the flyer's jump and for the piece's delayed recolouring, so that the two end
// together.
constexpr float kHatchFlightSeconds = 0.6f;
constexpr int kFlyerZOrder = 13;

} // namespace

void CSceneGame::handleFlyJumpShow(std::vector<ItemFly*>& flies)
{
    for (ItemFly* fly : flies)
    {
        engine::Node* flySprite = getSpriteByID(fly->getObjUUID());
        Pieces* piece = fly->getAttachPieces();
        engine::Node* pieceSprite = piece ? getSpriteByID(piece->getObjUUID()) : nullptr;
        if (!flySprite || !pieceSprite || !pieceSprite->getParent())
            continue;
        // Z-orders only sort children of the same parent, so the fly must join its piece's layer
        // before its display order means anything there.
        if (flySprite->getParent() != pieceSprite->getParent())
            moveToLayer(flySprite, pieceSprite->getParent());
        flySprite->setLocalZOrder(getItemDisplayOrder(fly));
        auto* skeleton = static_cast<engine::SkeletonNode*>(flySprite);
        skeleton->setToSetupPose();
        skeleton->setAnimation(0, "move", false);
        // Queued behind the one-shot "move", so the fly drops back into its idle loop without a
        // timer here.
        skeleton->addAnimation(0, "breath", true, 0);
        flySprite->runAction(
            engine::JumpTo::create(kJumpSeconds, toVec(fly->getCurrentPos()), kJumpHeight, 1));
    }
}

void CSceneGame::handleFlyBreakDownShow(ItemFly* fly, ItemFly* newFly)
{
    const auto fadeInFly = [this](ItemFly* item)
    {
        engine::Node* sprite = createItemSprite(item);
        if (!sprite)
            return;
        sprite->setPosition(toVec(item->getCurrentPos()));
        addSpriteToList(item->getObjUUID(), sprite);
        boardLayer->addChild(sprite, getItemDisplayOrder(item));
        sprite->setCascadeOpacityEnabled(true);
        sprite->setOpacity(0);
        sprite->runAction(engine::FadeIn::create(kSplitSeconds));
    };
    if (newFly)
        fadeInFly(newFly);
    // The old sprite has to be found and unlisted before fadeInFly(fly) registers another under
    // the same UUID. It stays visible for 0.3 s, as long as the fade-in lasts, so the two overlap.
    if (engine::Node* old = getSpriteByID(fly->getObjUUID()))
    {
        removeSpriteFromList(old);
        // This must precede runAction, or it would cancel the delayed removal as well.
        old->stopAllActions();
        old->runAction(
            engine::Sequence::create({engine::Delay::create(kSplitSeconds), engine::RemoveSelf::create()}));
    }
    fadeInFly(fly);
}

void CSceneGame::handleEggBroodShow(ItemEgg* egg, std::vector<Pieces*> pieces)
{
    VoiceControl::shared()->playEffect(Sound::Drop);
    auto* eggSprite = static_cast<engine::Sprite*>(getSpriteByID(egg->getObjUUID()));
    if (eggSprite)
    {
        // handleItemsMatch may have left the egg wobbling endlessly. Stopping can freeze it at a
        // tilt of up to 4 degrees, hence the reset to 0.
        eggSprite->stopAllActions();
        eggSprite->setRotation(0);
        eggSprite->setFrame(getItemPictureName(egg));
    }
    for (Pieces* piece : pieces)
    {
        auto* sprite = static_cast<PiecesSprite*>(getSpriteByID(piece->getObjUUID()));
        if (!sprite)
            continue;
        // Without an egg on screen no flyer can leave it: the piece takes its new colour at once.
        if (!eggSprite)
        {
            sprite->updateDisplay(piece->getPiecesType(), piece->getEffectType());
            continue;
        }
        sprite->setPiecesType(piece->getPiecesType());
        sprite->setEffectType(piece->getEffectType());
        // The piece changes colour when its flyer lands.
        sprite->runAction(
            engine::Sequence::create({engine::Delay::create(kHatchFlightSeconds),
                                      engine::Call::create([sprite] { sprite->updateDisplay(); })}));
        PiecesSprite* flyer = ObjectCachePool::getInstance()->getPiecesSpriteObject(piece->getPiecesType(),
                                                                                    piece->getEffectType());
        // Without a flyer the piece still changes colour, because its delay is already running.
        if (!flyer)
            continue;
        flyer->setPosition(eggSprite->getPosition());
        effectLayer->addChild(flyer, kFlyerZOrder);
        flyer->runAction(engine::Sequence::create({
            engine::JumpTo::create(kHatchFlightSeconds, sprite->getPosition(), 2 * Cof_TileHeight, 1),
            engine::RemoveSelf::create(),
        }));
    }
}
