#pragma once

#include <string>
#include <utility>
#include <vector>

#include "LevelFile.h"

namespace levels
{

// A level as drawn: one character a cell, the top line being the top row.
//   .  gap              o  plain cell        i I  ice (1, 2)          1-5  snow of that level
//   v V vine (1, 2)     c C chocolate (1, 2)  w W white chocolate     f F  fly (1, 2)
//   e E egg (2, 3)      m  chocolate machine  s S colour stone (1, 2) d    double box
//   j  jam              J  jelly cake (top-left; the three other quarters are 'q')
//   x  collectible      g  gift box         l  liquorice piece    k  chameleon piece
//   B  bear over ice, the cell below 'i'
//   R L U D belt moving right, left, up, down
// Spawners go on every column top, or portals from the column part above when `portals` is set;
// collection holes go on every column bottom when the level collects.
struct Blueprint
{
    std::vector<std::string> grid;
    int colours = 5;
    std::vector<std::pair<int, int>> missions; // a target of kAll counts the board's obstacles
    int moves = 25;
    bool portals = false;
    std::vector<std::string> fixedColours; // digits 1-6 a cell, same layout; empty for none
    int stoneColour = 1;
    std::vector<int> collectExpect;
    std::vector<int> chameleon;
    int liquoriceMin = 0;
    std::vector<int> randomElement;
};

constexpr int kAll = -1;

// Counts of what the board holds, for missions and for the rule checker.
struct Supply
{
    int ice = 0, snow = 0, chocolate = 0, whiteChoc = 0, flies1 = 0, flies2 = 0, stones = 0, bears = 0;
    int jam = 0, freeCells = 0, machines = 0;
};
Supply supplyOf(const LevelFile& level);
int missionSupply(const LevelFile& level, int type);

// The level text of a blueprint, with provisional star thresholds.
LevelFile build(const Blueprint& blueprint);

// Provisional thresholds from the move limit, before the bots have played the level.
std::vector<int> provisionalLimit(int moves);

} // namespace levels
