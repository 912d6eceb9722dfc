#pragma once
// The geometry of transport belts on screen: how a corner arrow turns around its cell corner, and
// where the markers of a belt's long jump sit.
#include "Engine/base/Types.h"

namespace BeltGeometry
{

// A corner arrow turns about pivot (the cell corner the belt bends round) from start to end (the
// middles of the two cell edges meeting there) by angle degrees, clockwise when positive.
struct CornerTurn
{
    float rotation = 0;
    engine::Vec2 pivot;
    engine::Vec2 start;
    engine::Vec2 end;
    float angle = 0;
};

// The turn of a belt corner (1 to 8) at cell centre P heading in direction (1 up, 2 right, 3 down,
// 4 left); false and turn unchanged for any other corner value.
bool cornerTurn(int corner, int direction, engine::Vec2 cellCentre, CornerTurn& turn);
// A point turned about pivot by degrees, counter-clockwise when positive.
engine::Vec2 rotateAbout(engine::Vec2 point, engine::Vec2 pivot, float degrees);
// Where a corner arrow rests: halfway along its quarter arc.
engine::Vec2 cornerArrowPosition(const CornerTurn& turn);
// The rotation of a belt's straight pieces and markers: (direction - 1) quarter turns clockwise.
float directionRotation(int direction);
// The rotation of a corner's plate and clipping mask.
float cornerRotation(int corner);
// Half a cell towards the belt's direction.
engine::Vec2 markerOffset(int direction);
// Long jumps cycle through three marker colours, three frames each.
inline constexpr int kMarkerColours = 3;
inline constexpr int kMarkerFramesPerColour = 3;
int firstMarkerFrame(int colour);

} // namespace BeltGeometry
