#include "StagedLevel.h"
#include "LevelOpening.h"

#include "GameData/DataGame.h"
#include "Match/control/GameDirector.h"
#include "Match/element/MatchTypes.h"

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace gallery
{

namespace
{

// A late level stands in for the staged one: no tutorial belongs to it.
constexpr int kStandInLevel = 300;
constexpr unsigned long long kRefillSeed = 20260101;
constexpr int kCodeSpawner = 1;
constexpr int kCodeNoCell = 2;
constexpr int kMinColours = 4;
constexpr int kMoves = 30;
constexpr int kPlainColours = 4;
const char* const kStarScores = "1000,2000,3000";

// The defaults equal the token '.': a cell that exists but holds no piece.
struct Cell
{
    int type = PiecesNone;
    int effect = EffectNone;
    bool exists = true;
};

const std::map<char, int> kSpecialSuffixes = {
    {'h', EffectRowLine},   {'v', EffectColumnLine}, {'b', EffectBomb},
    {'m', EffectChameleon}, {'g', EffectGift},       {'f', EffectFish},
};

// Tokens that stand alone; any other starts with a colour digit.
const std::map<char, Cell> kWholeTokens = {
    {'.', {PiecesNone, EffectNone, true}},      {'_', {PiecesNone, EffectNone, false}},
    {'*', {PiecesColorful, EffectColor, true}}, {'k', {PiecesCollectA, EffectNone, true}},
    {'K', {PiecesCollectB, EffectNone, true}},  {'l', {PiecesObstacle, EffectNone, true}},
};

// Whole tokens are looked up first, by their first character alone. Otherwise the digit is the
// piece type and the second character its effect: "5h" gives type 5 with EffectRowLine, while "5"
// or an unknown suffix gives EffectNone. The token must not be empty; splitting on whitespace in
// parseGrid ensures that.
Cell parseToken(const std::string& token)
{
    if (const auto whole = kWholeTokens.find(token[0]); whole != kWholeTokens.end())
        return whole->second;
    Cell cell;
    cell.type = token[0] - '0';
    if (token.size() > 1)
    {
        const auto special = kSpecialSuffixes.find(token[1]);
        cell.effect = special == kSpecialSuffixes.end() ? EffectNone : special->second;
    }
    return cell;
}

// Cells by row from the bottom, as the level text counts them.
std::vector<std::vector<Cell>> parseGrid(const std::vector<std::string>& lines)
{
    std::vector<std::vector<Cell>> rows;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    {
        std::istringstream tokens(*line);
        std::vector<Cell> row;
        for (std::string token; tokens >> token;)
            row.push_back(parseToken(token));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The comma is added only once some text has been gathered, so the first value must not be empty.
// Callers pass numbers or bracketed text, where even an empty cell is "[]".
template <typename T>
std::string joined(const std::vector<T>& values)
{
    std::string text;
    for (const T& value : values)
    {
        if (!text.empty())
            text += ',';
        text += value;
    }
    return text;
}

std::string numbers(const std::vector<int>& values)
{
    std::vector<std::string> texts;
    for (const int value : values)
        texts.push_back(std::to_string(value));
    return joined(texts);
}

std::string bracketed(const std::string& inner)
{
    std::string text(1, '[');
    text += inner;
    text += ']';
    return text;
}

// The colours the board shows, and the lowest others up to the fewest a level deals.
std::vector<int> colourSwitches(const std::vector<std::vector<Cell>>& rows)
{
    std::set<int> used;
    for (const auto& row : rows)
        for (const Cell& cell : row)
            if (cell.type >= PiecesColorFirst && cell.type <= PiecesColorLast)
                used.insert(cell.type);
    // The set ignores colours already present, so its size grows only with new ones: a board
    // showing 2 and 5 gains 1 and 3 and ends with 1, 2, 3 and 5. A board with four or more colours
    // gains none.
    for (int colour = PiecesColorFirst; static_cast<int>(used.size()) < kMinColours; ++colour)
        used.insert(colour);
    std::vector<int> switches(kColourCount, 0);
    for (const int colour : used)
        switches[static_cast<size_t>(colour - PiecesColorFirst)] = 1;
    return switches;
}

} // namespace

StagedLevel plainBoard(int columns, int rows)
{
    // Rows of 1 2 3 4 1 ... and 3 4 1 2 3 ... in turn: no two neighbours along a row share a colour, and
    // each column holds two colours in turn.
    StagedLevel level;
    for (int line = 0; line < rows; ++line)
    {
        std::string text;
        for (int c = 0; c < columns; ++c)
        {
            if (c)
                text += ' ';
            text += static_cast<char>('1' + (c + (line % 2) * 2) % kPlainColours);
        }
        level.pieces.push_back(text);
    }
    return level;
}

void setPiece(StagedLevel& level, int column, int row, const std::string& token)
{
    std::string& line = level.pieces[level.pieces.size() - 1 - static_cast<size_t>(row)];
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;)
        tokens.push_back(t);
    // The line is split and rebuilt because tokens differ in length, so a column is not a fixed
    // character position.
    tokens[static_cast<size_t>(column)] = token;
    line.clear();
    for (const std::string& t : tokens)
    {
        if (!line.empty())
            line += ' ';
        line += t;
    }
}

std::string stagedLevelText(const StagedLevel& level)
{
    const auto rows = parseGrid(level.pieces);
    const int rowCount = static_cast<int>(rows.size());
    // The bottom row sets the width for the whole board, so every other row needs at least as many
    // tokens.
    const int columnCount = rowCount ? static_cast<int>(rows.front().size()) : 0;

    // Element codes for each cell, keyed by column then row from the bottom. Cells without an
    // entry are written as "[]".
    std::map<std::pair<int, int>, std::vector<int>> entries;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            if (!rows[static_cast<size_t>(r)][static_cast<size_t>(c)].exists)
                entries[{c, r}] = {kCodeNoCell, 0};
    // A spawner over the top cell of every column.
    for (int c = 0; c < columnCount && level.spawnerMask; ++c)
        for (int r = rowCount - 1; r >= 0; --r)
            if (rows[static_cast<size_t>(r)][static_cast<size_t>(c)].exists)
            {
                // Missing cells are skipped on the way down, so a column whose top cell is '_'
                // gets its spawner on the next existing one, and a column with no cells gets none.
                entries[{c, r}] = {kCodeSpawner, level.spawnerMask};
                break;
            }
    for (const StagedItems& items : level.items)
    {
        // Items are appended, so a spawner's codes stay in front: snow 1 on a top cell with mask 1
        // becomes 1,1,15,1.
        auto& stack = entries[{items.column, items.row}];
        stack.insert(stack.end(), items.entries.begin(), items.entries.end());
    }

    std::vector<std::string> colourRows, elementRows;
    for (int r = 0; r < rowCount; ++r)
    {
        std::vector<int> pairs;
        std::vector<std::string> cells;
        for (int c = 0; c < columnCount; ++c)
        {
            const Cell& cell = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // Type and effect alternate in one flat list, so a row of 7 columns writes 14 numbers.
            pairs.push_back(cell.type);
            pairs.push_back(cell.effect);
            const auto stack = entries.find({c, r});
            cells.push_back(bracketed(stack == entries.end() ? std::string() : numbers(stack->second)));
        }
        colourRows.push_back(bracketed(numbers(pairs)));
        elementRows.push_back(bracketed(joined(cells)));
    }

    std::ostringstream text;
    // The move count and star scores complete missionLimit as [0,30,1000,2000,3000]. The extra
    // text lands just before the closing brace, so it has to bring its own leading comma.
    text << "{\"eVersion\":2,\"column\":" << columnCount << ",\"row\":" << rowCount << ",\"colorEnable\":["
         << numbers(colourSwitches(rows)) << "],\"color\":[" << joined(colourRows) << "],\"element\":["
         << joined(elementRows) << "],\"mission\":[" << numbers(level.missions) << "],\"missionLimit\":[0,"
         << kMoves << "," << kStarScores << "]" << level.extra << "}";
    return text.str();
}

bool openStagedLevel(testsupport::EngineHarness& harness, const StagedLevel& level)
{
    SStageConfig* config = CDataGame::getInstance()->getStageConfig(kStandInLevel);
    config->setdata(stagedLevelText(level));
    // The limits and missions are read again from the new text.
    config->setparseData(false);
    if (!openLevel(harness, kStandInLevel))
    {
        // The whole text is printed beside the load error, so the refused board can be read from
        // the log.
        std::fprintf(stderr, "the staged level did not open (%s): %s\n",
                     GameDirector::getInstance()->getLoadError().c_str(), stagedLevelText(level).c_str());
        return false;
    }
    // Seeded once the board is waiting and before the caller's first swap, so the refills that
    // follow start from the same seed in every run.
    GameDirector::getInstance()->setChessBoardSeed(kRefillSeed);
    return true;
}

} // namespace gallery
