/*
 * Checks levels against the rules of the format and the campaign and returns the breaches as
 * readable messages; an empty list means that none was found. checkLevel runs the methods of
 * Checker over one level, all adding to one shared list, and stops after the header when the cell
 * count does not fit the board size. checkCampaign looks across levels instead, for repeats, too
 * few shapes and features that are too rare, and does not call checkLevel. The feature table
 * serves both it and featuresOf.
 */
#include "Rules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "Blueprint.h"
#include "Tutorials.h"

namespace levels
{

namespace
{

// Several messages below repeat these limits as plain text, such as "not 4 to 6" or "fewer than
// 60", so a changed number needs its message changed too.
constexpr int kMinColours = 4;
constexpr int kMaxMissions = 3;
constexpr int kMinMoves = 12;
constexpr int kMaxMoves = 40;
constexpr int kAllChocolate = 999;
constexpr int kLastMission = 25;
constexpr int kMinLevelsAFeature = 10;
constexpr int kMinShapes = 60;

// Bounds for an entry's first parameter, both ends included; a code without a row in the table has
// no range checked.
struct LevelRange
{
    int code;
    const char* name;
    int low, high;
};

// Levels the screens can draw.
const LevelRange kRanges[] = {
    {kIce, "ice", 1, 2},
    {kSnow, "snow", 1, 5},
    {kEgg, "egg", 1, 3},
    {kWhiteChoc, "white chocolate", 1, 2},
    {kFly, "fly", 1, 2},
    {kVine, "vine", 1, 2},
    {kChocolate, "chocolate", 1, 2},
    {kColourStone, "colour stone", 1, 2},
    {kBear, "bear", 1, 2},
};

// A gap is held as Cell::tile being false, so kNoCell has no place here. kMagicStone gets a
// message of its own in items().
const std::set<int> kKnownCodes = {kSpawner,        kStartEmpty,  kIce,       kSnow,          kVine,
                                   kCollectionHole, kChocolate,   kDoubleBox, kFly,           kEgg,
                                   kChocMachine,    kColourStone, kBear,      kBearCandidate, kBelt,
                                   kWhiteChoc,      kJellyCake,   kJam};

// Items that stand where a piece would be. A code added here is at once barred from cells with a
// fixed piece, a fly, a spawner or a portal exit, and from sharing a cell with another item of the
// set.
const std::set<int> kOccupying = {kSnow,        kChocolate, kEgg,      kChocMachine,
                                  kColourStone, kWhiteChoc, kJellyCake};

struct Dir
{
    int dc, dr;
};
// Indexed by a belt's direction: 1 up, 2 right, 3 down, 4 left, with row numbers growing upwards.
// The first entry fills index 0, which belts() refuses.
const Dir kDirections[] = {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}};

std::string at(int c, int r)
{
    return "(" + std::to_string(c) + ", " + std::to_string(r) + ")";
}

// Holds the level by reference, so it must not outlive it. The checks read the level and mostly
// carry on after a fault, so one mistake can give several messages. Entry parameters are read by
// position, so entries have to arrive with as many as their code needs.
struct Checker
{
    const LevelFile& lv;
    int number;
    std::vector<std::string> faults;

    void fault(std::string text) { faults.push_back(std::move(text)); }

    void forCells(const std::function<void(int, int, const Cell&)>& fn) const
    {
        for (int r = 0; r < lv.rows; ++r)
            for (int c = 0; c < lv.columns; ++c)
                fn(c, r, lv.at(c, r));
    }

    // Reads the cell directly, so callers must first make sure that it lies on the board.
    bool occupied(int c, int r) const
    {
        for (const Entry& e : lv.at(c, r).entries)
            if (kOccupying.count(e.code))
                return true;
        return false;
    }

    // Colours count from 1 and the list from 0. With {1, 0, 1, 1} colours 1, 3 and 4 are on; 5 is
    // off because the list ends before it.
    bool colourOn(int colour) const
    {
        return colour >= 1 && colour <= int(lv.colorEnable.size()) && lv.colorEnable[size_t(colour - 1)] == 1;
    }

