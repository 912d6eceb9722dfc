// The figures of the real game on the real engine: a level played by a bot to its end, a settled
// board against the plain cost of drawing its pixels, and the level map scrolled by touches.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench
{

using Figures = std::vector<std::pair<std::string, double>>;

// Empty when the game could not be brought to a level or the map; the reason is on standard error.
Figures gameFigures(const std::string& package, int width, int height);

} // namespace bench
