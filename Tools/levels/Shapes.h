#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace levels
{

// A board outline: '#' a cell, '.' a gap; lines[0] is the top row.
struct Shape
{
    std::string_view name;
    std::vector<std::string_view> lines;

    int columns() const { return int(lines.front().size()); }
    int rows() const { return int(lines.size()); }
    bool cell(int column, int row) const { return lines[size_t(rows() - 1 - row)][size_t(column)] == '#'; }
};

std::span<const Shape> allShapes();

} // namespace levels
