// What a frame drawn only where it changed costs against the same frame drawn whole, over scenes
// that are hard on the first: long batches under a few spread movers, hundreds of movers, and the
// game's own screens at rest.
#pragma once

#include "GameBench.h"

namespace bench
{

// Empty when a scene could not be shown; the reason is on standard error.
Figures renderFigures(const std::string& package, int width, int height);

} // namespace bench
