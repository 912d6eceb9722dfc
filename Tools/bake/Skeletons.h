// Skeletal animations: regions drawn from SVG, packed into one atlas page (also readable as a sprite
// sheet), and the bones, slots and animations of the source written out as they stand.
#pragma once

#include "Bake.h"

#include <rapidjson/document.h>

#include <string>

namespace bake
{

bool bakeSkeleton(const Context& ctx, const std::string& name, const rapidjson::Value& recipe,
                  std::string& error);

} // namespace bake
