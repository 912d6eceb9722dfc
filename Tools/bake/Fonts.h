// Bitmap fonts: glyphs drawn with cairo from an installed typeface, outlined and shaded, packed into
// one page with a text .fnt beside it.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace bake
{

// `recipe`: name, family, size, fill (two colours, top and bottom), outline, outlineWidth, shadow, and
// glyphs: the characters to carry (all of printable ASCII when absent).
// With a contact folder, the glyph page is also written there for review.
bool bakeFont(const rapidjson::Value& recipe, const std::string& outDir, const std::string& contactDir,
              std::string& error);

} // namespace bake
