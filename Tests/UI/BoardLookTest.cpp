// The board's geometry, its frame and chequer, and the pictures and drawing order of its items.
#include "UI/Game/BoardGeometry.h"
#include "UI/Game/ItemLook.h"
#include "UI/Game/TileFrame.h"

#include "Match/element/ItemBase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace
{

// Checks the pure lookups behind the level screen by giving them fixed inputs and comparing exact
// answers, with no scene or window built. Geometry cases chain two steps: the visible centre gives
// the board centre, and that with the board size gives the lower left origin from which points
// become cells. Frame cases describe a board as a set of cells and collect the corner masks
// through one shared helper. Item cases build real match items and ask for their picture name and
// z order, where an empty name or an empty optional means there is none.
const engine::Vec2 kVisibleCentre(540, 960);

TEST(BoardGeometry, NineByNineBoardSitsTwoTilesBelowTheCentre)
{
    const engine::Vec2 centre = BoardGeometry::boardCentre(kVisibleCentre);
    // A tile is 114 units wide, so two tiles down is 960 - 228 = 732.
    EXPECT_EQ(centre, engine::Vec2(540, 732));
    // Half of nine tiles is 4.5 * 114 = 513, which gives 540 - 513 = 27 and 732 - 513 = 219.
    EXPECT_EQ(BoardGeometry::boardOrigin(centre, 9, 9), engine::Vec2(27, 219));
}

TEST(BoardGeometry, PointsMapToCellsInsideTheBoundingRectangleOnly)
{
    const engine::Vec2 origin = BoardGeometry::boardOrigin(BoardGeometry::boardCentre(kVisibleCentre), 9, 9);
    // The board spans 27 to 1053 across and 219 to 1245 up. The left and bottom edges belong to
    // it, the right and top edges do not, so 1052.9 is still column 8 while 1053 is a miss.
    const struct
    {
        engine::Vec2 point;
        bool onBoard;
        int column, row;
    } cases[] = {
        {{27, 219}, true, 0, 0},        {{540, 732}, true, 4, 4},      {{1052.9f, 1244.9f}, true, 8, 8},
        {{1053, 732}, false, -1, -1},   {{26.9f, 300}, false, -1, -1}, {{540, 1245}, false, -1, -1},
        {{540, 218.9f}, false, -1, -1},
    };
    for (const auto& c : cases)
    {
        // Starting from 99 proves that a miss writes -1 to both outputs instead of leaving them
        // untouched.
        int column = 99, row = 99;
        EXPECT_EQ(BoardGeometry::cellAtPoint(c.point, origin, 9, 9, column, row), c.onBoard)
            << c.point.x << "," << c.point.y;
        EXPECT_EQ(column, c.column) << c.point.x << "," << c.point.y;
        EXPECT_EQ(row, c.row) << c.point.x << "," << c.point.y;
    }
}

TEST(BoardGeometry, OnlyOrthogonalNeighboursAreAdjacent)
{
    // Adjacent means exactly one step along one axis: a diagonal, the cell itself and a cell two
    // columns away are all refused.
    EXPECT_TRUE(BoardGeometry::adjacent(3, 3, 4, 3));
    EXPECT_TRUE(BoardGeometry::adjacent(3, 3, 3, 2));
    EXPECT_FALSE(BoardGeometry::adjacent(3, 3, 4, 4));
    EXPECT_FALSE(BoardGeometry::adjacent(3, 3, 3, 3));
    EXPECT_FALSE(BoardGeometry::adjacent(3, 3, 5, 3));
}

// The frame pieces of every grid corner of a board, with the tiles given as a set of cells.
std::map<std::pair<int, int>, int> framePieces(int columns, int rows,
                                               const std::set<std::pair<int, int>>& tiles)
{
    std::map<std::pair<int, int>, int> pieces;
    // Cells outside the board are not in the set, so they count as empty.
    const auto hasTile = [&](int c, int r) { return tiles.count({c, r}) > 0; };
    // Corners outnumber tiles by one each way, hence <= in both loops. A corner with mask 0
    // touches no tile and gets no entry.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            if (const int mask = TileFrame::cornerMask(c, r, columns, rows, hasTile))
                pieces[{c, r}] = mask;
    return pieces;
}

TEST(TileFrame, OneTileGetsItsFourCornersAndOneLighterTile)
{
    const auto pieces = framePieces(1, 1, {{0, 0}});
    // Each bit names the side on which a tile lies, seen from the corner: 1 above left, 2 above
    // right, 4 below left, 8 below right. Corner (0, 0) has the tile above right, so its mask is
    // 2.
    const std::map<std::pair<int, int>, int> expected = {{{0, 0}, 2}, {{1, 0}, 1}, {{0, 1}, 8}, {{1, 1}, 4}};
    EXPECT_EQ(pieces, expected);
    EXPECT_TRUE(TileFrame::isLighterTile(0, 0));
}

TEST(TileFrame, FullBoardHasClosedInnerCornersAndAChequer)
{
    std::set<std::pair<int, int>> tiles;
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 9; ++r)
            tiles.insert({c, r});
    const auto pieces = framePieces(9, 9, tiles);
    int inner = 0;
    for (const auto& [corner, mask] : pieces)
        if (corner.first > 0 && corner.first < 9 && corner.second > 0 && corner.second < 9)
        {
            // Four tiles meet here, so every bit is set: 1 + 2 + 4 + 8 = 15.
            EXPECT_EQ(mask, 15);
            ++inner;
        }
    // Counting the 8 x 8 inner corners shows that the mask check above really ran for each of
    // them.
    EXPECT_EQ(inner, 64);
    // All 10 x 10 corners have a piece, since even those on the rim touch a tile.
    EXPECT_EQ(pieces.size(), 100u);
    int lighter = 0;
    for (const auto& [c, r] : tiles)
        lighter += TileFrame::isLighterTile(c, r);
    // Cell (0, 0) is lighter and the shades alternate, so lighter tiles number 5 * 5 + 4 * 4 = 41.
    EXPECT_EQ(lighter, 41);
    EXPECT_EQ(TileFrame::tileFrameName(16), "board_new_tile_16.png");
}

