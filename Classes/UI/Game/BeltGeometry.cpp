/*
 * Works out positions and rotations for belt pieces from cell centres and the tile size, with no
 * state of its own. cornerTurn turns a corner number into a CornerTurn, which cornerArrowPosition
 * then uses to place the arrow. Belt angles count clockwise while rotateAbout counts
 * counter-clockwise, so signs flip where the two meet.
 */
#include "UI/Game/BeltGeometry.h"

#include "Match/element/MatchTypes.h"

#include <cmath>
#include <numbers>

namespace
{

constexpr float kQuarterTurn = 90;
constexpr float kEighthTurn = 45;
constexpr int kCornersPerBend = 4;

// Corner pivots and edge midpoints in half cells from the centre: pivot, start, end.
struct CornerShape
{
    int pivotX, pivotY, startX, startY, endX, endY;
};

// Corners 1 to 4 turn clockwise, 5 to 8 counter-clockwise round the same four cell corners.
constexpr CornerShape kCornerShapes[] = {
    {1, -1, 0, -1, 1, 0}, {-1, -1, -1, 0, 0, -1}, {-1, 1, 0, 1, -1, 0}, {1, 1, 1, 0, 0, 1},
    {1, -1, 1, 0, 0, -1}, {-1, -1, 0, -1, -1, 0}, {-1, 1, -1, 0, 0, 1}, {1, 1, 0, 1, 1, 0},
};

engine::Vec2 halfCells(engine::Vec2 centre, int x, int y)
{
    return centre + engine::Vec2(x * Cof_TileWidth / 2, y * Cof_TileHeight / 2);
}

} // namespace

bool BeltGeometry::cornerTurn(int corner, int direction, engine::Vec2 cellCentre, CornerTurn& turn)
{
    if (corner < 1 || corner > 2 * kCornersPerBend)
        return false;
    const CornerShape& shape = kCornerShapes[corner - 1];
    const bool clockwise = corner <= kCornersPerBend;
    // The arrow points midway between the two headings: a clockwise corner leaving to the right
    // (direction 2) gives 90 - 45 = 45 degrees.
    turn.rotation = directionRotation(direction) + (clockwise ? -kEighthTurn : kEighthTurn);
    turn.pivot = halfCells(cellCentre, shape.pivotX, shape.pivotY);
    turn.start = halfCells(cellCentre, shape.startX, shape.startY);
    turn.end = halfCells(cellCentre, shape.endX, shape.endY);
    // Half of the quarter arc between start and end, which is why cornerArrowPosition needs just
    // one turn by it.
    turn.angle = clockwise ? kEighthTurn : -kEighthTurn;
    return true;
}

engine::Vec2 BeltGeometry::rotateAbout(engine::Vec2 point, engine::Vec2 pivot, float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    const engine::Vec2 d = point - pivot;
    return pivot + engine::Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

engine::Vec2 BeltGeometry::cornerArrowPosition(const CornerTurn& turn)
{
    // Negated because a positive angle is clockwise here. For corner 1 the start lies left of the
    // pivot, and the turn carries it up and to the right along the arc.
    return rotateAbout(turn.start, turn.pivot, -turn.angle);
}

float BeltGeometry::directionRotation(int direction)
{
    return (direction - 1) * kQuarterTurn;
}

float BeltGeometry::cornerRotation(int corner)
{
    // Corners 1 and 5 bend round the same cell corner and both give 0; 2 and 6 both give 90.
    return ((corner - 1) % kCornersPerBend) * kQuarterTurn;
}

engine::Vec2 BeltGeometry::markerOffset(int direction)
{
    // The opposite sign of directionRotation, again for rotateAbout: direction 2 turns the upward
    // offset by -90 degrees, so it points right.
    return rotateAbout(engine::Vec2(0, 0.5f * Cof_TileHeight), engine::Vec2(),
                       (1 - direction) * kQuarterTurn);
}

int BeltGeometry::firstMarkerFrame(int colour)
{
    // Colours count from 0 and frames from 1, so colours 0, 1 and 2 begin at frames 1, 4 and 7.
    return kMarkerFramesPerColour * colour + 1;
}
