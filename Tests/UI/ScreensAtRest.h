// The game's screens and dialogs that kept-frame tests bring to rest one after another, with how
// much of the view a frame at rest may draw again on each.
#pragma once

#include "support/EngineHarness.h"

#include <functional>
#include <vector>

namespace testsupport
{

struct ScreenAtRest
{
    const char* name;
    // Opens it over or after the one before; false when it does not open.
    std::function<bool()> open;
    // The most of the view that a frame at rest draws again, where the buffer holds the last frame.
    float mostRedrawn;
};

// Home, help, the map, the level-start dialog, a level, the win dialog and a returning player's
// map, in that order.
std::vector<ScreenAtRest> screensAtRest(EngineHarness& game);

} // namespace testsupport
