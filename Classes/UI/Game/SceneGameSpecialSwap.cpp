/*
 * Shows the effects of swapping two special pieces, with the swap type in the message choosing
 * sounds, bursts, beams and line effects. A swap of two colour pieces goes whole to
 * animateColorWithColorPieces; for the other types both pieces first pass through
 * animateNoneEffectPieces, and a branch then adds what belongs to the type. Line effects are not
 * played at once but appended to delayEffects. Sprites are looked up by the UUID of their piece.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/EffectSprites.h"
#include "UI/Game/PiecesSprite.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "Engine/render/Sprite.h"
#include "Match/element/BlockBase.h"
#include "Match/message/MatchMessages.h"

namespace
{

constexpr float kFrameSeconds = 0.025f;
constexpr float kLineDelay = 0.06f;

enum SwapKind
{
    SwapLineLineFirst = 1,
    SwapLineLineLast = 3,
    SwapBombRow = 4,
    SwapBombColumn = 5,
    SwapBombBomb = 6,
    SwapColourPlain = 7,
    SwapColourRow = 8,
    SwapColourColumn = 9,
    SwapColourBomb = 10,
    SwapColourColour = 11,
};

} // namespace

void CSceneGame::queueLineEffect(DelayShowEffectEnum kind, engine::Vec2 at)
{
    delayEffects.emplace_back(kind, true, kLineDelay, at);
}

void CSceneGame::handleEffectPiecesSwapMatch(MsgEffectSwapMatch* msg)
{
    const int kind = msg->swapType;
    Pieces* first = msg->piecesA;
    Pieces* second = msg->piecesB;
    // This type is taken out before the shared handling below, because its animation needs both
    // pieces together; with either one missing nothing is shown.
    if (kind == SwapColourColour)
    {
        if (first && second)
            animateColorWithColorPieces(first, second);
        return;
    }
    if (first)
        animateNoneEffectPieces(first);
    if (second)
        animateNoneEffectPieces(second);

    // Types 1 to 3 are handled as one range, so 2 is covered without a name. The direction comes
    // from each piece's own effect type, and a piece that is neither kind of line queues nothing.
    if (kind >= SwapLineLineFirst && kind <= SwapLineLineLast)
    {
        for (Pieces* piece : {first, second})
        {
            if (!piece)
                continue;
            const engine::Vec2 at = pointForColumnRow(piece->getColumn(), piece->getRow());
            if (piece->getEffectType() == EffectColumnLine)
                queueLineEffect(DelayShowEffectColumnLine, at);
            else if (piece->getEffectType() == EffectRowLine)
                queueLineEffect(DelayShowEffectRowLine, at);
        }
        return;
    }
    switch (kind)
    {
    case SwapBombRow:
    case SwapBombColumn:
        // One line is queued per listed cell, all in the same direction: three cells with type 4
        // give three row effects with equal delays.
        for (const CoordinateInt& cell : msg->cellList)
            queueLineEffect(kind == SwapBombRow ? DelayShowEffectRowLine : DelayShowEffectColumnLine,
                            pointForColumnRow(cell.column, cell.row));
        break;
    case SwapColourPlain:
        VoiceControl::shared()->playEffect(Sound::ColourBlast);
        break;
    case SwapBombBomb:
        VoiceControl::shared()->playEffect(Sound::Explosion);
        // The blast stands on the first piece's cell; without that piece the sound still plays.
        if (first)
            if (engine::Sprite* blast =
                    playBurst(effectLayer, 18, pointForColumnRow(first->getColumn(), first->getRow()),
                              "baozha9_%d.png", 1, 33, kFrameSeconds))
                blast->setScale(1.4f);
        break;
    case SwapColourRow:
    case SwapColourColumn:
    case SwapColourBomb:
    {
        VoiceControl::shared()->playEffect(Sound::ColourSwapBlast);
        // Without the colour piece's sprite there is nowhere for the bursts and beams to start;
        // the turned pieces still show their new pictures.
        engine::Node* source = first ? getSpriteByID(first->getObjUUID()) : nullptr;
        if (source)
            playBurst(effectLayer, 39, source->getPosition(), "line02_%d.png", 1, 10, kFrameSeconds);
        for (Pieces* turned : msg->changedPiecesList)
            if (auto* sprite = static_cast<PiecesSprite*>(getSpriteByID(turned->getObjUUID())))
            {
                sprite->updateDisplay(turned->getPiecesType(), turned->getEffectType());
                if (source)
                    colourBeam(source->getPosition(), sprite->getPosition());
            }
        break;
    }
    default:
        break;
    }
}
