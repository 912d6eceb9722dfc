// Turns a picture name into a sprite: a frame of a loaded sheet, a texture already cached, or a
// loose image file. Loose images under "single/" and "singlepot/" are read as the ".webp" file of
// the same base name, whatever extension the screen writes.
#pragma once

#include "Engine/render/ShaderProgram.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/Texture.h"

#include <string>

namespace Common
{

class SpriteFactory
{
public:
    static SpriteFactory* GetInstance();

    engine::Sprite* CreateAuto(const std::string& name);
    engine::Sprite* Create(std::string name, bool rename);
    std::string GenResName(const std::string& name) const;

private:
    SpriteFactory();
};

} // namespace Common
