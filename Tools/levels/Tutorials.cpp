/*
 * Holds the guided swaps of the first levels and builds boards on which they work. The check looks
 * for runs of one colour, makes the swap on a copy and compares the single run that results with
 * the guided cells. The builder places the guided pieces, fills the other cells with colours that
 * make no run, and tries again until that same check accepts the board.
 */
#include "Tutorials.h"

#include <algorithm>
#include <set>

namespace levels
{

namespace
{

constexpr int kRun = 3;

bool plainColour(int type)
{
    return type >= 1 && type <= 6;
}

// Gives 0 for a gap, a piece outside 1 to 6 or a piece with an effect, so such cells break a run.
int colourAt(const LevelFile& level, int c, int r)
{
    if (!level.isTile(c, r))
        return 0;
    const Cell& cell = level.at(c, r);
    return plainColour(cell.pieceType) && cell.pieceEffect == kNoEffect ? cell.pieceType : 0;
}

// Cells of the runs through (c, r), horizontal and vertical, merged into one shape.
std::set<std::pair<int, int>> shapeAt(const LevelFile& level, int c, int r)
{
    std::set<std::pair<int, int>> cells;
    const int colour = colourAt(level, c, r);
    // Without this exit, colour 0 would equal the 0 that colourAt gives for cells that are not
    // tiles, and the loops below could run on past the board.
    if (!colour)
        return cells;
    const int dirs[2][2] = {{1, 0}, {0, 1}};
    for (auto& d : dirs)
    {
        std::vector<std::pair<int, int>> line{{c, r}};
        for (int s = -1; s <= 1; s += 2)
            for (int k = 1; colourAt(level, c + s * k * d[0], r + s * k * d[1]) == colour; ++k)
                line.push_back({c + s * k * d[0], r + s * k * d[1]});
        if (int(line.size()) >= kRun)
            cells.insert(line.begin(), line.end());
    }
    return cells;
}

} // namespace

const std::vector<Tutorial>& tutorials()
{
    // In each entry `to` belongs to the run and `from` does not. The list is built on the first
    // call and kept, so pointers from tutorialOf stay valid.
    static const std::vector<Tutorial> list = {
        {1, {5, 4}, {5, 5}, {{5, 5}, {6, 5}, {7, 5}}, Made::Three},
        {2, {1, 1}, {0, 1}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, Made::Line},
        {3, {2, 4}, {2, 5}, {{2, 5}, {2, 6}, {2, 7}, {1, 5}, {3, 5}}, Made::Bomb},
        {4, {4, 3}, {5, 3}, {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}, Made::ColourPiece},
    };
    return list;
}

const Tutorial* tutorialOf(int level)
{
    for (const Tutorial& t : tutorials())
        if (t.level == level)
            return &t;
    return nullptr;
}

std::vector<std::vector<Cell2>> runsOf(const LevelFile& level)
{
    // Runs that share a cell are one shape, as an L or a T is.
    std::vector<std::vector<Cell2>> runs;
    std::set<std::pair<int, int>> seen;
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c)
        {
            if (seen.count({c, r}) || shapeAt(level, c, r).empty())
                continue;
            std::vector<Cell2> run;
            std::vector<std::pair<int, int>> todo{{c, r}};
            seen.insert({c, r});
            while (!todo.empty())
            {
                auto [x, y] = todo.back();
                todo.pop_back();
                run.push_back({x, y});
                // Asking again from every cell found brings in arms that cross the run away from
                // (c, r). Two stacked rows of three stay two runs, as their columns are only two
                // long.
                for (auto cell : shapeAt(level, x, y))
                    if (seen.insert(cell).second)
                        todo.push_back(cell);
            }
            runs.push_back(run);
        }
    return runs;
}

std::optional<std::string> checkGuidedSwap(const LevelFile& level, const Tutorial& t)
{
    for (const Cell& cell : level.cells)
        if (cell.tile && !plainColour(cell.pieceType))
            return "a cell has no fixed plain piece, so something falls at the start";
    if (!runsOf(level).empty())
        return "the board holds a run before the swap";
    LevelFile swapped = level;
    std::swap(swapped.at(t.from.column, t.from.row).pieceType, swapped.at(t.to.column, t.to.row).pieceType);
    auto runs = runsOf(swapped);
    if (runs.size() != 1)
        return "the swap makes " + std::to_string(runs.size()) + " runs, not one";
    std::set<std::pair<int, int>> got, want;
    for (auto& cell : runs[0])
        got.insert({cell.column, cell.row});
    for (auto& cell : t.run)
        want.insert({cell.column, cell.row});
    if (got != want)
        return "the swap's run is not the guided cells";
    return std::nullopt;
}

} // namespace levels

namespace levels
{

namespace
{

constexpr int kGuideColour = 1;
constexpr int kSwappedColour = 2;
constexpr int kFillAttempts = 200;

// Colour choice that makes no run of three with the neighbours already placed.
bool makesRun(const LevelFile& level, int c, int r, int colour)
{
    const int dirs[2][2] = {{1, 0}, {0, 1}};
    for (auto& d : dirs)
    {
        // Starts at 1 for the candidate itself. Cells still to be filled hold 0 and match no
        // colour, so only placed neighbours count.
        int count = 1;
        for (int s = -1; s <= 1; s += 2)
            for (int k = 1; level.isTile(c + s * k * d[0], r + s * k * d[1]) &&
                            level.at(c + s * k * d[0], r + s * k * d[1]).pieceType == colour;
                 ++k)
                ++count;
        if (count >= kRun)
            return true;
    }
    return false;
}

} // namespace

bool fixTutorialBoard(LevelFile& level, const Tutorial& t)
{
    const int colours = level.enabledColours();
    // The seed depends only on the tutorial's level, so the same input gives the same board; the
    // state runs on between attempts, so a new attempt draws other colours.
    uint32_t state = 12345u + uint32_t(t.level);
    for (int attempt = 0; attempt < kFillAttempts; ++attempt)
    {
        for (Cell& cell : level.cells)
            cell.pieceType = 0;
        for (const Cell2& cell : t.run)
            level.at(cell.column, cell.row).pieceType = kGuideColour;
        // `to` is also in t.run, so this must follow the loop: it keeps the guided run broken
        // until the swap brings the guide colour in.
        level.at(t.to.column, t.to.row).pieceType = kSwappedColour;
        level.at(t.from.column, t.from.row).pieceType = kGuideColour;
        for (int r = 0; r < level.rows; ++r)
            for (int c = 0; c < level.columns; ++c)
            {
                Cell& cell = level.at(c, r);
                if (!cell.tile || cell.pieceType)
                    continue;
                state = state * 1103515245u + 12345u;
                int first = int((state >> 16) % uint32_t(colours));
                // With 5 colours and first at 3, the order tried is 4, 5, 1, 2, 3. If each would
                // make a run the cell stays 0, and checkGuidedSwap turns the attempt down.
                for (int k = 0; k < colours; ++k)
                {
                    int colour = 1 + (first + k) % colours;
                    if (!makesRun(level, c, r, colour))
                    {
                        cell.pieceType = colour;
                        break;
                    }
                }
            }
        if (!checkGuidedSwap(level, t))
            return true;
    }
    // The level is left holding the pieces of the last failed attempt.
    return false;
}

} // namespace levels
