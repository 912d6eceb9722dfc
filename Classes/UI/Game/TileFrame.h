#pragma once
// The board's frame and chequer, drawn from sprite frames "board_new_tile_%d.png": piece 0 is a
// plain tile (also the clipping stencil), 16 the lighter chequer tile, and 1 to 15 the frame
// pieces, one per pattern of the four cells meeting at a grid corner.
#include <functional>
#include <string>

namespace TileFrame
{

inline constexpr int kStencilTile = 0;
inline constexpr int kLighterTile = 16;

// Bit values of the four cells that meet at a grid corner.
enum CornerCell
{
    AboveLeft = 1,
    AboveRight = 2,
    BelowLeft = 4,
    BelowRight = 8,
};

// The frame piece at grid corner (column, row), 0 to 15 (0: no piece). hasTile answers for cells
// on the board only.
int cornerMask(int column, int row, int columns, int rows, const std::function<bool(int, int)>& hasTile);
// Tiles whose column and row add up to an even number get the lighter chequer tile.
bool isLighterTile(int column, int row);
// The sprite-frame name of a tile piece.
std::string tileFrameName(int piece);

} // namespace TileFrame
