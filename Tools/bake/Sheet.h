// Sprite sheets: trimmed frames packed into power-of-two pages, each a WebP texture with an XML
// property list beside it.
#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace bake
{

struct SheetFrame
{
    std::string name;
    Image image; // untrimmed, at the sheet's pixel density
};

struct Placement
{
    std::string name;
    int page = 0;
    Rect rect; // trimmed picture in the page, y down
    Rect trim; // the same picture in the untrimmed source
    int sourceW = 0, sourceH = 0;
};

struct PackedSheet
{
    std::vector<Image> pages;
    std::vector<Placement> placements;
};

constexpr int kMaxPageSize = 2048;
constexpr int kExtrude = 2;
constexpr int kGap = 2;

PackedSheet packFrames(const std::vector<SheetFrame>& frames);

// Writes STEM0.webp/.plist, STEM1... into `dir`; the page names are returned in order.
bool writeSheetGroup(const std::string& dir, const std::string& stem, const std::vector<SheetFrame>& frames,
                     int density, std::vector<std::string>& pageNames, std::string& error,
                     PackedSheet* packedOut = nullptr);

std::string plistFor(const PackedSheet& sheet, int page, const std::string& textureName, int density);

} // namespace bake
