#include <array>
#include <cctype>
#include <string>

#include "Play.h"

namespace levels
{

namespace
{

struct ItemMark
{
    int type; // as the engine numbers items
    char letter;
    bool layered; // a capital letter for two layers or more
};

// The item shown for a cell is the first of these on it: what covers the piece before what lies under it.
constexpr std::array<ItemMark, 13> kItemMarks = {{
    {15, 'w', true},  // white chocolate
    {7, 'c', true},   // chocolate
    {11, 'm', false}, // chocolate machine
    {12, 't', true},  // colour stone
    {2, 's', true},   // snow
    {10, 'e', true},  // egg
    {16, 'k', false}, // jelly cake
    {8, 'd', false},  // double box
    {3, 'v', true},   // vine
    {9, 'f', true},   // fly
    {13, 'b', false}, // ice under a bear
    {1, 'i', true},   // ice
    {17, 'j', false}, // jam
}};

constexpr int kColourPiece = 7, kCollectA = 8, kCollectB = 9, kLiquorice = 10;
constexpr int kFirstSpecialEffect = 2, kLastSpecialEffect = 4; // column line, row line, bomb

char itemChar(const CellView& cell)
{
    for (const ItemMark& mark : kItemMarks)
        if (cell.has(mark.type))
            return mark.layered && cell.itemLevels[mark.type] >= 2 ? char(std::toupper(mark.letter))
                                                                   : mark.letter;
    return '.';
}

char pieceChar(const CellView& cell)
{
    if (cell.piece >= 1 && cell.piece <= 6)
        return cell.effect >= kFirstSpecialEffect && cell.effect <= kLastSpecialEffect
                   ? char('A' + cell.piece - 1)
                   : char('0' + cell.piece);
    if (cell.piece == kColourPiece)
        return '*';
    if (cell.piece == kCollectA || cell.piece == kCollectB)
        return 'x';
    if (cell.piece == kLiquorice)
        return 'l';
    return '_';
}

} // namespace

const char* const kBoardLegend =
    "a cell is its item and its piece, top row first; items: w white chocolate, c chocolate, m chocolate "
    "machine, t colour stone, s snow, e egg, k jelly cake, d double box, v vine, f fly, b ice under a bear, "
    "i ice, j jam (a capital for two layers or more), . none; pieces: 1-6 colours, A-F a line or bomb of "
    "colour 1-6, * colour piece, x collectible, l liquorice, _ none; a blank is no cell";

std::string boardPicture(const BoardView& board)
{
    std::string out;
    for (int r = board.rows - 1; r >= 0; --r)
    {
        if (r < 10)
            out += ' ';
        out += std::to_string(r);
        for (int c = 0; c < board.columns; ++c)
        {
            const CellView& cell = *board.at(c, r);
            out += ' ';
            out += cell.tile ? std::string{itemChar(cell), pieceChar(cell)} : "  ";
        }
        out += '\n';
    }
    return out;
}

} // namespace levels
