// Opening a level of the campaign, or a staged one, in the level scene and waiting for its board.
#pragma once

namespace testsupport
{
class EngineHarness;
}

namespace gallery
{

// The turn has ended: the board waits for a swap, or the level is over.
bool turnOver();
// Opens the level at the given tutorial step; past the last one, no overlay covers the board.
bool openLevelAtGuideStep(testsupport::EngineHarness& harness, int level, int guideStep);
// Opens the level past its banner and tutorial, ready for the first swap.
bool openLevel(testsupport::EngineHarness& harness, int level);
// Swaps two neighbouring cells by touches, as a player does: a tap on each.
void swapByTouch(testsupport::EngineHarness& harness, int column1, int row1, int column2, int row2);

} // namespace gallery
