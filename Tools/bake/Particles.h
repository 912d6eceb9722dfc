// Particle systems: a JSON source with named values becomes the property list the engine reads.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace bake
{

// Every value of the format has a default, so a source states only what makes its effect.
std::string particlePlist(const rapidjson::Value& recipe, std::string& error);

} // namespace bake
