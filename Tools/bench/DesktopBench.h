// The desktop program's own loop, window and host running the game at rest: how much of a core it
// takes and how many frames it draws a second on the home screen, the map, a level and the dialogs
// over them (help over home, the level-start dialog over the map, the win dialog over a level).
#pragma once

#include "GameBench.h"

namespace bench
{

// Empty when a screen never showed; the reason is on standard error.
Figures desktopFigures(const std::string& package, int width, int height);

} // namespace bench
