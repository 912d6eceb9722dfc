#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace levels
{

// What a player sees of one cell: the piece and the items on it, nothing of what will fall.
struct CellView
{
    bool tile = false;
    int piece = 0;      // piece type: 1-6 colours, 7 colour piece, 8-9 collectibles, 10 liquorice, 0 none
    int effect = 0;     // piece effect
    uint32_t items = 0; // bit t set when an item of type t lies on the cell
    int itemLevels[19] = {}; // level of the first item of each type
    bool has(int type) const { return items & (1u << type); }
};

struct BoardView
{
    int columns = 0, rows = 0;
    std::vector<CellView> cells;     // row-major from the bottom row
    std::map<int, int> missionsLeft; // mission type to count still needed

    const CellView* at(int c, int r) const
    {
        return c >= 0 && r >= 0 && c < columns && r < rows ? &cells[size_t(r * columns + c)] : nullptr;
    }
};

struct Swap
{
    int c1, r1, c2, r2;
};

// A player: given the board and the swaps the engine accepts, picks one.
class Bot
{
public:
    virtual ~Bot() = default;
    virtual size_t choose(const BoardView& board, const std::vector<Swap>& swaps) = 0;
};

// Picks any accepted swap.
class RandomBot : public Bot
{
public:
    explicit RandomBot(uint64_t seed) : state_(seed | 1) {}
    size_t choose(const BoardView& board, const std::vector<Swap>& swaps) override;

private:
    uint64_t state_;
};

// Looks at what each swap clears and makes, and at what the missions still need.
class CarefulBot : public Bot
{
public:
    explicit CarefulBot(uint64_t seed) : state_(seed | 1) {}
    size_t choose(const BoardView& board, const std::vector<Swap>& swaps) override;
    double value(const BoardView& board, const Swap& swap) const;

private:
    uint64_t state_;
};

enum class BotKind
{
    Random,
    Careful
};

} // namespace levels
