// Reads XML property lists (sprite sheets, particle systems) into a value tree.
#pragma once

#include "Engine/base/Value.h"

#include <optional>
#include <string>

namespace engine
{

// The top dictionary of a property list found through the search paths; nothing, with a logged
// error that names the file, when it is missing or damaged.
std::optional<ValueMap> readPropertyList(const std::string& filename);
std::optional<ValueMap> parsePropertyList(const std::string& text, const std::string& nameForErrors);

// "{x,y}" and "{{x,y},{w,h}}" texts of property lists.
bool parsePair(const std::string& text, float& first, float& second);
bool parseRectText(const std::string& text, float& x, float& y, float& w, float& h);

} // namespace engine