    const Portal* entryAt(int c, int r) const
    {
        for (const Portal& p : lv.portals)
            if (p.fromColumn == c && p.fromRow == r)
                return &p;
        return nullptr;
    }

    bool exitAt(int c, int r) const
    {
        return std::any_of(lv.portals.begin(), lv.portals.end(),
                           [&](const Portal& p) { return p.toColumn == c && p.toRow == r; });
    }

    // Joins the kind bits of all spawners: masks 1 and 5 give 5. A set bit means that at least one
    // spawner makes that kind, not that all do.
    int spawnMaskUnion() const
    {
        int mask = 0;
        for (const Cell& cell : lv.cells)
            if (const Entry* e = cell.find(kSpawner))
                mask |= e->params[0];
        return mask;
    }

    void header()
    {
        // An absent version also compares as different and is a fault.
        if (lv.version != kFormatVersion)
            fault("\"eVersion\" is not " + std::to_string(kFormatVersion));
        if (!lv.hasSize)
            fault("the level gives no \"column\" and \"row\"");
        if (lv.columns > kMaxSide || lv.rows > kMaxSide)
            fault("the board is larger than 9 x 9");
        if (lv.colorEnable.size() > size_t(kColourCount))
            fault("\"colorEnable\" has more than six entries");
        int colours = lv.enabledColours();
        if (colours < kMinColours || colours > kColourCount)
            fault("the level enables " + std::to_string(colours) + " colours, not 4 to 6");
    }

    void missionsAndLimit()
    {
        if (lv.missions.empty() || int(lv.missions.size()) > kMaxMissions)
            fault("the level has " + std::to_string(lv.missions.size()) + " missions, not 1 to 3");
        std::set<int> types;
        for (auto [type, target] : lv.missions)
        {
            if (!types.insert(type).second)
                fault("mission " + std::to_string(type) + " is given twice");
            if (type < 1 || type > kLastMission || type == kMissionCollectB)
                fault("mission type " + std::to_string(type) + " cannot be shown");
            if (target < 1)
                fault("mission " + std::to_string(type) + " has no target");
            // Mission types 1 to 6 are colour numbers, so the type itself goes to colourOn.
            if (type >= 1 && type <= kColourCount && !colourOn(type))
                fault("mission " + std::to_string(type) + " asks for a colour that is not enabled");
            if (type == kMissionChocolate && target == kAllChocolate)
                fault("mission 11 uses 999, not a real count");
            // A negative supply skips the comparison; a target equal to the supply still passes.
            int supply = missionSupply(lv, type);
            if (supply >= 0 && target > supply)
                fault("mission " + std::to_string(type) + " wants " + std::to_string(target) +
                      ", the board holds " + std::to_string(supply));
        }
        const auto& ml = lv.missionLimit;
        // The lines below read up to index 4, so a list of another length ends the check here.
        if (ml.size() != 5)
        {
            fault("\"missionLimit\" is not five integers");
            return;
        }
        if (ml[0] != 0)
            fault("the level has a time limit");
        if (ml[1] < kMinMoves || ml[1] > kMaxMoves)
            fault("the level gives " + std::to_string(ml[1]) + " moves, not 12 to 40");
        // Each threshold must exceed the one before: 1000, 2000, 2000 is refused, and so is a
        // first one of zero.
        if (!(0 < ml[2] && ml[2] < ml[3] && ml[3] < ml[4]))
            fault("the star thresholds do not rise");
    }

