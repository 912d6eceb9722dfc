/*
 * Converts between screen points and board cells using the tile size alone. boardCentre gives the
 * centre, boardOrigin turns it into the lower-left corner, and the cell lookups measure from that
 * corner.
 */
#include "UI/Game/BoardGeometry.h"

#include "Match/element/MatchTypes.h"

#include <cmath>
#include <cstdlib>

engine::Vec2 BoardGeometry::boardCentre(engine::Vec2 visibleCentre)
{
    return visibleCentre - engine::Vec2(0, kCentreDropInTiles * Cof_TileHeight);
}

engine::Vec2 BoardGeometry::boardOrigin(engine::Vec2 centre, int columns, int rows)
{
    return centre - engine::Vec2(Cof_TileWidth * columns / 2, Cof_TileHeight * rows / 2);
}

bool BoardGeometry::cellAtPoint(engine::Vec2 point, engine::Vec2 origin, int columns, int rows, int& column,
                                int& row)
{
    const engine::Vec2 q = point - origin;
    // Tested before the casts, which cut towards zero and would turn a point just left of the
    // board into column 0.
    if (q.x >= 0 && q.x < columns * Cof_TileWidth && q.y >= 0 && q.y < rows * Cof_TileHeight)
    {
        column = static_cast<int>(q.x / Cof_TileWidth);
        row = static_cast<int>(q.y / Cof_TileHeight);
        return true;
    }
    column = row = -1;
    return false;
}

void BoardGeometry::cellAtPointUnbounded(engine::Vec2 point, engine::Vec2 origin, int& column, int& row)
{
    const engine::Vec2 q = point - origin;
    // A point less than one tile left of the origin also gives column 0, so the result alone does
    // not show that a point is on the board.
    column = static_cast<int>(q.x / Cof_TileWidth);
    row = static_cast<int>(q.y / Cof_TileHeight);
}

bool BoardGeometry::adjacent(int column1, int row1, int column2, int row2)
{
    // A diagonal neighbour sums to 2 and the same cell to 0, so neither counts.
    return std::abs(column1 - column2) + std::abs(row1 - row2) == 1;
}

engine::Vec2 BoardGeometry::cornerPoint(engine::Vec2 cellCentre)
{
    return cellCentre - engine::Vec2(Cof_TileWidth / 2, Cof_TileHeight / 2);
}
