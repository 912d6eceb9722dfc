/*
 * Animates swaps and hints on the board's piece sprites. An accepted swap is one slide to the new
 * cells, a refused one a slide there and back, and both end on positions read from the engine's
 * pieces. A hint nudges two pieces towards each other until it runs out or clearTipSwapAnimate
 * stops it and puts them back. Slide lengths are checked at compile time against the waits of the
 * match rules, so the two cannot drift apart unnoticed.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/BoardGeometry.h"

#include "UI/Game/ItemLook.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/render/Sprite.h"
#include "Match/control/SwapWaits.h"
#include "Match/element/BlockBase.h"

#include <algorithm>

using BoardGeometry::toVec;

namespace
{

constexpr float kScaleSeconds = 5 * kUnit;
constexpr float kHoldSeconds = 3 * kUnit;
constexpr float kSlideSeconds = 13 * kUnit;
// One leg lasts as long as the longer of its pulse and its slide.
constexpr float kLegSeconds = std::max(2 * kScaleSeconds + kHoldSeconds, kSlideSeconds);
// The pulse takes 2 * 5 + 3 = 13 units, just as long as the slide, so a leg lasts 0.208 s and a
// refused swap 0.416 s. Lengthening any of these times may require longer waits before this
// compiles.
static_assert(kLegSeconds <= kValidSwapWait && kLegSeconds <= kForcedSwapWait,
              "a swap's slide must end before the rules go on with the turn");
static_assert(2 * kLegSeconds <= kInvalidSwapWait,
              "a refused swap's slide there and back must end before input returns");
// One nudge takes 12 + 15 = 27 units, so the three of a hint last 81 units, about 1.3 s.
constexpr float kNudgeOutSeconds = 12 * kUnit;
constexpr float kNudgeBackSeconds = 15 * kUnit;
constexpr float kNudgeShare = 0.15f;
constexpr unsigned kNudges = 3;
constexpr float kLeaderGrows = 1.26f;
constexpr float kFollowerShrinks = 0.86f;
// The rings lie under both moving pieces, and the growing piece passes over the shrinking one.
constexpr int kRingZOrder = 14;
constexpr int kFollowerZOrder = 15;
constexpr int kLeaderZOrder = 16;

// One leg of a swap: the piece pulses in size while it slides to the target.
engine::TimedAction* swapLeg(float pulse, engine::Vec2 target)
{
    // The spawn lasts as long as its longer part. Each leg ends at scale 1.0, so a second leg can
    // follow without carrying a size over.
    return engine::Spawn::create({
        engine::Sequence::create({engine::ScaleTo::create(kScaleSeconds, pulse),
                                  engine::Delay::create(kHoldSeconds),
                                  engine::ScaleTo::create(kScaleSeconds, 1.0f)}),
        engine::Eased::create(engine::MoveTo::create(kSlideSeconds, target), engine::Easing::SineIn),
    });
}

engine::TimedAction* setZ(engine::Node* node, int z)
{
    return engine::Call::create([node, z] { node->setLocalZOrder(z); });
}

engine::TimedAction* nudge(engine::Vec2 delta)
{
    // Every round moves out by delta and back by the same amount, so a full run ends where it
    // began. Stopped midway it leaves an offset, which clearTipSwapAnimate removes.
    return engine::Repeat::create(
        engine::Sequence::create(
            {engine::Eased::create(engine::MoveBy::create(kNudgeOutSeconds, delta), engine::Easing::BackIn),
             engine::MoveBy::create(kNudgeBackSeconds, -delta)}),
        kNudges);
}

} // namespace

void CSceneGame::addSwapRing(engine::Node* pieceSprite)
{
    engine::Animate* ring = VisibleRect::createAnimate("yidongquan_%d.png", 0, 7, 0.025f);
    if (!ring)
        return;
    engine::Sprite* sprite = engine::Sprite::createFromFrame("yidongquan_0.png");
    if (!sprite)
        return;
    // The ring is placed on the board, not on the piece, so it stays at the starting cell while
    // the piece slides away, and removes itself after its last frame.
    sprite->setPosition(pieceSprite->getPosition());
    boardLayer->addChild(sprite, kRingZOrder);
    sprite->runAction(engine::Sequence::create({ring, engine::RemoveSelf::create()}));
}

void CSceneGame::handleSwapAnimate(Pieces* first, Pieces* second, bool valid)
{
    // Besides hiding a visible indicator this clears the selected cell, so the next touch begins a
    // new selection.
    hideSelectionIndicator();
    if (!valid)
        VoiceControl::shared()->playEffect(Sound::Swap);
    engine::Node* leader = first ? getSpriteByID(first->getObjUUID()) : nullptr;
    engine::Node* follower = second ? getSpriteByID(second->getObjUUID()) : nullptr;
    // The slides need both sprites; with one missing neither piece moves, though the selection is
    // already cleared and a refused swap has sounded.
    if (!leader || !follower)
        return;
    addSwapRing(leader);
    addSwapRing(follower);
    leader->setLocalZOrder(kLeaderZOrder);
    follower->setLocalZOrder(kFollowerZOrder);
    const int resting = ItemLook::kPiecesZOrder;
    // A landing bounce still running moves by steps, so it would add its rest to the slides and leave
    // the piece off its cell: every leg below ends on a cell of the engine's instead.
    leader->stopActionByTag(ActionTagLandingBounce);
    follower->stopActionByTag(ActionTagLandingBounce);
    if (valid)
    {
        // The engine has already moved both pieces to their new cells.
        leader->runAction(engine::Sequence::create(
            {swapLeg(kLeaderGrows, toVec(first->getCurrentPos())), setZ(leader, resting)}));
        follower->runAction(engine::Sequence::create(
            {swapLeg(kFollowerShrinks, toVec(second->getCurrentPos())), setZ(follower, resting)}));
        return;
    }
    // A refused swap leaves both pieces where they were.
    const engine::Vec2 leaderHome = toVec(first->getCurrentPos()),
                       followerHome = toVec(second->getCurrentPos());
    // After the first leg the two exchange roles. With the leader at column 3 and the follower at
    // column 4, the leader grows on its way to 4, drops to order 15 while the follower rises to
    // 16, and shrinks on its way back to 3. The last call of each sequence restores the resting
    // order.
    leader->runAction(
        engine::Sequence::create({swapLeg(kLeaderGrows, followerHome), setZ(leader, kFollowerZOrder),
                                  swapLeg(kFollowerShrinks, leaderHome), setZ(leader, resting)}));
    follower->runAction(
        engine::Sequence::create({swapLeg(kFollowerShrinks, leaderHome), setZ(follower, kLeaderZOrder),
                                  swapLeg(kLeaderGrows, followerHome), setZ(follower, resting)}));
}

void CSceneGame::handleTipSwapAnimate()
{
    if (!tipSwap || !tipSwap->piecesA || !tipSwap->piecesB)
        return;
    engine::Node* firstSprite = getSpriteByID(tipSwap->piecesA->getObjUUID());
    engine::Node* secondSprite = getSpriteByID(tipSwap->piecesB->getObjUUID());
    if (!firstSprite || !secondSprite)
        return;
    VoiceControl::shared()->playEffect(Sound::Hint);
    const engine::Vec2 a = toVec(tipSwap->piecesA->getCurrentPos()),
                       b = toVec(tipSwap->piecesB->getCurrentPos());
    // The shift is 15 percent of the way between the cells: with cells 100 apart each piece leans
    // 15 towards the other, the second by the negated vector.
    const engine::Vec2 d = (b - a) * kNudgeShare;
    firstSprite->runAction(nudge(d));
    secondSprite->runAction(nudge(-d));
}

void CSceneGame::clearTipSwapAnimate()
{
    if (tipSwap)
    {
        for (Pieces* piece : {tipSwap->piecesA, tipSwap->piecesB})
            if (engine::Node* sprite = piece ? getSpriteByID(piece->getObjUUID()) : nullptr)
            {
                // This may stop a nudge halfway, and it stops any other action of the sprite too,
                // so position and scale are put back by hand.
                sprite->stopAllActions();
                sprite->setPosition(toVec(piece->getCurrentPos()));
                sprite->setScale(1.0f);
            }
        tipSwap = nullptr;
    }
    // The idle time restarts even when no hint was showing.
    idleTime = 0;
}