    void pieces()
    {
        forCells(
            [&](int c, int r, const Cell& cell)
            {
                // Gaps are left to items(), which wants them wholly empty.
                if (!cell.tile)
                    return;
                if (cell.pieceEffect == kFish)
                    fault("a fish on " + at(c, r));
                if (cell.pieceEffect < 0 || cell.pieceEffect > kGiftBox)
                    fault("an unknown effect on " + at(c, r));
                // Zero means that no piece is fixed. What passes is 0, an enabled colour,
                // kCollectible or kLiquorice.
                int t = cell.pieceType;
                if (t >= 1 && t <= kColourCount && !colourOn(t))
                    fault("a piece of a colour that is not enabled on " + at(c, r));
                if (t == kCollectibleB || t == 7 || t < 0 || t > kLiquorice)
                    fault("a piece type that cannot be shown on " + at(c, r));
                if (t && occupied(c, r))
                    fault("a fixed piece under an item that takes its place on " + at(c, r));
            });
        // The list is read in pairs and the first value of each pair is checked; a lone last value
        // is passed over.
        for (size_t i = 0; i + 1 < lv.randomElement.size(); i += 2)
            if (lv.randomElement[i] < 10 || lv.randomElement[i] > 13)
                fault("\"randomElement\" holds an unknown code");
    }

    void items()
    {
        forCells(
            [&](int c, int r, const Cell& cell)
            {
                if (!cell.tile)
                {
                    if (!cell.entries.empty() || cell.pieceType || cell.pieceEffect)
                        fault("something on the gap " + at(c, r));
                    return;
                }
                for (const Entry& e : cell.entries)
                {
                    if (e.code == kMagicStone)
                        fault("a magic stone on " + at(c, r));
                    else if (!kKnownCodes.count(e.code))
                        fault("unknown element code " + std::to_string(e.code) + " on " + at(c, r));
                    for (const LevelRange& range : kRanges)
                        if (e.code == range.code && (e.params[0] < range.low || e.params[0] > range.high))
                            fault(std::string(range.name) + " of level " + std::to_string(e.params[0]) +
                                  " on " + at(c, r));
                    if (e.code == kColourStone && !colourOn(e.params[1]))
                        fault("a colour stone of a colour that is not enabled on " + at(c, r));
                    // A piece type of 0 passes, since no piece is fixed there. A special effect
                    // rules the fly out even on a coloured piece.
                    if (e.code == kFly &&
                        (occupied(c, r) || cell.pieceType > kColourCount || cell.pieceEffect))
                        fault("a fly on " + at(c, r) + " sits on no coloured piece");
                    if (e.code == kEgg && !colourOn(2))
                        fault("eggs without colour 2");
                }
                if (occupied(c, r) && (cell.has(kSpawner) || exitAt(c, r)))
                    fault("an item in the piece's place stops the feed on " + at(c, r));
                int occupiers = 0;
                // Counts entries, not different codes, so the same item twice on a cell is a fault
                // as well.
                for (const Entry& e : cell.entries)
                    occupiers += kOccupying.count(e.code) ? 1 : 0;
                if (occupiers > 1)
                    fault("two items take the place of the piece on " + at(c, r));
            });
    }

    void jellyCakes()
    {
        forCells(
            [&](int c, int r, const Cell& cell)
            {
                if (!cell.has(kJellyCake))
                    return;
                // The entry sits on the top left cell of the cake. For a cake on (3, 5) the other
                // quarters are (4, 5), (4, 4) and (3, 4).
                const int quarters[3][2] = {{c + 1, r}, {c + 1, r - 1}, {c, r - 1}};
                // isTile has to come first: for a cake at the edge the other two tests would read
                // outside the board.
                for (auto& q : quarters)
                    if (!lv.isTile(q[0], q[1]) || occupied(q[0], q[1]) || lv.at(q[0], q[1]).pieceType)
                        fault("the jelly cake on " + at(c, r) + " has no free cell for its quarter " +
                              at(q[0], q[1]));
            });
    }

