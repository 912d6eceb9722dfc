#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LevelFile.h"

namespace levels
{

// The guided swap of a tutorial level and the piece it must make.
enum class Made
{
    Three,
    Line,
    Bomb,
    ColourPiece
};

struct Cell2
{
    int column, row;
};

struct Tutorial
{
    int level;
    Cell2 from, to;
    std::vector<Cell2> run; // the cells that match once the swap is made, the swapped-in one included
    Made made;
};

const std::vector<Tutorial>& tutorials();
const Tutorial* tutorialOf(int level);

// Runs of three or more of one colour on a board of fixed pieces, as lists of cells.
std::vector<std::vector<Cell2>> runsOf(const LevelFile& level);

// What the guided swap makes on the level's fixed board, or why it makes the wrong thing.
std::optional<std::string> checkGuidedSwap(const LevelFile& level, const Tutorial& tutorial);

} // namespace levels

namespace levels
{

// Fixes every piece of a tutorial board: the guided cells as the tutorial needs them, the rest
// chosen so that nothing matches before the swap and the swap makes only the guided run.
bool fixTutorialBoard(LevelFile& level, const Tutorial& tutorial);

} // namespace levels
