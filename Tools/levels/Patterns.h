#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace levels
{

// Where a level's obstacles go, drawn on a 9 x 9 canvas: 'A' cells take the level's main obstacle,
// 'B' cells its second one, '.' nothing; lines[0] is the top row. Smaller boards take the centre.
struct Pattern
{
    std::string_view name;
    std::vector<std::string_view> lines;

    char at(int column, int row, int columns, int rows) const;
};

std::span<const Pattern> allPatterns();

} // namespace levels