    // Checks the places where pieces come in, then the ways they take. isTile is false off the
    // board, so a spawner in the top row has nothing above it and passes.
    void feeds()
    {
        forCells(
            [&](int c, int r, const Cell& cell)
            {
                if (cell.has(kSpawner) && lv.isTile(c, r + 1))
                    fault("a cell above the spawner on " + at(c, r));
            });
        // Entries and exits share one set, so a cell that is the exit of one portal cannot be the
        // entry of another.
        std::set<std::pair<int, int>> ends;
        for (const Portal& p : lv.portals)
        {
            if (!lv.isTile(p.fromColumn, p.fromRow) || !lv.isTile(p.toColumn, p.toRow))
                fault("a portal end off the board");
            for (auto end : {std::pair{p.fromColumn, p.fromRow}, std::pair{p.toColumn, p.toRow}})
                if (!ends.insert(end).second)
                    fault("two portal ends on " + at(end.first, end.second));
            // An entry must be the foot of its column. portalCycles counts on this: it follows a
            // fall to the last tile before a gap and looks for an entry just there.
            if (lv.isTile(p.fromColumn, p.fromRow - 1))
                fault("a cell below the portal entry " + at(p.fromColumn, p.fromRow));
            if (lv.isTile(p.toColumn, p.toRow + 1))
                fault("a cell above the portal exit " + at(p.toColumn, p.toRow));
        }
        portalCycles();
        reachability();
    }

    // Pieces leave an entry only into its exit; a chain of portals must not come back.
    void portalCycles()
    {
        // Follows a column straight down to its last tile and gives the portal entered there, or
        // null when the fall ends. Slants play no part here.
        auto fallsTo = [&](int c, int r)
        {
            while (lv.isTile(c, r - 1))
                --r;
            return entryAt(c, r);
        };
        for (const Portal& start : lv.portals)
        {
            const Portal* p = &start;
            for (size_t steps = 0; p; ++steps)
            {
                // A chain without a repeat uses each portal once at most, so with 3 portals it has
                // run out by step 3; getting past that proves a loop. Each portal that leads into
                // the loop gives its own message.
                if (steps > lv.portals.size())
                {
                    fault("the portals from " + at(start.fromColumn, start.fromRow) + " form a cycle");
                    break;
                }
                p = fallsTo(p->toColumn, p->toRow);
            }
        }
    }

    // These two items are the walls of the search below. Others that take a piece's place, such as
    // snow, let the search through, so cells beneath them can still count as fed.
    bool blocks(int c, int r) const { return lv.at(c, r).has(kEgg) || lv.at(c, r).has(kChocMachine); }

    // Every cell must be reached by pieces: straight down, slanting down, or through a portal.
    void reachability()
    {
        // Floods the board from the spawners. A cell is marked when it is queued, so none is
        // queued twice and a loop of portals ends too. On a full 9 x 9 board a lone spawner on (0,
        // 8) reaches (1, 7) by a slant but not (1, 8), which is then reported.
        std::vector<char> seen(lv.cells.size(), 0);
        std::vector<std::pair<int, int>> todo;
        auto visit = [&](int c, int r)
        {
            // isTile guards the reads after it, as the callers pass neighbours that may lie off
            // the board.
            if (!lv.isTile(c, r) || blocks(c, r) || seen[size_t(r * lv.columns + c)])
                return;
            seen[size_t(r * lv.columns + c)] = 1;
            todo.push_back({c, r});
        };
        forCells(
            [&](int c, int r, const Cell& cell)
            {
                if (cell.has(kSpawner))
                    visit(c, r);
            });
        while (!todo.empty())
        {
            auto [c, r] = todo.back();
            todo.pop_back();
            visit(c, r - 1);
            visit(c - 1, r - 1);
            visit(c + 1, r - 1);
            if (const Portal* p = entryAt(c, r))
                visit(p->toColumn, p->toRow);
        }
        forCells(
            [&](int c, int r, const Cell& cell)
            {
                // Walls need no feed and are left out.
                if (cell.tile && !blocks(c, r) && !seen[size_t(r * lv.columns + c)])
                    fault("no spawner, portal or slant feeds " + at(c, r));
            });
    }

