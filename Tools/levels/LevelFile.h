#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One level text held as plain data: what the game reads, nothing about how it was made.
namespace levels
{

// Element codes of the level text.
enum Code : int
{
    kSpawner = 1,
    kNoCell = 2,
    kStartEmpty = 3,
    kIce = 14,
    kSnow = 15,
    kVine = 16,
    kCollectionHole = 19,
    kChocolate = 22,
    kDoubleBox = 23,
    kFly = 24,
    kEgg = 25,
    kChocMachine = 26,
    kColourStone = 27,
    kBear = 28,
    kBearCandidate = 29,
    kBelt = 30,
    kWhiteChoc = 31,
    kJellyCake = 33,
    kJam = 34,
    kMagicStone = 35,
};

// Piece types and effects used in fixed pieces.
enum Piece : int
{
    kCollectible = 8,
    kCollectibleB = 9,
    kLiquorice = 10
};
enum Effect : int
{
    kNoEffect = 0,
    kFish = 1,
    kColumnLine = 2,
    kRowLine = 3,
    kBomb = 4,
    kColourPiece = 5,
    kChameleon = 6,
    kGiftBox = 7
};

// Spawner kind bits.
enum SpawnKind : int
{
    kSpawnPlain = 1,
    kSpawnCollectible = 2,
    kSpawnLiquorice = 4,
    kSpawnChameleon = 8
};

// Mission types.
enum Mission : int
{
    kMissionIce = 9,
    kMissionSnow = 10,
    kMissionChocolate = 11,
    kMissionLines = 12,
    kMissionBombs = 13,
    kMissionColourPieces = 14,
    kMissionLineLine = 15,
    kMissionBombLine = 16,
    kMissionBombBomb = 17,
    kMissionColourLine = 18,
    kMissionColourBomb = 19,
    kMissionColourColour = 20,
    kMissionFlyPairs = 21,
    kMissionFlies = 22,
    kMissionStones = 23,
    kMissionBears = 24,
    kMissionJam = 25,
    kMissionCollect = 7,
    kMissionCollectB = 8,
};

constexpr int kFormatVersion = 2;
constexpr int kMaxSide = 9;
constexpr int kColourCount = 6;

struct Entry
{
    int code = 0;
    std::vector<int> params;
    bool operator==(const Entry&) const = default;
};

struct Cell
{
    bool tile = true;
    std::vector<Entry> entries; // items in stacking order, without the no-cell mark
    int pieceType = 0;
    int pieceEffect = 0;

    bool has(int code) const;
    const Entry* find(int code) const;
    bool operator==(const Cell&) const = default;
};

struct Portal
{
    int fromColumn, fromRow, toColumn, toRow;
    bool operator==(const Portal&) const = default;
};

struct LevelFile
{
    std::optional<int> version;
    int columns = kMaxSide;
    int rows = kMaxSide;
    bool hasSize = false;
    std::vector<int> colorEnable;
    std::vector<Cell> cells; // row-major from row 0 (the bottom)
    std::vector<Portal> portals;
    std::vector<std::pair<int, int>> missions;
    std::vector<int> missionLimit; // time, moves, one, two, three stars
    std::vector<int> collectExpect;
    std::optional<int> collectMin;
    std::vector<int> chameleon;
    std::optional<int> liquoriceMin;
    std::optional<int> eggNum;
    std::vector<int> randomElement;
    std::vector<int> randomBear;
    std::vector<int> giftRandom;

    LevelFile() = default;
    LevelFile(int columns, int rows);

    bool inside(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < columns && row < rows;
    }
    bool isTile(int column, int row) const { return inside(column, row) && at(column, row).tile; }
    Cell& at(int column, int row) { return cells[row * columns + column]; }
    const Cell& at(int column, int row) const { return cells[row * columns + column]; }
    int enabledColours() const;
    int moves() const { return missionLimit.size() > 1 ? missionLimit[1] : 0; }
    bool hasMission(int type) const;
    int missionTarget(int type) const;
};

// Writes the level text: one JSON object, a board row to a line.
std::string writeLevel(const LevelFile& level);

// Reads a level text; an error message on a text that breaks the format.
struct ReadResult
{
    std::optional<LevelFile> level;
    std::string error;
};
ReadResult readLevel(const std::string& text);

} // namespace levels
