// Opening a level of the campaign, or a staged one, in the level scene and waiting for its board.
#pragma once

#include "Engine/base/Types.h"

namespace testsupport
{
class EngineHarness;
}

namespace gallery
{

// The board waits for the player's swap.
bool boardWaiting();
// The turn has ended: the board waits for a swap, or the level is over.
bool turnOver();
// Steps until the condition holds, in real time as well, so that the loader's threads can decode the
// level's sheets.
bool waitUntil(testsupport::EngineHarness& harness, bool (*condition)(), double seconds);
// Opens the level at the given tutorial step; past the last one, no overlay covers the board.
bool openLevelAtGuideStep(testsupport::EngineHarness& harness, int level, int guideStep);
// Opens the level past its banner and tutorial, ready for the first swap.
bool openLevel(testsupport::EngineHarness& harness, int level);
// The centre of a cell on screen, in design units.
engine::Vec2 cellPoint(int column, int row);
// Swaps two neighbouring cells by touches, as a player does: a tap on each.
void swapByTouch(testsupport::EngineHarness& harness, int column1, int row1, int column2, int row2);

} // namespace gallery
