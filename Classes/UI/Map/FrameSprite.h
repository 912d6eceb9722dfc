// A sprite of a sprite frame, or an empty sprite when the frame is missing, so that a screen still
// builds (and lays out) with a picture absent from the package.
#pragma once

#include "Engine/render/Sprite.h"

#include <string>

inline engine::Sprite* frameSpriteOrBlank(const std::string& name)
{
    engine::Sprite* sprite = engine::Sprite::createFromFrame(name);
    return sprite ? sprite : engine::Sprite::create();
}
