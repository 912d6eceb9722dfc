/*
 * Turns a drawn blueprint into a LevelFile and counts what a board offers to its missions. build
 * reads the lines into rows counted from the bottom, places the items cell by cell, then adds
 * spawners and portals, fixed colours and missions. That order matters: collection holes avoid the
 * portal entries laid by feedColumns, and a kAll target is counted from the cells already placed.
 * The counting takes nothing but a LevelFile, so it also serves boards that did not come from a
 * blueprint.
 */
#include "Blueprint.h"

#include <stdexcept>

namespace levels
{

namespace
{

// `level` becomes the entry's only parameter. A character with several parameters, or one that
// changes the piece, is handled in placeGlyph; one found in neither place, such as 'o', leaves a
// plain cell.
struct Glyph
{
    char glyph;
    int code;
    int level;
};

// Items of a single cell character.
const Glyph kGlyphs[] = {
    {'i', kIce, 1},       {'I', kIce, 2},         {'1', kSnow, 1},      {'2', kSnow, 2},
    {'3', kSnow, 3},      {'4', kSnow, 4},        {'5', kSnow, 5},      {'v', kVine, 1},
    {'V', kVine, 2},      {'c', kChocolate, 1},   {'C', kChocolate, 2}, {'w', kWhiteChoc, 1},
    {'W', kWhiteChoc, 2}, {'f', kFly, 1},         {'F', kFly, 2},       {'e', kEgg, 2},
    {'E', kEgg, 3},       {'m', kChocMachine, 0}, {'d', kDoubleBox, 0}, {'j', kJam, 0},
    {'J', kJellyCake, 0}, {'B', kIce, 1},
};

// `dc` and `dr` lead to the cell the belt moves to. Rows grow upwards, so up is +1.
struct BeltGlyph
{
    char glyph;
    int direction; // 1 up, 2 right, 3 down, 4 left
    int dc, dr;
};
const BeltGlyph kBelts[] = {{'U', 1, 0, 1}, {'R', 2, 1, 0}, {'D', 3, 0, -1}, {'L', 4, -1, 0}};

constexpr int kMovesToOneStar = 20;
constexpr int kChocolateFromMachine = 8; // what a machine can be counted on to make in a level
constexpr int kTwoStarBase = 2500;
constexpr int kTwoStarPerMove = 90;
constexpr int kThreeStarBase = 5000;
constexpr int kThreeStarPerMove = 160;

// Plain pieces always spawn; the other kinds join only when the blueprint asks for them.
int spawnMask(const Blueprint& bp)
{
    int mask = kSpawnPlain;
    for (auto& [type, target] : bp.missions)
        if (type == kMissionCollect)
            mask |= kSpawnCollectible;
    if (bp.liquoriceMin > 0)
        mask |= kSpawnLiquorice;
    if (!bp.chameleon.empty())
        mask |= kSpawnChameleon;
    return mask;
}

// A gap returns at once and gets no items. The other checks are independent, so one character can
// add several things: 'B' gets ice from the table and then a bear.
void placeGlyph(LevelFile& level, const Blueprint& bp, int c, int r, char ch)
{
    Cell& cell = level.at(c, r);
    if (ch == '.')
    {
        cell.tile = false;
        return;
    }
    for (const Glyph& g : kGlyphs)
        if (g.glyph == ch)
            cell.entries.push_back({g.code, {g.level}});
    // The belt stores its target cell, not the step: 'R' at column 2, row 3 gives {2, 3, 3}.
    for (const BeltGlyph& b : kBelts)
        if (b.glyph == ch)
            cell.entries.push_back({kBelt, {b.direction, c + b.dc, r + b.dr}});
    if (ch == 's' || ch == 'S')
        cell.entries.push_back({kColourStone, {ch == 's' ? 1 : 2, bp.stoneColour}});
    if (ch == 'B')
        cell.entries.push_back({kBear, {1, 1}});
    if (ch == 'g')
        cell.pieceEffect = kGiftBox;
    if (ch == 'l')
        cell.pieceType = kLiquorice;
    if (ch == 'x')
        cell.pieceType = kCollectible;
    if (ch == 'k')
    {
        // Spreads the colours over 1 to bp.colours without chance, so a blueprint builds the same
        // way each time. With 5 colours, column 2, row 3 gives 1 + 8 % 5 = 4. The count must not
        // be 0.
        cell.pieceType = 1 + (c + 2 * r) % bp.colours;
        cell.pieceEffect = kChameleon;
    }
}

// Spawners on column tops, or portals from the part of the column above.
void feedColumns(LevelFile& level, const Blueprint& bp)
{
    const int mask = spawnMask(bp);
    for (int c = 0; c < level.columns; ++c)
    {
        int lastBottom = -1; // row of the bottom cell of the part above, -1 for none
        // Goes from the top down, because a portal needs the bottom of the part above. With tiles
        // in rows 8 to 5 and 3 to 0, row 8 gets a spawner and, with portals on, row 5 leads to row
        // 3; without them row 3 gets a spawner too.
        for (int r = level.rows - 1; r >= 0; --r)
        {
            if (!level.isTile(c, r))
                continue;
            bool top = !level.isTile(c, r + 1);
            // True only for the cell a portal feeds, so at the bottom of a part it is still true
            // just when that part is one cell tall.
            bool exit = false;
            if (top)
            {
                exit = bp.portals && lastBottom >= 0;
                if (exit)
                    level.portals.push_back({c, lastBottom, c, r});
                else
                    level.at(c, r).entries.insert(level.at(c, r).entries.begin(), {kSpawner, {mask}});
            }
            // A part one cell tall that a portal feeds cannot pass its pieces on through another portal.
            if (!level.isTile(c, r - 1))
                lastBottom = exit ? -1 : r;
        }
    }
}

bool isPortalEntry(const LevelFile& level, int c, int r)
{
    for (const Portal& p : level.portals)
        if (p.fromColumn == c && p.fromRow == r)
            return true;
    return false;
}

// Must run after feedColumns: a bottom cell that is a portal entry hands its pieces on and gets no
// hole.
void addCollectionHoles(LevelFile& level)
{
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c)
            if (level.isTile(c, r) && !level.isTile(c, r - 1) && !isPortalEntry(level, c, r))
                level.at(c, r).entries.push_back({kCollectionHole, {0}});
}

void applyFixedColours(LevelFile& level, const Blueprint& bp)
{
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c)
        {
            // The first line is the top row, hence the flip. Lines must match the grid in number
            // and length, as they are indexed directly. A digit replaces the piece type set by the
            // drawing; other characters leave it alone.
            char ch = bp.fixedColours[size_t(level.rows - 1 - r)][size_t(c)];
            if (ch >= '1' && ch <= '6')
                level.at(c, r).pieceType = ch - '0';
        }
}

} // namespace