    void belts()
    {
        // Counts the belts that point at each cell. When each belt leads to one belt and is fed by
        // one, the belts form closed loops. The count must be complete before the second pass
        // reads it.
        std::map<std::pair<int, int>, int> incoming;
        forCells(
            [&](int c, int r, const Cell& cell)
            {
                const Entry* e = cell.find(kBelt);
                if (!e)
                    return;
                int d = e->params[0];
                // Leaves before kDirections is indexed. Such a belt feeds nothing, so the next
                // belt can be reported as unfed as well.
                if (d < 1 || d > 4)
                {
                    fault("a belt without a direction on " + at(c, r));
                    return;
                }
                // A belt on (2, 3) with direction 2 has to name (3, 3) as its target.
                int tc = e->params[1], tr = e->params[2];
                if (tc != c + kDirections[d].dc || tr != r + kDirections[d].dr)
                    fault("the belt on " + at(c, r) + " points away from its target");
                if (!lv.isTile(tc, tr) || !lv.at(tc, tr).has(kBelt))
                    fault("the belt on " + at(c, r) + " leads to no belt: the loop is open");
                ++incoming[{tc, tr}];
            });
        forCells(
            [&](int c, int r, const Cell& cell)
            {
                if (cell.has(kBelt) && incoming[{c, r}] != 1)
                    fault("the belt on " + at(c, r) + " is fed by " + std::to_string(incoming[{c, r}]) +
                          " belts, not one");
            });
    }

    void bears()
    {
        // Bears come from entries on the board or from a filled randomBear list; either one calls
        // for mission 24, and the mission calls for one of them.
        bool any = !lv.randomBear.empty();
        forCells(
            [&](int c, int r, const Cell& cell)
            {
                const Entry* e = cell.find(kBear);
                if (!e)
                    return;
                any = true;
                int size = e->params[0];
                bool upright = e->params[1] == 1;
                // The entry marks the bear's top left corner, and the long side is twice the short
                // one. Size 2 on (1, 6) covers columns 1 to 4 of rows 6 and 5 when lying, columns
                // 1 and 2 of rows 6 to 3 when upright.
                int wide = upright ? size : 2 * size, high = upright ? 2 * size : size;
                for (int i = 0; i < wide; ++i)
                    for (int j = 0; j < high; ++j)
                        if (!lv.isTile(c + i, r - j) || !lv.at(c + i, r - j).has(kIce))
                            fault("the bear on " + at(c, r) + " is not wholly under ice at " +
                                  at(c + i, r - j));
            });
        if (any != lv.hasMission(kMissionBears))
            fault(any ? "bears without mission 24" : "mission 24 without bears");
    }

    void collectibles()
    {
        const bool collects = lv.hasMission(kMissionCollect);
        const bool onBoard = std::any_of(lv.cells.begin(), lv.cells.end(),
                                         [](const Cell& c) { return c.pieceType == kCollectible; });
        if ((onBoard || !lv.collectExpect.empty()) && !collects)
            fault("collectibles without mission 7");
        // The rules below concern levels with mission 7; without it the board needs no collection
        // holes.
        if (!collects)
            return;
        if (!(spawnMaskUnion() & kSpawnCollectible) && !onBoard)
            fault("no spawner makes collectibles");
        if (lv.collectExpect.empty() && !onBoard)
            fault("mission 7 without \"collectExpect\"");
        forCells(
            [&](int c, int r, const Cell& cell)
            {
                // A tile with neither a tile below it nor a portal entry is where a fall ends.
                // That includes tiles above a gap in the middle of the board, not just the bottom
                // row.
                if (cell.tile && !lv.isTile(c, r - 1) && !entryAt(c, r) && !cell.has(kCollectionHole))
                    fault("a collectible can end up on " + at(c, r) + ", which has no collection hole");
            });
    }

    void jam()
    {
        if (!lv.hasMission(kMissionJam))
            return;
        int jam = supplyOf(lv).jam;
        if (jam == 0)
            fault("mission 25 without starting jam");
        // The target has to exceed the jam laid out at the start: with 12 there, 12 is refused and
        // 13 passes.
        if (lv.missionTarget(kMissionJam) <= jam)
            fault("mission 25 is met at the start");
    }

