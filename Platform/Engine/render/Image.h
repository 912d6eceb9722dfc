// Decoded pictures in memory: straight-alpha RGBA rows, top row first.
#pragma once

#include "Engine/base/Data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool isValid() const { return width > 0 && height > 0; }
    // Decodes WebP, PNG or JPEG; logs an error naming `nameForErrors` and answers an empty image
    // when the bytes are not a picture. Safe on any thread.
    static Image decode(const Data& bytes, const std::string& nameForErrors);
    static Image load(const std::string& filename);
    // Writes a lossless WebP or, by the extension, a PNG.
    bool save(const std::string& fullPath) const;
};

} // namespace engine