TEST(TileFrame, HoleInTheBoardOpensTheFrameAroundIt)
{
    // A 3 x 3 board without its middle cell: each corner of the hole sees three tiles.
    std::set<std::pair<int, int>> tiles;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (!(c == 1 && r == 1))
                tiles.insert({c, r});
    const auto pieces = framePieces(3, 3, tiles);
    // The hole is cell (1, 1), which lies above right of corner (1, 1), so only that bit is
    // missing: 15 - 2 = 13.
    EXPECT_EQ(pieces.at({1, 1}), 15 - TileFrame::AboveRight);
    EXPECT_EQ(pieces.at({2, 1}), 15 - TileFrame::AboveLeft);
    EXPECT_EQ(pieces.at({1, 2}), 15 - TileFrame::BelowRight);
    EXPECT_EQ(pieces.at({2, 2}), 15 - TileFrame::BelowLeft);
}

TEST(ItemLook, PicturesFollowTheItemKindAndLevel)
{
    auto ice = std::make_unique<ItemIceCake>(2);
    auto stone = std::make_unique<ItemColourStone>(1, 3);
    auto jelly = std::make_unique<ItemJellyCake>(nullptr, 2);
    // The name follows the item's current level, not the one it was built with.
    jelly->setItemLevel(1);
    auto portal = std::make_unique<ItemTransmit>(0, 0, 1, 1, TransmitEntry);
    auto fly = std::make_unique<ItemFly>(1);
    auto belt = std::make_unique<ItemTransBoard>(0, 0, DirectionUp, -1, -1);

    EXPECT_EQ(ItemLook::pictureName(ice.get()), "game_screen_icon_ice2.png");
    EXPECT_EQ(ItemLook::pictureName(stone.get()), "game_screen_icon_colorstone_apricot.png");
    EXPECT_EQ(ItemLook::pictureName(jelly.get()), "game_screen_icon_jellycake1_1.png");
    EXPECT_EQ(ItemLook::pictureName(portal.get()), "chuansongmen_0.png");
    EXPECT_EQ(ItemLook::pictureName(fly.get()), "");
    EXPECT_EQ(ItemLook::pictureName(belt.get()), "");
    EXPECT_EQ(ItemLook::pictureName(nullptr), "");

    // These changes reuse the items checked above, so they must come after those checks. A piece
    // type or corner type without a picture gives an empty name.
    stone->setMatchPiecesType(7);
    EXPECT_EQ(ItemLook::pictureName(stone.get()), "");
    jelly->setCornerType(5);
    EXPECT_EQ(ItemLook::pictureName(jelly.get()), "");
}

TEST(ItemLook, ItemsStackBelowAndAbovePiecesInTheirOrder)
{
    auto bear = std::make_unique<ItemBearBottomIce>(3);
    auto vine = std::make_unique<ItemVine>(1);
    auto fly1 = std::make_unique<ItemFly>(1);
    auto fly2 = std::make_unique<ItemFly>(2);
    auto fly3 = std::make_unique<ItemFly>(3);
    auto creator = std::make_unique<ItemPiecesCreate>(0, 0);

    EXPECT_EQ(ItemLook::displayOrder(bear.get()), 0);
    EXPECT_EQ(ItemLook::displayOrder(vine.get()), 22);
    // The pieces' own z order lies strictly between 0 and 22, so the bear is drawn beneath them
    // and the vine over them.
    EXPECT_LT(*ItemLook::displayOrder(bear.get()), ItemLook::kPiecesZOrder);
    EXPECT_GT(*ItemLook::displayOrder(vine.get()), ItemLook::kPiecesZOrder);
    EXPECT_EQ(ItemLook::displayOrder(fly1.get()), 23);
    EXPECT_EQ(ItemLook::displayOrder(fly2.get()), 24);
    // The order of this kind depends on its constructor argument: 1 and 2 give neighbouring
    // layers, 3 gives none.
    EXPECT_EQ(ItemLook::displayOrder(fly3.get()), std::nullopt);
    EXPECT_EQ(ItemLook::displayOrder(creator.get()), std::nullopt);
}

} // namespace
