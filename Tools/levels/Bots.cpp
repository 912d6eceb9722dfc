/*
 * Rates the swaps a player could make and returns the index of the one to play. The simple player
 * draws an index; the careful one rates each swap from the board as it stands and takes the
 * highest. A rating follows one of three paths: two special pieces swapped together, a colour
 * piece swapped with another piece, or an ordinary swap, tried on a copied colour grid to find the
 * runs it makes. What falls in afterwards is not foreseen.
 */
#include "Bots.h"

#include <algorithm>
#include <set>

#include "LevelFile.h"

namespace levels
{

namespace
{

constexpr int kRunLength = 3;
constexpr int kColourPieceType = 7;
constexpr double kCellValue = 1.0;
constexpr double kNeededColour = 2.0;
constexpr double kLineMade = 6.0, kBombMade = 8.0, kColourMade = 14.0;
constexpr double kNeededSpecial = 12.0;
constexpr double kSpecialFired = 3.0;
constexpr double kSpecialKept = 10.0;
constexpr double kSpecialSwap = 25.0;
constexpr double kNeededObstacle = 4.0, kOtherObstacle = 1.0;
constexpr double kCollectibleLowered = 3.0;
constexpr double kLowRows = 0.5;
constexpr double kJamSpread = 2.5;

// Item types, as the engine numbers them.
enum Item : int
{
    kItemIce = 1,
    kItemSnow = 2,
    kItemVine = 3,
    kItemChocolate = 7,
    kItemDoubleBox = 8,
    kItemFly = 9,
    kItemEgg = 10,
    kItemStone = 12,
    kItemBearIce = 13,
    kItemWhiteChoc = 15,
    kItemJelly = 16,
    kItemJam = 17,
};

// Xorshift generator: advances the state in place and returns it. A zero state would stay zero for
// good, which is why the constructors set the lowest bit of the seed.
uint64_t step(uint64_t& s)
{
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
}

bool plain(const CellView* c)
{
    return c && c->piece >= 1 && c->piece <= 6 && (c->effect == 0 || c->effect >= 6);
}
bool special(const CellView* c)
{
    return c && ((c->effect >= 2 && c->effect <= 5) || c->piece == kColourPieceType);
}

// The colours after a trial swap, indexed like the board's cells; 0 marks a cell that can't join a
// run. It refers to the board without owning it.
struct Sim
{
    const BoardView& b;
    std::vector<int> colour;
    int at(int c, int r) const
    {
        return c >= 0 && r >= 0 && c < b.columns && r < b.rows ? colour[size_t(r * b.columns + c)] : 0;
    }
};

// The run through (c, r) after the swap: its cells and the special piece it makes (0 none).
std::set<std::pair<int, int>> runThrough(const Sim& s, int c, int r, int& made)
{
    std::set<std::pair<int, int>> cells;
    made = 0;
    int colour = s.at(c, r);
    // Colour 0 must leave here: cells outside the board also read 0, so the scan below would run
    // on without end.
    if (!colour)
        return cells;
    int lengths[2] = {1, 1};
    const int dirs[2][2] = {{1, 0}, {0, 1}};
    for (int k = 0; k < 2; ++k)
    {
        std::vector<std::pair<int, int>> line{{c, r}};
        for (int sgn = -1; sgn <= 1; sgn += 2)
            for (int i = 1; s.at(c + sgn * i * dirs[k][0], r + sgn * i * dirs[k][1]) == colour; ++i)
                line.push_back({c + sgn * i * dirs[k][0], r + sgn * i * dirs[k][1]});
        lengths[k] = int(line.size());
        // A direction counts only from three cells up; the set keeps the cell where two runs cross
        // from being valued twice.
        if (lengths[k] >= kRunLength)
            cells.insert(line.begin(), line.end());
    }
    // Five in line wins over a crossing: 5 by 3 gives a colour piece, 4 by 3 a bomb, 4 alone a
    // line. Lines of both directions are reported as a row line.
    int longest = std::max(lengths[0], lengths[1]);
    if (longest >= 5)
        made = kColourPiece;
    else if (lengths[0] >= kRunLength && lengths[1] >= kRunLength)
        made = kBomb;
    else if (longest == 4)
        made = kRowLine;
    return cells;
}

int left(const BoardView& b, int mission)
{
    auto it = b.missionsLeft.find(mission);
    return it == b.missionsLeft.end() ? 0 : it->second;
}

// Items a chain next to them wears down, with the mission each counts for.
struct Neighbour
{
    int item, mission;
};
const Neighbour kNeighbourItems[] = {{kItemSnow, kMissionSnow},
                                     {kItemChocolate, kMissionChocolate},
                                     {kItemWhiteChoc, kMissionChocolate},
                                     {kItemStone, kMissionStones},
                                     {kItemFly, kMissionFlies},
                                     {kItemEgg, 0},
                                     {kItemJelly, 0}};

// Value of clearing these cells. Each must lie on the board, because the lookup isn't checked for
// null here.
double cellsValue(const BoardView& b, const std::set<std::pair<int, int>>& cells, int colour)
{
    double v = kCellValue * double(cells.size());
    // Colours share their numbers with the colour missions, and cells beyond the need earn no
    // bonus: 4 cells with 3 still needed give 4 + 2 * 3 = 10.
    if (colour >= 1 && colour <= 6)
        v += kNeededColour * std::min<int>(int(cells.size()), left(b, colour));
    std::set<std::pair<int, int>> around;
    bool onJam = false;
    for (auto [c, r] : cells)
    {
        const CellView* cell = b.at(c, r);
        if (cell->has(kItemIce))
            v += left(b, kMissionIce) || cell->has(kItemBearIce) ? kNeededObstacle : kOtherObstacle;
        if (cell->has(kItemVine) || cell->has(kItemDoubleBox))
            v += kOtherObstacle;
        onJam |= cell->has(kItemJam);
        // Every cleared cell below a collectible counts, so an upright run of three under one adds
        // 9 while the mission is open.
        for (int up = r + 1; up < b.rows; ++up)
            if (const CellView* above = b.at(c, up);
                above && (above->piece == kCollectible || above->piece == kCollectibleB))
                v += kCollectibleLowered * (left(b, kMissionCollect) ? 1 : 0);
        v += kLowRows * double(b.rows - r) / b.rows;
        const int near[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& n : near)
            if (!cells.count({c + n[0], r + n[1]}))
                around.insert({c + n[0], r + n[1]});
    }
    if (onJam && left(b, kMissionJam))
        v += kJamSpread * double(cells.size());
    for (auto [c, r] : around)
    {
        const CellView* cell = b.at(c, r);
        if (!cell)
            continue;
        for (const Neighbour& n : kNeighbourItems)
            if (cell->has(n.item))
                v += n.mission && left(b, n.mission) ? kNeededObstacle : kOtherObstacle;
    }
    return v;
}

double madeValue(const BoardView& b, int made)
{
    switch (made)
    {
    case kRowLine:
        return kLineMade + (left(b, kMissionLines) ? kNeededSpecial : 0) +
               (left(b, kMissionLineLine) || left(b, kMissionBombLine) ? kNeededSpecial : 0);
    case kBomb:
        return kBombMade + (left(b, kMissionBombs) || left(b, kMissionBombLine) ? kNeededSpecial : 0);
    case kColourPiece:
        return kColourMade + (left(b, kMissionColourPieces) ? kNeededSpecial : 0);
    default:
        return 0;
    }
}

double specialSwapValue(const BoardView& b, const CellView* x, const CellView* y)
{
    auto kind = [](const CellView* c) {
        return c->piece == kColourPieceType ? 3 : c->effect == kBomb ? 2 : 1;
    };
    // Sorting the kinds lets the table fill only its upper half: bomb with line becomes a = 1, z =
    // 2. An open mission for the pair lifts 25 to 73.
    int a = std::min(kind(x), kind(y)), z = std::max(kind(x), kind(y));
    // Mission of each pair of kinds: line+line, bomb+line, bomb+bomb, colour+line, colour+bomb,
    // colour+colour.
    const int mission[4][4] = {{0, 0, 0, 0},
                               {0, kMissionLineLine, kMissionBombLine, kMissionColourLine},
                               {0, 0, kMissionBombBomb, kMissionColourBomb},
                               {0, 0, 0, kMissionColourColour}};
    return kSpecialSwap + (left(b, mission[a][z]) ? 4 * kNeededSpecial : 0);
}

} // namespace

// The list of swaps must not be empty, as its size is the divisor.
size_t RandomBot::choose(const BoardView&, const std::vector<Swap>& swaps)
{
    return size_t(step(state_) % swaps.size());
}

// Both cells of the swap must be on the board. The two special cases return before the run search,
// so that search never starts from a colour piece.
double CarefulBot::value(const BoardView& b, const Swap& sw) const
{
    const CellView* x = b.at(sw.c1, sw.r1);
    const CellView* y = b.at(sw.c2, sw.r2);
    if (special(x) && special(y))
        return specialSwapValue(b, x, y);
    if (x->piece == kColourPieceType || y->piece == kColourPieceType)
    {
        // The colour is that of the other piece, and every cell holding the same piece counts as
        // cleared, wherever it lies.
        int colour = x->piece == kColourPieceType ? y->piece : x->piece;
        std::set<std::pair<int, int>> all;
        for (int r = 0; r < b.rows; ++r)
            for (int c = 0; c < b.columns; ++c)
                if (b.at(c, r)->piece == colour)
                    all.insert({c, r});
        return cellsValue(b, all, colour) + (left(b, kMissionColourPieces) ? kNeededSpecial : 0);
    }
    Sim s{b, std::vector<int>(b.cells.size(), 0)};
    for (size_t i = 0; i < b.cells.size(); ++i)
        s.colour[i] = plain(&b.cells[i]) || special(&b.cells[i]) ? b.cells[i].piece : 0;
    std::swap(s.colour[size_t(sw.r1 * b.columns + sw.c1)], s.colour[size_t(sw.r2 * b.columns + sw.c2)]);
    double v = 0;
    // Either moved piece may complete a run, so both ends are tried and their values added.
    for (auto [c, r] : {std::pair{sw.c1, sw.r1}, std::pair{sw.c2, sw.r2}})
    {
        int made = 0;
        auto cells = runThrough(s, c, r, made);
        if (cells.empty())
            continue;
        v += cellsValue(b, cells, s.at(c, r)) + madeValue(b, made);
        // Special pieces kept for a swap with each other are not spent in a run.
        const bool keepSpecials = left(b, kMissionLineLine) || left(b, kMissionBombLine);
        for (auto [cc, rr] : cells)
            if (special(b.at(cc, rr)))
                v += keepSpecials
                         ? -kSpecialKept
                         : kSpecialFired +
                               (left(b, kMissionLines) || left(b, kMissionBombs) ? kNeededSpecial / 2 : 0);
    }
    return v;
}

size_t CarefulBot::choose(const BoardView& b, const std::vector<Swap>& swaps)
{
    size_t best = 0;
    double bestValue = -1;
    for (size_t i = 0; i < swaps.size(); ++i)
    {
        // A small random part breaks ties and keeps games apart.
        double v = value(b, swaps[i]) + double(step(state_) % 1000) / 4000.0;
        // The random part stays below 0.25, so it can't overturn a larger lead. On equal scores
        // the earlier swap stays.
        if (v > bestValue)
        {
            bestValue = v;
            best = i;
        }
    }
    return best;
}

} // namespace levels
