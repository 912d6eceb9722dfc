/*
 * Shows what happens when pieces vanish: shrinking, bursts, beams and explosions. A matched line
 * or bomb piece does not draw its board-wide effect at once but queues it through queueLineEffect;
 * the paly methods draw such a ShowEffectDelay and mark it done. Colour pieces take another path,
 * with beams from colorEffectMatchEffect to the given targets. Sprites that shrink are handed to
 * dropSprite at the end, which takes them off the list and the board.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/EffectSprites.h"
#include "UI/Game/PiecesSprite.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "Engine/action/Actions.h"
#include "Engine/render/Sprite.h"
#include "Match/element/BlockBase.h"
#include "Match/model/MatchChain.h"

#include <cmath>
#include <map>

namespace
{

// At 0.025 s a frame, a burst of 42 frames lasts 1.05 s.
constexpr float kFrameSeconds = 0.025f;
constexpr float kShrinkSeconds = 9 * kUnit;
constexpr float kDegreesPerRadian = 57.2958f;

// The board-wide effect a matched special piece queues.
const std::map<int, DelayShowEffectEnum> kQueuedEffects = {
    {EffectRowLine, DelayShowEffectRowLine},
    {EffectColumnLine, DelayShowEffectColumnLine},
    {EffectBomb, DelayShowEffectBomb},
};

// Takes a vanished piece's sprite off the board; opacity back to full for the pool.
void dropSprite(CSceneGame* level, engine::Node* sprite)
{
    level->removeSpriteFromList(sprite);
    // Stops whatever else still runs on the sprite, including the sequence that made this call, so
    // the call has to be the last step of its sequence.
    sprite->stopAllActions();
    sprite->removeFromParent();
    sprite->setOpacity(255);
}

void lineBeams(engine::Node* layer, const ShowEffectDelay& effect, float firstTurn, float secondTurn,
               float flashTurn)
{
    for (const float turn : {firstTurn, secondTurn})
        if (engine::Sprite* beam =
                playBurst(layer, 15, effect.position, "hengxiao01_%d.png", 1, 18, kFrameSeconds))
        {
            // The anchor in the middle of the left edge makes the beam start at the effect's
            // position and turn around it. Turns of 180 and 0 cover both sides of a row, -90 and
            // 90 both ways along a column.
            beam->setAnchorPoint({0, 0.5f});
            beam->setRotation(turn);
        }
    if (engine::Sprite* flash =
            playBurst(layer, 16, effect.position, "hengxiao02_%d.png", 1, 19, kFrameSeconds))
        flash->setRotation(flashTurn);
}

} // namespace

void CSceneGame::animateObstaclePiecesMatch(Pieces* piece)
{
    engine::Node* sprite = getSpriteByID(piece->getObjUUID());
    if (!sprite)
        return;
    // The burst needs the sprite's position, so it is started before the sprite is removed.
    playBurst(effectLayer, 11, sprite->getPosition(), "caodui_%d.png", 1, 28, kFrameSeconds,
              BurstOptions::normalBlend());
    sprite->stopAllActions();
    sprite->setOpacity(255);
    removeSpriteFromList(sprite);
    sprite->removeFromParent();
}

void CSceneGame::animateNoneEffectPieces(Pieces* piece)
{
    auto* sprite = static_cast<PiecesSprite*>(getSpriteByID(piece->getObjUUID()));
    if (!sprite)
        return;
    // The sprite stays in the list while it shrinks; it is dropped only after kShrinkSeconds.
    sprite->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kShrinkSeconds, 0),
        engine::Call::create([this, sprite] { dropSprite(this, sprite); }),
    }));
    piecesMatchEffect(sprite);
}

void CSceneGame::piecesMatchEffect(PiecesSprite* sprite)
{
    if (!sprite)
        return;
    const int type = sprite->getPiecesType();
    // Only types within the colour range, both ends included, get the common burst; others just
    // shrink.
    if (type >= PiecesColorFirst && type <= PiecesColorLast)
        playBurst(effectLayer, 4, sprite->getPosition(), "putongxiaochu_%d.png", 1, 42, kFrameSeconds);
}

void CSceneGame::effectPiecesMatchEffect(Pieces* piece)
{
    const int effect = piece->getEffectType();
    // A colour piece only sounds here; its beams need a list of targets and are drawn by
    // colorEffectMatchEffect.
    if (effect == EffectColor)
    {
        VoiceControl::shared()->playEffect(Sound::ColourBlast);
        return;
    }
    const auto queued = kQueuedEffects.find(effect);
    // The place comes from the column and row, not from the sprite, so the effect does not depend
    // on a sprite being there. Effects that are not in the map queue nothing.
    if (queued != kQueuedEffects.end())
        queueLineEffect(queued->second, pointForColumnRow(piece->getColumn(), piece->getRow()));
}

void CSceneGame::colorEffectMatchEffect(unsigned long long id, std::vector<RecordColorMatch>& targets)
{
    engine::Node* source = getSpriteByID(id);
    if (!source)
        return;
    const engine::Vec2 from = source->getPosition();
    playBurst(effectLayer, 39, from, "line02_%d.png", 1, 10, kFrameSeconds);
    // Targets that have no sprite are skipped without stopping the rest.
    for (const RecordColorMatch& target : targets)
        if (engine::Node* hit = getSpriteByID(target.piecesID))
            colourBeam(from, hit->getPosition());
}

// A beam standing on the colour piece and reaching the target, and the hit that follows it.
void CSceneGame::colourBeam(engine::Vec2 from, engine::Vec2 to)
{
    const engine::Vec2 v = to - from;
    if (engine::Sprite* beam = playBurst(effectLayer, 40, from, "line01_%d.png", 1, 11, kFrameSeconds))
    {
        beam->setAnchorPoint({0.5f, 0});
        // The picture points up and turns clockwise. A target straight above gives 90 - 90 = 0 and
        // no turn; one to the right gives 90 - 0 = 90.
        beam->setRotation(90 - std::atan2(v.y, v.x) * kDegreesPerRadian);
        // Stretches the beam to the distance: 300 away with a picture 100 high gives a scale of 3.
        // The check avoids dividing by zero.
        if (beam->getContentSize().height > 0)
            beam->setScaleY(v.length() / beam->getContentSize().height);
    }
    playColourHit(effectLayer, to);
}

void CSceneGame::animateColorWithColorPieces(Pieces* first, Pieces* second)
{
    // Halfway between the two cells: for columns 3 and 4 in one row, half a tile width from the
    // first piece.
    const engine::Vec2 meet = pointForColumnRow(first->getColumn(), first->getRow()) +
                              engine::Vec2((second->getColumn() - first->getColumn()) * 0.5f * Cof_TileWidth,
                                           (second->getRow() - first->getRow()) * 0.5f * Cof_TileHeight);
    for (Pieces* piece : {first, second})
        if (engine::Node* sprite = getSpriteByID(piece->getObjUUID()))
        {
            sprite->setLocalZOrder(27);
            // The pieces meet after 0.1 s, wait until 0.4 s and are gone at 0.6 s. The flash set
            // to appear after 0.5 s therefore covers the last part of their shrinking.
            sprite->runAction(engine::Sequence::create({
                engine::Spawn::create(
                    {engine::ScaleTo::create(0.1f, 1.5f), engine::MoveTo::create(0.1f, meet)}),
                engine::Delay::create(0.3f),
                engine::ScaleTo::create(0.2f, 0),
                engine::Call::create([this, sprite] { dropSprite(this, sprite); }),
            }));
        }
    VoiceControl::shared()->playEffect(Sound::Swap);
    if (engine::Sprite* flash = playBurst(effectLayer, 41, meet, "bigbang01_%d.png", 1, 34, kFrameSeconds,
                                          BurstOptions::appearingAfter(0.5f)))
        flash->setScale(2.0f);
    playShockRing(effectLayer, 41, meet, 0.5f + 8 * kUnit);
}

void CSceneGame::palyHorizontalEffect(ShowEffectDelay& effect)
{
    // The caller can mute an effect through playSound; the picture is drawn either way.
    if (effect.playSound)
        VoiceControl::shared()->playEffect(Sound::Line);
    lineBeams(topEffectLayer, effect, 180, 0, 0);
    // Marks the effect as started; the beams go on playing after this.
    effect.done = true;
}

void CSceneGame::palyVerticalEffect(ShowEffectDelay& effect)
{
    if (effect.playSound)
        VoiceControl::shared()->playEffect(Sound::Line);
    lineBeams(topEffectLayer, effect, -90, 90, 90);
    effect.done = true;
}

void CSceneGame::palyBombEffect(ShowEffectDelay& effect)
{
    if (effect.playSound)
        VoiceControl::shared()->playEffect(Sound::Explosion);
    playBurst(topEffectLayer, 18, effect.position, "baozha9_%d.png", 1, 33, kFrameSeconds);
    effect.done = true;
}
