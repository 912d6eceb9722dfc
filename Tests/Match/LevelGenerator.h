#pragma once
// Random level texts that mix every item kind, for the soak, replay and mutation runs.
#include <cstdint>
#include <string>

namespace matchtest
{
std::string generateLevel(uint64_t seed);
} // namespace matchtest