    // Works one way: a setting needs a spawner with its bit, but a spawner with the bit and no
    // setting passes. A liquorice minimum of 0 asks for nothing.
    void spawnerKinds()
    {
        int mask = spawnMaskUnion();
        if (lv.liquoriceMin && *lv.liquoriceMin > 0 && !(mask & kSpawnLiquorice))
            fault("\"PO_MinNum\" without a spawner of liquorice");
        if (!lv.chameleon.empty() && (lv.chameleon.size() != 2 || !(mask & kSpawnChameleon)))
            fault("\"chameleon\" without a spawner of chameleons");
    }

    void tutorial()
    {
        if (const Tutorial* t = tutorialOf(number))
            if (auto why = checkGuidedSwap(lv, *t))
                fault("tutorial: " + *why);
        // The cells are tied to the level number: for level 6 the ten cells of columns 2 and 3,
        // rows 2 to 6. Moving levels 6 or 11 within the campaign means changing the numbers here
        // too.
        if (number == 6)
            for (int c = 2; c <= 3; ++c)
                for (int r = 2; r <= 6; ++r)
                    if (!lv.isTile(c, r) || !lv.at(c, r).has(kIce))
                        fault("the ice tutorial shows ice on " + at(c, r) + ", which has none");
        if (number == 11 && (!lv.isTile(3, 7) || lv.at(3, 7).pieceType != kCollectible))
            fault("the collectible tutorial shows a collectible on (3, 7), which has none");
    }
};

struct FeatureTest
{
    const char* name;
    std::function<bool(const LevelFile&)> uses;
};

bool anyEntry(const LevelFile& lv, int code)
{
    return std::any_of(lv.cells.begin(), lv.cells.end(), [code](const Cell& c) { return c.has(code); });
}

// A type or effect of 0 is not looked for, so callers pass 0 for the one that does not matter.
// With both given, either match is enough.
bool anyPiece(const LevelFile& lv, int type, int effect)
{
    return std::any_of(lv.cells.begin(), lv.cells.end(),
                       [&](const Cell& c)
                       { return (type && c.pieceType == type) || (effect && c.pieceEffect == effect); });
}

// Both ends count. The table below leans on the mission numbers lying side by side: 12 to 14 for
// special pieces, 15 to 20 for special swaps.
bool anyMission(const LevelFile& lv, int low, int high)
{
    return std::any_of(lv.missions.begin(), lv.missions.end(),
                       [&](auto& m) { return m.first >= low && m.first <= high; });
}

// A name is both the key of the count and the subject of a message, so names must differ. Each row
// added also demands at least ten levels with that feature from the campaign.
const FeatureTest kFeatures[] = {
    {"ice", [](const LevelFile& l) { return anyEntry(l, kIce); }},
    {"snow", [](const LevelFile& l) { return anyEntry(l, kSnow); }},
    {"vines", [](const LevelFile& l) { return anyEntry(l, kVine); }},
    {"collectibles", [](const LevelFile& l) { return l.hasMission(kMissionCollect); }},
    {"chocolate", [](const LevelFile& l) { return anyEntry(l, kChocolate); }},
    {"bears", [](const LevelFile& l) { return anyEntry(l, kBear); }},
    {"portals", [](const LevelFile& l) { return !l.portals.empty(); }},
    {"colour stones", [](const LevelFile& l) { return anyEntry(l, kColourStone); }},
    {"eggs", [](const LevelFile& l) { return anyEntry(l, kEgg); }},
    {"jam", [](const LevelFile& l) { return anyEntry(l, kJam); }},
    {"liquorice",
     [](const LevelFile& l) { return anyPiece(l, kLiquorice, 0) || l.liquoriceMin.value_or(0) > 0; }},
    {"flies", [](const LevelFile& l) { return anyEntry(l, kFly); }},
    {"belts", [](const LevelFile& l) { return anyEntry(l, kBelt); }},
    {"chameleons", [](const LevelFile& l) { return anyPiece(l, 0, kChameleon) || !l.chameleon.empty(); }},
    {"white chocolate", [](const LevelFile& l) { return anyEntry(l, kWhiteChoc); }},
    {"double boxes", [](const LevelFile& l) { return anyEntry(l, kDoubleBox); }},
    {"jelly cakes", [](const LevelFile& l) { return anyEntry(l, kJellyCake); }},
    {"gift boxes", [](const LevelFile& l) { return anyPiece(l, 0, kGiftBox); }},
    {"chocolate machines", [](const LevelFile& l) { return anyEntry(l, kChocMachine); }},
    {"special-piece missions",
     [](const LevelFile& l) { return anyMission(l, kMissionLines, kMissionColourPieces); }},
    {"special-swap missions",
     [](const LevelFile& l) { return anyMission(l, kMissionLineLine, kMissionColourColour); }},
};

std::string tileMask(const LevelFile& lv)
{
    // The size goes in front because boards of 8 x 9 and 9 x 8 both have 72 cells and could
    // otherwise give the same marks.
    std::string mask = std::to_string(lv.columns) + "x" + std::to_string(lv.rows) + ":";
    for (const Cell& c : lv.cells)
        mask += c.tile ? '#' : '.';
    return mask;
}

// Order and targets drop out, so ice 20 with snow 10 equals snow 5 with ice 30.
std::set<int> missionTypes(const LevelFile& lv)
{
    std::set<int> types;
    for (auto& m : lv.missions)
        types.insert(m.first);
    return types;
}

} // namespace

