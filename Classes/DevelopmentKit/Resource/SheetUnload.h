// The one way a sprite sheet leaves the caches: its frames, and its texture under both the short
// name it was loaded by and the full path the texture cache may know it as.
#pragma once

#include "Engine/io/FileUtils.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/TextureCache.h"

#include <string>

inline void unloadSheet(const std::string& sheet, const std::string& texture)
{
    engine::SpriteFrameCache::getInstance()->removeSheet(sheet);
    engine::TextureCache::getInstance()->removeTexture(
        engine::FileUtils::getInstance()->fullPathForFilename(texture));
    engine::TextureCache::getInstance()->removeTexture(texture);
}
