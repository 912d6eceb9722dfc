// A level written for the gallery: every piece placed, so that a chosen swap is certain to do what the
// page shows. The level scene plays it like any other, from the level text the match engine reads.
#pragma once

#include <string>
#include <vector>

namespace testsupport
{
class EngineHarness;
}

namespace gallery
{

// Element codes of the level text, and the belts' directions.
namespace element
{
constexpr int kIce = 14, kSnow = 15, kVine = 16, kHole = 19, kChocolate = 22, kBox = 23, kFly = 24, kEgg = 25,
              kMachine = 26, kStone = 27, kBear = 28, kBelt = 30, kWhiteChocolate = 31, kJellyCake = 33,
              kJam = 34;
constexpr int kBeltUp = 1, kBeltRight = 2, kBeltDown = 3, kBeltLeft = 4;
} // namespace element

// Items stacked on one cell, as the level text's element entries: code, parameters..., code, ...
struct StagedItems
{
    int column;
    int row;
    std::vector<int> entries;
};

struct StagedLevel
{
    // One line a row, top row first, one token a cell, separated by spaces:
    //   1-6        a piece of that colour, with an optional special: h row line, v column line, b bomb,
    //              m chameleon, g gift box, f fish (say "3b" for a bomb of colour 3)
    //   *          a colour piece          l  liquorice
    //   k          a collectible of mission 7 (piece type 8)   K  one of mission 8 (piece type 9)
    //   .          a cell the deal fills (or that an item fills)   _  no cell
    std::vector<std::string> pieces;
    std::vector<StagedItems> items;
    // Kinds the spawners of the top cells deal (the element code's mask); 0: no spawners.
    int spawnerMask = 1;
    // Mission pairs, type then target.
    std::vector<int> missions = {1, 99};
    // Further members of the level text, written as they stand (",\"transmit\":[[...]]").
    std::string extra;
};

// A board of plain pieces of colours 1 to 4 in a pattern with no run and no swap that makes one; pages
// set the few cells that matter on it.
StagedLevel plainBoard(int columns, int rows);
// Sets the cell's token; the column and row count from the bottom left, as the engine counts them.
void setPiece(StagedLevel& level, int column, int row, const std::string& token);

// The level text of the staged level; the match engine refuses it, with its reason, when it breaks
// the format or has a ready run.
std::string stagedLevelText(const StagedLevel& level);

// Opens the staged level in the level scene in place of a campaign level, and fixes the chance that
// refills the board, so the same page always shows the same pieces falling in.
bool openStagedLevel(testsupport::EngineHarness& harness, const StagedLevel& level);

} // namespace gallery