std::vector<std::string> checkLevel(const LevelFile& level, int number)
{
    Checker ch{level, number, {}};
    ch.header();
    // The header's faults are still returned, but the other checks find cells by row and column
    // and would read outside a list that is too short.
    if (int(level.cells.size()) != level.columns * level.rows)
        return ch.faults;
    ch.missionsAndLimit();
    ch.pieces();
    ch.items();
    ch.jellyCakes();
    ch.feeds();
    ch.belts();
    ch.bears();
    ch.collectibles();
    ch.jam();
    ch.spawnerKinds();
    ch.tutorial();
    return ch.faults;
}

std::vector<std::string> featuresOf(const LevelFile& level)
{
    std::vector<std::string> names;
    for (const FeatureTest& f : kFeatures)
        if (f.uses(level))
            names.push_back(f.name);
    return names;
}

std::vector<std::string> checkCampaign(const std::vector<LevelFile>& levels)
{
    std::vector<std::string> faults;
    std::map<std::string, int> featureCount;
    std::set<std::string> shapes;
    std::map<std::string, int> texts;
    for (size_t i = 0; i < levels.size(); ++i)
    {
        // featuresOf names a feature once a level, so this counts levels, not items.
        for (auto& name : featuresOf(levels[i]))
            ++featureCount[name];
        shapes.insert(tileMask(levels[i]));
        LevelFile body = levels[i];
        // With the time, moves and star thresholds taken out, levels that differ in these alone
        // write the same text and count as repeats.
        body.missionLimit.clear();
        std::string text = writeLevel(body);
        // insert keeps the first owner of a text: if levels 3, 7 and 9 are alike, both later ones
        // name level 3.
        if (auto [it, fresh] = texts.insert({text, int(i + 1)}); !fresh)
            faults.push_back("level " + std::to_string(i + 1) + " repeats level " +
                             std::to_string(it->second));
        // Compares with the level directly before; different targets do not make up for the same
        // shape and mission types.
        if (i > 0 && tileMask(levels[i]) == tileMask(levels[i - 1]) &&
            missionTypes(levels[i]) == missionTypes(levels[i - 1]))
            faults.push_back("level " + std::to_string(i + 1) +
                             " has the shape and missions of the level before");
    }
    // Going through the table rather than the counts also catches a feature that no level uses,
    // since the lookup then gives 0.
    for (const FeatureTest& f : kFeatures)
        if (featureCount[f.name] < kMinLevelsAFeature)
            faults.push_back(std::string(f.name) + " appear in " + std::to_string(featureCount[f.name]) +
                             " levels, fewer than 10");
    if (int(shapes.size()) < kMinShapes)
        faults.push_back("the campaign has " + std::to_string(shapes.size()) +
                         " board shapes, fewer than 60");
    return faults;
}

} // namespace levels
