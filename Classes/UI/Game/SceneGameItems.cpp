/*
 * Shows a hit on a board item: first a sound or burst chosen by item type, then the fate of its
 * sprite, chosen by the level that is left. Used-up items leave the board at once, except flies,
 * which play a death animation on topEffectLayer, and jelly cakes, which keep their sprite here.
 * Surviving items get a new picture or animation, while a surviving bear is shaken, flown to its
 * mission icon and only then counted. Sprites that leave are also taken off the UUID list, so
 * later lookups don't find them.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/EffectSprites.h"
#include "UI/Game/ObjectCachePool.h"
#include "UI/Game/UIGameLayer.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/base/Random.h"
#include "Engine/render/ParticleSystem.h"
#include "Engine/render/Sprite.h"
#include "Engine/skeleton/SkeletonNode.h"
#include "Match/element/ItemBase.h"
#include "ScreenState.h"

namespace
{

constexpr int kBearMission = 24;
// The dying fly is removed after this time, whatever the length of its "dead" animation.
constexpr float kFlyDeathSeconds = 5.0f;
constexpr int kDeadFlyZOrder = 35;
constexpr float kEggWobbleSeconds = 0.03f;

// A pooled burst at the centre of the item's cell that gives itself back to the pool when done.
void particleBurst(engine::Node* layer, int key, engine::Vec2 at, int z)
{
    // The key is a plain int so that callers can add a level or colour to a base number. Those
    // sums depend on the order of ObjectCacheEnum, so reordering the enum changes which burst
    // appears.
    engine::ParticleSystem* burst =
        ObjectCachePool::getInstance()->getParticleObject(static_cast<ObjectCacheEnum>(key));
    if (!burst)
        return;
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(at);
    layer->addChild(burst, z);
}

// The offset of a jelly cake's hit effect from its quarter's sprite.
engine::Vec2 jellyOffset(int quarter, int level)
{
    const float w = Cof_TileWidth / 4, h = Cof_TileHeight / 4;
    const struct
    {
        int quarter, level;
        engine::Vec2 offset;
    } offsets[] = {{2, 1, {-w, h}}, {3, 1, {w, h}}, {4, 1, {w, 0}}, {4, 0, {0, h}}, {1, 0, {w, h}}};
    // Pairs not in the table fall through to a default offset. Quarter 2 at level 1 moves the
    // effect a quarter tile left and up, while quarter 2 at level 0 has no entry.
    for (const auto& entry : offsets)
        if (entry.quarter == quarter && entry.level == level)
            return entry.offset;
    return {};
}

} // namespace

void CSceneGame::handleItemsMatch(ItemBase* item)
{
    // With no sprite on screen the whole hit is silent: neither sound nor burst is played.
    engine::Node* sprite = getSpriteByID(item->getObjUUID());
    if (!sprite)
        return;
    const int type = item->getItemType(), level = item->getItemLevel();
    const engine::Vec2 cell = pointForColumnRow(item->getColumn(), item->getRow());
    VoiceControl* sound = VoiceControl::shared();
    switch (type)
    {
    case ItemTypeIceCake:
        sound->playEffect(Sound::IceOne);
        // Level 0 picks key 14 and level 1 picks key 15. A level of 2 would reach 16, which is the
        // snow cake's key for level 0.
        particleBurst(effectLayer, level + 14, cell, 20);
        break;
    case ItemTypeSnowCake:
        particleBurst(effectLayer, level + 16, cell, 21);
        break;
    case ItemTypeVine:
        sound->playEffect(Sound::Lock);
        playBurst(effectLayer, 32, cell, "tengman_%d.png", 1, 26, 0.025f, BurstOptions::normalBlend());
        break;
    case ItemTypeChocolate:
        playBurst(effectLayer, 28, cell, "qiaokelironghua_%d.png", 1, 26, 1.0f / 60,
                  BurstOptions::normalBlend());
        break;
    case ItemTypeEgg:
        sound->playEffect(Sound::EggTwo);
        // An egg ready to hatch rocks in 0.12 s cycles with no end of its own; handleEggBroodShow
        // stops it. Otherwise the hit shows a burst.
        if (static_cast<ItemEgg*>(item)->getNeedBrood())
            sprite->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::RotateTo::create(kEggWobbleSeconds, 4),
                                          engine::RotateTo::create(kEggWobbleSeconds, 0),
                                          engine::RotateTo::create(kEggWobbleSeconds, -4),
                                          engine::RotateTo::create(kEggWobbleSeconds, 0)})));
        else
            particleBurst(effectLayer, level + 24, cell, 30);
        break;
    case ItemTypeColourStone:
    {
        const int colour = static_cast<ItemColourStone*>(item)->getMatchPiecesType();
        // Colours 1 to 6 are stacked at 22 to 27, and other values go to 0. Colour 3, for example,
        // uses key 10 at z-order 24.
        particleBurst(effectLayer, colour + 7, cell, colour >= 1 && colour <= 6 ? 21 + colour : 0);
        break;
    }
    case ItemTypeWhiteChoc:
        particleBurst(effectLayer, level + 21, cell, 29);
        break;
    case ItemTypeJellyCake:
        // Placed from the sprite rather than the cell centre, because jellyOffset is measured from
        // the quarter's own sprite.
        playBurst(effectLayer, 31,
                  sprite->getPosition() +
                      jellyOffset(static_cast<ItemJellyCake*>(item)->getCornerType(), level),
                  "effect_jellycake_%d.png", 1, 17, 1.0f / 30, BurstOptions::normalBlend());
        break;
    default:
        break;
    }
    // This test must come before the general removal below, which would take the fly away before
    // its death animation could play.
    if (type == ItemTypeFly && level <= 0)
    {
        showDyingFly(sprite);
        return;
    }
    // A jelly cake at level 0 passes this test and ends in the last branch, where it only gets a
    // new picture. A bear at level 0 is removed here and never reaches showBearCollection.
    if (level <= 0 && type != ItemTypeJellyCake)
    {
        removeSpriteFromList(sprite);
        sprite->removeFromParent();
        return;
    }
    if (type == ItemTypeFly)
    {
        // The cast is unchecked: sprites registered for flies must be skeleton nodes, and those
        // reaching the last branch must be frame sprites.
        auto* fly = static_cast<engine::SkeletonNode*>(sprite);
        fly->setToSetupPose();
        fly->setAnimation(0, "split_breath", true);
    }
    else if (type == ItemTypeBearBottomIce)
        showBearCollection(item, sprite);
    else
    {
        static_cast<engine::Sprite*>(sprite)->setFrame(getItemPictureName(item));
        sprite->setScale(1.0f);
    }
}

void CSceneGame::showDyingFly(engine::Node* sprite)
{
    auto* fly = static_cast<engine::SkeletonNode*>(sprite);
    fly->setToSetupPose();
    fly->setAnimation(0, "dead", false);
    // Holds a reference while the sprite has no parent, since leaving the old layer could
    // otherwise free it before addChild takes it over.
    engine::Ref<engine::Node> keep(sprite);
    sprite->removeFromParent(false);
    topEffectLayer->addChild(sprite, kDeadFlyZOrder);
    // Half the flies fall the other way.
    if (engine::Random::unit() * 100 > 50)
        sprite->setRotationSkewY(180);
    // From here on no handler can find the fly by UUID, so its own delayed RemoveSelf is what ends
    // it.
    removeSpriteFromList(sprite);
    sprite->runAction(
        engine::Sequence::create({engine::Delay::create(kFlyDeathSeconds), engine::RemoveSelf::create()}));
}

void CSceneGame::showBearCollection(ItemBase* item, engine::Node* bear)
{
    // The pulse and flight scales are multiples of this starting scale, so a bear of any size
    // keeps its proportions.
    const float s = bear->getScale();
    VoiceControl::shared()->playEffect(Sound::BearHit);
    engine::ParticleSystem* burst = ObjectCachePool::getInstance()->getParticleObject(ObjectCacheBear);
    if (burst)
    {
        burst->setAutoRemoveOnFinish(true);
        // The burst grows with the level: level 1 gives a scale of 0.6 and level 2 gives 1.2.
        burst->setScale(static_cast<float>(item->getItemLevel()) * 1.2f / 2);
        burst->setRotation(bear->getRotation());
        burst->setPosition(bear->getPosition());
        effectLayer->addChild(burst, 37);
    }
    const auto rotate = [](float degrees, float units)
    { return engine::RotateTo::create(units * kUnit, degrees); };
    const auto wait = [](float units) { return engine::Delay::create(units * kUnit); };
    // Both variants last 99 units, so a change to one step should be balanced in another if the
    // two are to stay equally long. A rotated bear first takes 30 units to turn upright.
    engine::TimedAction* shake =
        static_cast<ItemBearBottomIce*>(item)->getRotate()
            ? engine::Sequence::create({wait(8), rotate(0, 30), rotate(10, 7), rotate(-10, 14), rotate(0, 10),
                                        rotate(5, 10), rotate(-5, 10), rotate(0, 10)})
            : engine::Sequence::create({wait(8), rotate(5, 3), rotate(-5, 6), rotate(10, 4), rotate(-10, 8),
                                        wait(4), rotate(10, 12), rotate(-10, 14), rotate(0, 10),
                                        rotate(5, 10), rotate(-5, 10), rotate(0, 10)});
    engine::Node* effects = effectLayer;
    engine::Node* top = topEffectLayer;
    // Moves the bear between layers from inside its own running sequence. Passing false keeps its
    // actions, without which the remaining steps would stop, and the reference keeps it alive
    // between parents.
    const auto moveTo = [bear](engine::Node* layer, int z)
    {
        return engine::Call::create(
            [bear, layer, z]
            {
                engine::Ref<engine::Node> keep(bear);
                bear->removeFromParent(false);
                layer->addChild(bear, z);
            });
    };
    // Takes 79 units, so it ends 20 units before the shake it runs beside, leaving the bear at 1.2
    // times its starting scale.
    engine::TimedAction* pulse = engine::Sequence::create({
        wait(21),
        moveTo(effects, 36),
        engine::ScaleTo::create(12 * kUnit, 1.3f * s),
        engine::ScaleTo::create(12 * kUnit, 1.1f * s),
        engine::ScaleTo::create(7 * kUnit, 1.3f * s),
        engine::ScaleTo::create(7 * kUnit, 1.1f * s),
        engine::ScaleTo::create(10 * kUnit, 1.3f * s),
        engine::ScaleTo::create(10 * kUnit, 1.2f * s),
    });
    // Without a UI layer the bear flies to where it already is, so it just grows and shrinks away
    // on the spot.
    const engine::Vec2 icon =
        uiGameLayer ? uiGameLayer->getMissionIconPosition(kBearMission) : bear->getPosition();
    // The scaling is the longest part at 62 units. The move takes 40, so the bear finishes
    // shrinking on the icon.
    engine::TimedAction* flight = engine::Spawn::create({
        rotate(15, 25),
        engine::Sequence::create(
            {engine::ScaleTo::create(25 * kUnit, 2 * s), wait(7),
             engine::Eased::create(engine::ScaleTo::create(30 * kUnit, 0), engine::Easing::SineIn)}),
        engine::MoveTo::create(40 * kUnit, icon),
        engine::Call::create([] { VoiceControl::shared()->playEffect(Sound::BearFly); }),
    });
    // 99 units of shaking, 20 of rest and 62 of flight make 181 in all. The mission goes up by one
    // only at the end, which is why handleMissionComplete skips bear records.
    bear->runAction(engine::Sequence::create({
        engine::Spawn::create({shake, pulse}),
        wait(20),
        moveTo(top, 3),
        flight,
        engine::Call::create(
            [this, bear]
            {
                if (uiGameLayer)
                    uiGameLayer->increaseMissionComplete(kBearMission, 1);
                removeSpriteFromList(bear);
                bear->removeFromParent();
            }),
    }));
}
