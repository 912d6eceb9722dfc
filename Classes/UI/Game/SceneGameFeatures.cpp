/*
 * Draws the special events of the board: bonus lines, colour changes, shuffles, chocolate, gifts,
 * jelly cakes and jam. The methods take model objects that already hold their new state and bring
 * the sprites up to it, mostly with a short animation. New sprites are registered under the
 * object's id, so later calls can find them through getSpriteByID. Callbacks that run at the end
 * of an animation capture sprites, ids or plain values and not the model objects, which may have
 * changed by then.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/BoardGeometry.h"

#include "UI/Game/EffectSprites.h"
#include "UI/Game/ItemLook.h"
#include "UI/Game/PiecesSprite.h"
#include "UI/Game/UIGameLayer.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/render/Sprite.h"
#include "Match/element/BlockBase.h"
#include "Match/element/ItemBase.h"
#include "ScreenState.h"

using BoardGeometry::toVec;

namespace
{

constexpr int kChocolateMission = 11;
constexpr int kRestingPieces = ItemLook::kPiecesZOrder;
constexpr float kColourChangeSeconds = 0.36f;

// New chocolate pops up from nothing.
engine::TimedAction* popBounce()
{
    // Overshoots by less each time and takes 0.1 + 0.06 + 0.06 + 0.04 + 0.04 = 0.3 s. The caller
    // sets the scale to 0 first, or nothing would seem to pop up.
    return engine::Sequence::create({
        engine::ScaleTo::create(0.1f, 1.15f),
        engine::ScaleTo::create(0.06f, 0.9f),
        engine::ScaleTo::create(0.06f, 1.05f),
        engine::ScaleTo::create(0.04f, 0.95f),
        engine::ScaleTo::create(0.04f, 1.0f),
    });
}

} // namespace

void CSceneGame::showBonusLinePiece(Pieces* piece)
{
    auto* sprite = static_cast<PiecesSprite*>(getSpriteByID(piece->getObjUUID()));
    if (sprite)
        sprite->updateDisplay(piece->getPiecesType(), piece->getEffectType());
    // Sound and hit are played even without a sprite, since the place comes from the piece.
    VoiceControl::shared()->playEffect(Sound::StepsToLines);
    playColourHit(effectLayer, toVec(piece->getCurrentPos()));
}

void CSceneGame::showChameleonChange(std::vector<Pieces*>& pieces)
{
    for (Pieces* piece : pieces)
    {
        auto* sprite = static_cast<PiecesSprite*>(getSpriteByID(piece->getObjUUID()));
        if (!sprite)
            continue;
        // The ghost keeps the old look, so it must be made before the sprite takes over the new
        // type and effect. It fades out while the sprite fades in over the same 0.36 s, which
        // blends one colour into the other.
        if (PiecesSprite* ghost = PiecesSprite::create(sprite->getPiecesType(), sprite->getEffectType()))
        {
            ghost->setPosition(sprite->getPosition());
            sprite->getParent()->addChild(ghost, sprite->getLocalZOrder());
            ghost->runAction(engine::Sequence::create(
                {engine::FadeTo::create(kColourChangeSeconds, 0), engine::RemoveSelf::create()}));
        }
        sprite->setPiecesType(piece->getPiecesType());
        sprite->setEffectType(piece->getEffectType());
        sprite->updateDisplay();
        sprite->setOpacity(0);
        sprite->runAction(engine::FadeTo::create(kColourChangeSeconds, 255));
        playBurst(boardLayer, 19, sprite->getPosition(), "qizibianse_%d.png", 1, 9, 1.0f / 30);
    }
}

void CSceneGame::showShuffle(std::vector<Pieces*>& pieces)
{
    VoiceControl::shared()->playEffect(Sound::Shuffle);
    for (Pieces* piece : pieces)
    {
        engine::Node* sprite = getSpriteByID(piece->getObjUUID());
        const engine::Vec2 target = toVec(piece->getCurrentPos());
        // Pieces already in place are left alone, along with any actions they are running.
        if (!sprite || sprite->getPosition() == target)
            continue;
        sprite->setLocalZOrder(25);
        // An older move still running would pull against the new one.
        sprite->stopAllActions();
        sprite->runAction(engine::Sequence::create({
            engine::Eased::create(engine::MoveTo::create(1.0f, target), engine::Easing::BackInOut),
            engine::Call::create(
                [sprite]
                {
                    // Undoes the raised order and the slight enlargement that mark the piece while
                    // it travels.
                    sprite->setLocalZOrder(kRestingPieces);
                    sprite->setScale(1.0f);
                }),
        }));
        sprite->setScale(1.05f);
    }
}

void CSceneGame::showChocolateSpread(Pieces* covered, ItemBase* chocolate)
{
    if (engine::Node* sprite = covered ? getSpriteByID(covered->getObjUUID()) : nullptr)
        sprite->runAction(engine::Sequence::create({
            // The wait equals the length of popBounce, so the covered piece disappears only when
            // the chocolate has reached full size over it. A null covered piece just skips this
            // part.
            engine::Delay::create(0.3f),
            engine::Call::create(
                [this, sprite]
                {
                    removeSpriteFromList(sprite);
                    sprite->removeFromParent();
                }),
        }));
    if (engine::Node* node = createItemSprite(chocolate))
    {
        addSpriteToList(chocolate->getObjUUID(), node);
        node->setPosition(pointForColumnRow(chocolate->getColumn(), chocolate->getRow()));
        boardLayer->addChild(node, getItemDisplayOrder(chocolate));
        node->setScale(0);
        // Raised while it pops up, so that it lies above the resting piece; the callback puts it
        // back to its own order.
        node->setLocalZOrder(18);
        const int restingOrder = getItemDisplayOrder(chocolate);
        node->runAction(engine::Sequence::create(
            {popBounce(),
             engine::Call::create([node, restingOrder] { node->setLocalZOrder(restingOrder); })}));
    }
    VoiceControl::shared()->playEffect(Sound::Chocolate);
    if (uiGameLayer)
        uiGameLayer->updateTargetUI(kChocolateMission);
}

void CSceneGame::showWhiteChocolateGrowth(ItemBase* item)
{
    auto* registered = static_cast<engine::Sprite*>(getSpriteByID(item->getObjUUID()));
    if (!registered)
        return;
    const std::string picture = getItemPictureName(item);
    engine::Sprite* grown = engine::Sprite::createFromFrame(ItemLook::iconFrame("whitechocolate_2"));
    // Without the growing picture the sprite changes to the new one at once.
    if (!grown)
    {
        registered->setFrame(picture);
        return;
    }
    grown->setPosition(registered->getPosition());
    boardLayer->addChild(grown, 10);
    grown->setScale(0);
    // The id and the picture name are copied so that the callback need not touch the item.
    const unsigned long long id = item->getObjUUID();
    grown->runAction(engine::Sequence::create({
        popBounce(),
        engine::Call::create(
            [this, grown, id, picture]
            {
                grown->removeFromParent();
                // Looked up again by id, because the registered sprite may have been removed
                // during the 0.3 s of growth.
                if (auto* sprite = static_cast<engine::Sprite*>(getSpriteByID(id)))
                    sprite->setFrame(picture);
            }),
    }));
}

void CSceneGame::showGiftPieces(std::vector<BlockBase*>& elements)
{
    for (BlockBase* element : elements)
    {
        engine::Node* node = createNodeWithElement(element);
        if (!node)
            continue;
        node->setPosition(toVec(element->getCurrentPos()));
        // Elements that are neither pieces nor items stay at order 0. The block type is checked
        // before the cast, since only an item may be treated as ItemBase.
        int z = 0;
        if (element->getBlockType() == BlockTypePieces)
            z = kRestingPieces;
        else if (element->getBlockType() == BlockTypeItem)
            z = getItemDisplayOrder(static_cast<ItemBase*>(element));
        node->setScale(1.0f);
        boardLayer->addChild(node, z);
        addSpriteToList(element->getObjUUID(), node);
    }
}

void CSceneGame::showJellyCakeBurst(ItemJellyCake* cake, std::vector<ItemJellyCake*>* parts)
{
    // The real sprites go first; the four quarters built below take their place for the animation.
    // The list of parts may be null.
    removeElementSprite(cake->getObjUUID());
    if (parts)
        for (ItemJellyCake* part : *parts)
            removeElementSprite(part->getObjUUID());

    const float lead = 0.5f;
    // Half a tile to the right and half a tile down from the cake's cell, which is the corner
    // where its four quarters meet.
    const engine::Vec2 corner = pointForColumnRow(cake->getColumn(), cake->getRow()) +
                                engine::Vec2(Cof_TileWidth * 0.5f, -Cof_TileHeight * 0.5f);
    engine::Sprite* container = engine::Sprite::create();
    container->setPosition(corner);
    boardLayer->addChild(container, 6);
    const struct
    {
        const char* name;
        engine::Vec2 anchor;
    } quarters[] = {{"jellycake4_0", {1, 0}},
                    {"jellycake3_0", {1, 1}},
                    {"jellycake2_0", {0, 1}},
                    {"jellycake1_0", {0, 0}}};
    for (const auto& quarter : quarters)
        if (engine::Sprite* piece = engine::Sprite::createFromFrame(ItemLook::iconFrame(quarter.name)))
        {
            // The anchor is the corner of the picture that touches the middle: {1, 0} puts the
            // lower right corner there, so that quarter fills the upper left. Sharing one origin
            // lets the container turn all four as one cake.
            piece->setAnchorPoint(quarter.anchor);
            container->addChild(piece);
        }
    const auto wobble = [](float degrees, float turnUnits, float scale)
    {
        // The scaling takes 2 units, so in a turn of 4 units the size is reached halfway. The
        // angles are absolute, not added up.
        return engine::Spawn::create({engine::RotateTo::create(turnUnits * kUnit, degrees),
                                      engine::ScaleTo::create(2 * kUnit, scale)});
    };
    container->setScale(1.0f);
    // After the lead the wobbles take 2 + 4 * 4 = 18 units and the shrinking another 18. The blast
    // is timed for unit 20, just after the shrinking begins, and the ring for unit 28, so both
    // cover the cake as it goes.
    container->runAction(engine::Sequence::create({
        engine::Delay::create(lead),
        wobble(3, 2, 1.05f),
        wobble(-5, 4, 1.1f),
        wobble(10, 4, 1.15f),
        wobble(-10, 4, 1.15f),
        wobble(0, 4, 1.05f),
        engine::ScaleTo::create(18 * kUnit, 0.6f),
        engine::RemoveSelf::create(),
    }));
    if (engine::Sprite* blast = playBurst(effectLayer, 31, corner, "bigbang01_%d.png", 1, 34, 0.025f,
                                          BurstOptions::appearingAfter(20 * kUnit + lead)))
        blast->setScale(2.0f);
    playShockRing(effectLayer, 31, corner, 28 * kUnit + lead);
}

void CSceneGame::showNewJam(std::vector<ItemJam*>& jams)
{
    for (ItemJam* jam : jams)
    {
        const engine::Vec2 at = pointForColumnRow(jam->getColumn(), jam->getRow());
        engine::Sprite* sprite = engine::Sprite::createFromFrame(getItemPictureName(jam));
        if (!sprite)
            continue;
        addSpriteToList(jam->getObjUUID(), sprite);
        sprite->setPosition(at);
        // The jam is registered and placed at once but stays hidden until its effect has played,
        // 30 frames at 1/60 s or half a second.
        sprite->setVisible(false);
        boardLayer->addChild(sprite, 1);
        engine::Animate* appear = VisibleRect::createAnimate("effect_jam_%d.png", 1, 30, 1.0f / 60);
        // Without the animation nothing would ever reveal the jam, so it is shown right away.
        if (!appear)
        {
            sprite->setVisible(true);
            continue;
        }
        engine::Sprite* effect = engine::Sprite::create();
        effect->setPosition(at);
        boardLayer->addChild(effect, 1);
        effect->runAction(engine::Sequence::create({
            appear,
            engine::Call::create(
                [effect, sprite]
                {
                    // The jam appears in the same step in which the effect goes, so the cell is
                    // not empty in between.
                    sprite->setVisible(true);
                    effect->removeFromParent();
                }),
        }));
    }
}
