#pragma once
// Where the board lies on the screen: its centre, its lower-left corner, and the cell under a point.
#include "Engine/base/Types.h"
#include "Match/element/MatchTypes.h"

namespace BoardGeometry
{

// The match engine's board positions are screen positions of the board layers.
inline engine::Vec2 toVec(MatchVec2 point)
{
    return {point.x, point.y};
}

// The board sits this many tile heights below the centre of the visible rectangle.
inline constexpr float kCentreDropInTiles = 2.0f;

// The board centre handed to the match engine for a visible rectangle centred at visibleCentre.
engine::Vec2 boardCentre(engine::Vec2 visibleCentre);
// The lower-left corner of a board of columns x rows cells around centre.
engine::Vec2 boardOrigin(engine::Vec2 centre, int columns, int rows);
// The cell whose rectangle holds the point (the board's bounding rectangle; cells without a tile
// count too); false and -1, -1 off the board. The right and top edges are outside.
bool cellAtPoint(engine::Vec2 point, engine::Vec2 origin, int columns, int rows, int& column, int& row);
// The same mapping without the bounds test.
void cellAtPointUnbounded(engine::Vec2 point, engine::Vec2 origin, int& column, int& row);
// Orthogonal neighbours only.
bool adjacent(int column1, int row1, int column2, int row2);
// The grid corner (c, r) lies below and left of cell (c, r)'s centre by half a cell.
engine::Vec2 cornerPoint(engine::Vec2 cellCentre);

} // namespace BoardGeometry
