#pragma once
// The sprite of one board piece. It picks its picture from the piece's colour and special effect,
// so a piece that turns special, changes colour or comes back from the pool only needs new types
// and a refresh.
// A sprite's counted members need their full types wherever the sprite is built or destroyed.
#include "Engine/render/ShaderProgram.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/Texture.h"

#include <string>

class PiecesSprite : public engine::Sprite
{
public:
    static PiecesSprite* create(int piecesType, int effectType);
    using engine::Sprite::init;
    bool init(int piecesType, int effectType);

    virtual int getPiecesType() const { return piecesType; }
    // The setters only store the type; the picture changes at the next updateDisplay().
    virtual void setPiecesType(int type) { piecesType = type; }
    virtual int getEffectType() const { return effectType; }
    virtual void setEffectType(int type) { effectType = type; }

    void updateDisplay();
    void updateDisplay(int piecesType, int effectType);
    // Back to scale 1 without children, for the pool to hand the sprite out again.
    void reset();
    std::string getPiecesPictureName() const;
    std::string getTestPiecesPictureName(int withFolder) const;

private:
    int piecesType = 0;
    int effectType = 0;
};
