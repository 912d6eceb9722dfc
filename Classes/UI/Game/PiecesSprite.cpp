/*
 * Keeps a piece's two types and derives its picture from them through PiecesLook whenever
 * updateDisplay runs.
 */
#include "UI/Game/PiecesSprite.h"

#include "UI/Game/PiecesLook.h"

#include "Engine/render/SpriteFrame.h"

PiecesSprite* PiecesSprite::create(int piecesType, int effectType)
{
    return engine::create<PiecesSprite>(piecesType, effectType);
}

bool PiecesSprite::init(int piecesType_, int effectType_)
{
    // The types have to be stored first, since the frame name for the base init is computed from
    // them.
    piecesType = piecesType_;
    effectType = effectType_;
    if (!engine::Sprite::init(engine::SpriteFrameCache::getInstance()->getFrame(getPiecesPictureName())))
        return false;
    updateDisplay();
    return true;
}

void PiecesSprite::updateDisplay()
{
    setFrame(getPiecesPictureName());
}

void PiecesSprite::updateDisplay(int piecesType_, int effectType_)
{
    piecesType = piecesType_;
    effectType = effectType_;
    updateDisplay();
}

// Types and picture stay as they were; the pool calls updateDisplay next to set them.
void PiecesSprite::reset()
{
    setScale(1.0f);
    removeAllChildren();
}

std::string PiecesSprite::getPiecesPictureName() const
{
    return PiecesLook::pictureName(piecesType, effectType);
}

std::string PiecesSprite::getTestPiecesPictureName(int withFolder) const
{
    // Only the value 1 asks for the folder.
    return PiecesLook::testPictureName(piecesType, effectType, withFolder == 1);
}
