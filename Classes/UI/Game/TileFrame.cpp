/*
 * Picks the frame piece for a grid corner from the four cells around it, and builds the names of
 * tile pictures.
 */
#include "UI/Game/TileFrame.h"

#include <cstdio>

int TileFrame::cornerMask(int column, int row, int columns, int rows,
                          const std::function<bool(int, int)>& hasTile)
{
    // Corners run from 0 to columns and 0 to rows, so edge corners lack some neighbours. At (0,0)
    // just the cell above right is asked for, giving 0 or 2.
    const bool left = column > 0, right = column < columns, above = row<rows, below = row> 0;
    int mask = 0;
    if (left && above && hasTile(column - 1, row))
        mask |= AboveLeft;
    if (right && above && hasTile(column, row))
        mask |= AboveRight;
    if (left && below && hasTile(column - 1, row - 1))
        mask |= BelowLeft;
    if (right && below && hasTile(column, row - 1))
        mask |= BelowRight;
    return mask;
}

bool TileFrame::isLighterTile(int column, int row)
{
    return (column + row) % 2 == 0;
}

std::string TileFrame::tileFrameName(int piece)
{
    char text[40];
    std::snprintf(text, sizeof text, "board_new_tile_%d.png", piece);
    return text;
}