Supply supplyOf(const LevelFile& level)
{
    Supply s;
    for (const Cell& cell : level.cells)
    {
        if (!cell.tile)
            continue;
        // Set by entries that take up the cell. Ice, flies, bears and jam do not set it, so their
        // cells can still count as free.
        bool occupied = false;
        for (const Entry& e : cell.entries)
        {
            int lv = e.params.empty() ? 0 : e.params[0];
            switch (e.code)
            {
            case kIce:
                ++s.ice;
                break;
            case kSnow:
                ++s.snow;
                occupied = true;
                break;
            case kChocolate:
                // Chocolate is counted in layers, so a level 2 cell adds 2, while white chocolate
                // adds 1 at either level.
                s.chocolate += lv;
                occupied = true;
                break;
            case kWhiteChoc:
                ++s.whiteChoc;
                occupied = true;
                break;
            case kFly:
                (lv >= 2 ? s.flies2 : s.flies1) += 1;
                break;
            case kColourStone:
                ++s.stones;
                occupied = true;
                break;
            case kBear:
                ++s.bears;
                break;
            case kJam:
                ++s.jam;
                break;
            case kChocMachine:
                ++s.machines;
                occupied = true;
                break;
            case kEgg:
            case kJellyCake:
                occupied = true;
                break;
            default:
                break;
            }
        }
        if (!occupied)
            ++s.freeCells;
    }
    return s;
}

int missionSupply(const LevelFile& level, int type)
{
    Supply s = supplyOf(level);
    switch (type)
    {
    case kMissionIce:
        return s.ice;
    case kMissionSnow:
        return s.snow;
    case kMissionChocolate:
        // One chocolate of level 2, one white chocolate and one machine give 2 + 1 + 8 = 11.
        return s.chocolate + s.whiteChoc + kChocolateFromMachine * s.machines;
    case kMissionFlyPairs:
        return s.flies2;
    case kMissionFlies:
        return s.flies1 + 2 * s.flies2;
    case kMissionStones:
        return s.stones;
    case kMissionBears:
        return s.bears;
    case kMissionJam:
        return s.freeCells + s.jam;
    default:
        return -1; // no fixed supply
    }
}

// With 25 moves this gives {0, 25, 500, 4750, 9000}.
std::vector<int> provisionalLimit(int moves)
{
    return {0, moves, kMovesToOneStar * moves, kTwoStarBase + kTwoStarPerMove * moves,
            kThreeStarBase + kThreeStarPerMove * moves};
}

LevelFile build(const Blueprint& bp)
{
    const int rows = int(bp.grid.size());
    // Needs at least one line in the grid; the first line sets the width that the others must
    // match.
    const int columns = int(bp.grid.front().size());
    LevelFile level(columns, rows);
    for (int r = 0; r < rows; ++r)
    {
        const std::string& line = bp.grid[size_t(rows - 1 - r)];
        if (int(line.size()) != columns)
            throw std::invalid_argument("blueprint lines differ in length");
        for (int c = 0; c < columns; ++c)
            placeGlyph(level, bp, c, r, line[size_t(c)]);
    }
    level.colorEnable.assign(kColourCount, 0);
    // Turns on the first `colours` entries and leaves the rest at 0, so the count must not exceed
    // kColourCount.
    for (int i = 0; i < bp.colours; ++i)
        level.colorEnable[size_t(i)] = 1;
    feedColumns(level, bp);
    if (!bp.fixedColours.empty())
        applyFixedColours(level, bp);
    for (auto [type, target] : bp.missions)
    {
        if (type == kMissionCollect)
            addCollectionHoles(level);
        // kAll is replaced by the count of the finished board here; other targets are taken as
        // given.
        level.missions.push_back({type, target == kAll ? missionSupply(level, type) : target});
    }
    if (!bp.collectExpect.empty())
    {
        level.collectExpect = bp.collectExpect;
        level.collectMin = 1;
    }
    level.chameleon = bp.chameleon;
    if (bp.liquoriceMin > 0)
        level.liquoriceMin = bp.liquoriceMin;
    level.randomElement = bp.randomElement;
    level.missionLimit = provisionalLimit(bp.moves);
    return level;
}

} // namespace levels
