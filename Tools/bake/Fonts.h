// Bitmap fonts: glyphs drawn with cairo from an installed typeface, outlined and shaded, packed into
// one page with a text .fnt beside it.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace bake
{

// `spec`: name, family, size, fill (two colours, top and bottom), outline, outlineWidth, shadow.
bool bakeFont(const rapidjson::Value& spec, const std::string& outDir, std::string& error);

} // namespace bake
