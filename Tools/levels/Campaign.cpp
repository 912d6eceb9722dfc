/*
 * Builds the campaign's levels in order. Hand-made levels come from their blueprints; for the
 * others, a generator seeded with the level number picks features, paints their letters onto a
 * shape's grid, adds missions and, once the board is built, sets a move limit. A candidate that
 * breaks the rules, repeats an earlier generated level or has the shape of the level before is
 * dropped, and the next shape and pattern are tried. The levels seen and the shape and pattern
 * positions carry over, so a change to one level can alter later ones. Tuning is applied last.
 */
#include "Campaign.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "Patterns.h"
#include "Rules.h"
#include "Shapes.h"
#include "Tutorials.h"

namespace levels
{

namespace
{

constexpr int kWave = 8;
const double kChapterBase[] = {0.08, 0.28, 0.42, 0.55, 0.66};
// Added difficulty by place in a group of eight: it climbs to a peak at the sixth level, drops at
// the seventh and picks up slightly at the eighth.
const double kWaveBump[kWave] = {0.00, 0.06, 0.12, 0.18, 0.24, 0.32, -0.12, 0.03};
constexpr double kChapterRise = 0.10;
constexpr double kAloneEase = 0.12;
constexpr int kAloneLevels = 3;
constexpr int kMaxTries = 64;

// A small generator of its own, so that the campaign never changes with the library.
struct Rng
{
    // Any extra or missing draw shifts all later draws for the level, so the order of calls is
    // part of the result.
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return uint32_t((state * 0x2545F4914F6CDD1Dull) >> 32);
    }
    int below(int n) { return int(next() % uint32_t(n)); }
    // Compares with p of the 2^32 possible draws: 0.25 accepts those below 1073741824, 0 accepts
    // none and 1 accepts all.
    bool chance(double p) { return next() < p * 4294967296.0; }
};

using Grid = std::vector<std::string>; // top line first

// A board drawn in letters. Callers count rows from the bottom while the grid stores the top line
// first, so in 9 rows, row 0 is grid[8].
struct Canvas
{
    Grid grid;
    int columns() const { return int(grid.front().size()); }
    int rows() const { return int(grid.size()); }
    // Unchecked access for writing; get answers '.' outside the board, so neighbour tests need no
    // bounds check.
    char& at(int c, int r) { return grid[size_t(rows() - 1 - r)][size_t(c)]; }
    char get(int c, int r) const
    {
        if (c < 0 || r < 0 || c >= columns() || r >= rows())
            return '.';
        return grid[size_t(rows() - 1 - r)][size_t(c)];
    }
    // Painting replaces the 'o', so a cell taken by one feature is not free for the next.
    bool free(int c, int r) const { return get(c, r) == 'o'; }
    bool tile(int c, int r) const { return get(c, r) != '.'; }
};

Canvas canvasOf(const Shape& shape)
{
    Canvas cv;
    for (auto line : shape.lines)
    {
        std::string row(line);
        std::replace(row.begin(), row.end(), '#', 'o');
        cv.grid.push_back(row);
    }
    return cv;
}

// Counts, from the top down, where a stretch of tiles begins. Two starts in a column mean a gap
// between them, which is what levels with portals ask of a shape.
bool hasSplitColumn(const Shape& s)
{
    for (int c = 0; c < s.columns(); ++c)
    {
        int parts = 0;
        for (int r = s.rows() - 1; r >= 0; --r)
            if (s.cell(c, r) && (r == s.rows() - 1 || !s.cell(c, r + 1)))
                ++parts;
        if (parts > 1)
            return true;
    }
    return false;
}

// Mirror-symmetric picks: candidates of the left half in order, each with its mirror when the pool
// holds it.
std::vector<std::pair<int, int>> symmetricPick(const std::vector<std::pair<int, int>>& candidates,
                                               const std::vector<std::pair<int, int>>& pool, int columns,
                                               int most)
{
    std::vector<std::pair<int, int>> picked;
    for (auto [c, r] : candidates)
    {
        // The limit is tested before a cell and its mirror go in, so the result can hold one more
        // than asked: a limit of 5 can give 6.
        if (int(picked.size()) >= most)
            break;
        // Right-half candidates are skipped since they come in as mirrors; in 9 columns, column 4
        // is its own mirror and goes in once.
        int m = columns - 1 - c;
        if (c > m)
            continue;
        picked.push_back({c, r});
        if (m != c && std::find(pool.begin(), pool.end(), std::pair{m, r}) != pool.end())
            picked.push_back({m, r});
    }
    return picked;
}

struct Design
{
    int number;
    double difficulty;
    Feature primary;
    std::optional<Feature> secondary;
    bool alone;
};

// Works on one level: cell features go into cv, other settings into bp, and generate copies the
// grid over once painting is done. The design and generator are held by reference and must outlive
// it.
struct Maker
{
    const Design& d;
    Rng& rng;
    Canvas cv;
    Blueprint bp;

    bool hard() const { return d.difficulty > 0.45; }

    // Free cells of the pattern's mark, bottom row first; cells under which pieces must pass are kept
    // for items that leave.
    // Column tops hold the spawners and portal exits, which an item in the piece's place would stop.
    bool feedCell(int c, int r) const { return !cv.tile(c, r + 1); }

    // An item worn down by matches beside it needs room around it for those matches.
    bool roomy(int c, int r) const
    {
        int around = cv.tile(c + 1, r) + cv.tile(c - 1, r) + cv.tile(c, r + 1) + cv.tile(c, r - 1);
        return around >= 3 && cv.tile(c, r - 1) + cv.tile(c, r + 1) >= 1;
    }

    // The order matters: cells come bottom row first, and a later cut to a limit keeps the
    // earliest.
    std::vector<std::pair<int, int>> cellsOf(const Pattern& p, char mark, bool occupying) const
    {
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < cv.rows(); ++r)
            for (int c = 0; c < cv.columns(); ++c)
                if (cv.free(c, r) && p.at(c, r, cv.columns(), cv.rows()) == mark &&
                    !(occupying && (feedCell(c, r) || !roomy(c, r))))
                    out.push_back({c, r});
        return out;
    }

    std::vector<std::pair<int, int>> allFree(bool inner = false) const
    {
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < cv.rows(); ++r)
            for (int c = 0; c < cv.columns(); ++c)
                if (cv.free(c, r) && (!inner || (cv.tile(c, r + 1) && cv.tile(c, r - 1))))
                    out.push_back({c, r});
        return out;
    }

    // When hard, b takes every second cell like a chessboard. With an odd number of columns a cell
    // and its mirror have the same parity, so a mirrored picture stays symmetric.
    void paint(const std::vector<std::pair<int, int>>& cells, char a, char b = 0)
    {
        for (auto [c, r] : cells)
            cv.at(c, r) = (b && hard() && (c + r) % 2) ? b : a;
    }

    // Spread picks over the board: every k-th free cell from a rotating start, mirrored.
    std::vector<std::pair<int, int>> scatter(int most, bool inner)
    {
        auto cells = allFree(inner);
        std::vector<std::pair<int, int>> every;
        // With 60 free cells and a limit of 4 the step is 15 and the start 0 to 14. No free cells
        // gives step 1 and no picks. Picks in the right half are dropped by the mirroring, so
        // fewer than the limit may come back.
        int step = std::max(1, int(cells.size()) / std::max(1, most));
        int start = rng.below(step);
        for (size_t i = size_t(start); i < cells.size(); i += size_t(step))
            every.push_back(cells[i]);
        return symmetricPick(every, cells, cv.columns(), most);
    }

    // Paints one feature, taking pattern cells with the given mark or scattered free cells. Call
    // it for the primary feature first: a second one gets only what is left free.
    void place(Feature f, const Pattern& p, char mark)
    {
        const bool occupying =
            f == Feature::Snow || f == Feature::Chocolate || f == Feature::WhiteChoc || f == Feature::Stone;
        auto marked = [&](int most)
        {
            auto cells = cellsOf(p, mark, occupying);
            return int(cells.size()) <= most ? cells : symmetricPick(cells, cells, cv.columns(), most);
        };
        switch (f)
        {
        case Feature::Ice:
            paint(marked(24), 'i', 'I');
            break;
        case Feature::Snow:
        {
            char level = char('1' + std::min(2, int(d.difficulty * 3)));
            paint(marked(16), level);
            break;
        }
        case Feature::Vine:
            paint(marked(14), 'v', 'V');
            break;
        case Feature::Chocolate:
            paint(marked(hard() ? 10 : 6), 'c', 'C');
            break;
        case Feature::WhiteChoc:
            paint(marked(hard() ? 8 : 5), 'w', 'W');
            break;
        case Feature::DoubleBox:
            paint(marked(18), 'd');
            break;
        case Feature::Stone:
            paint(marked(hard() ? 10 : 6), 's', 'S');
            break;
        case Feature::Fly:
            paint(marked(hard() ? 8 : 5), 'f', 'F');
            break;
        case Feature::Egg:
            paint(scatter(hard() ? 4 : 2, true), 'e', 'E');
            break;
        case Feature::Jam:
            paint(scatter(hard() ? 1 : 2, false), 'j');
            break;
        case Feature::GiftBox:
            paint(scatter(6, false), 'g');
            break;
        case Feature::Liquorice:
            paint(scatter(4, false), 'l');
            bp.liquoriceMin = hard() ? 3 : 2;
            break;
        case Feature::Chameleon:
            paint(scatter(4, false), 'k');
            bp.chameleon = {hard() ? 4 : 6, 1};
            break;
        case Feature::Bear:
            placeBears();
            break;
        case Feature::Belt:
            placeBelt();
            break;
        case Feature::JellyCake:
            placeJellyCakes();
            break;
        case Feature::ChocMachine:
            placeMachines();
            break;
        default:
            break; // the rest shape the missions or the board, not the cells
        }
    }

    // A bear takes two cells, 'B' above 'i'. Sites are tried from the top in steps of three and
    // kept only as mirrored pairs, so want counts both sides: 2 means one pair.
    void placeBears()
    {
        int want = hard() ? 4 : 2;
        std::vector<std::pair<int, int>> anchors;
        for (int r = cv.rows() - 2; r >= 1 && int(anchors.size()) < want; r -= 3)
            for (int c = 1; c <= cv.columns() / 2 - 1 && int(anchors.size()) < want; c += 3)
            {
                int m = cv.columns() - 1 - c;
                if (cv.free(c, r) && cv.free(c, r - 1) && cv.free(m, r) && cv.free(m, r - 1) && m != c)
                {
                    anchors.push_back({c, r});
                    anchors.push_back({m, r});
                }
            }
        for (auto [c, r] : anchors)
        {
            cv.at(c, r) = 'B';
            cv.at(c, r - 1) = 'i';
        }
    }

    bool ringFree(int c0, int r0, int w, int h) const
    {
        for (int c = c0; c < c0 + w; ++c)
            for (int r = r0; r < r0 + h; ++r)
                if ((c == c0 || c == c0 + w - 1 || r == r0 || r == r0 + h - 1) && !cv.free(c, r))
                    return false;
        return true;
    }

    void placeBelt()
    {
        const int sizes[][2] = {{5, 4}, {3, 3}, {4, 4}, {5, 3}, {3, 5}};
        // The level number chooses the first size and the others follow in turn: 58 % 5 = 3 starts
        // with 5 by 3. If no centred ring fits, no belt is placed.
        for (int k = 0; k < 5; ++k)
        {
            auto [w, h] = std::pair{sizes[(d.number + k) % 5][0], sizes[(d.number + k) % 5][1]};
            int c0 = (cv.columns() - w) / 2, r0 = (cv.rows() - h) / 2;
            if (!ringFree(c0, r0, w, h))
                continue;
            // Clockwise seen on screen: along the top to the right, down the right side, back along the
            // bottom.
            for (int c = c0; c < c0 + w - 1; ++c)
                cv.at(c, r0 + h - 1) = 'R';
            // Each side stops one short of the next corner, so every ring cell is written once,
            // with the direction that leads onwards.
            for (int r = r0 + h - 1; r > r0; --r)
                cv.at(c0 + w - 1, r) = 'D';
            for (int c = c0 + w - 1; c > c0; --c)
                cv.at(c, r0) = 'L';
            for (int r = r0; r < r0 + h - 1; ++r)
                cv.at(c0, r) = 'U';
            return;
        }
    }

    void placeJellyCakes()
    {
        int want = hard() ? 4 : 2;
        int placed = 0;
        auto fits = [&](int c, int r)
        {
            return cv.free(c, r) && cv.free(c + 1, r) && cv.free(c, r - 1) && cv.free(c + 1, r - 1) &&
                   !feedCell(c, r) && !feedCell(c + 1, r);
        };
        for (int r = cv.rows() - 3; r >= 2 && placed < want; r -= 3)
            for (int c = 0; c + 1 < cv.columns() / 2 && placed < want; c += 3)
            {
                // The mirrored block also needs its left column: in 9 columns, c = 0 pairs with m
                // = 7, covering 7 and 8. The next test rejects blocks that would overlap.
                int m = cv.columns() - 2 - c;
                if (m <= c + 1 || !fits(c, r) || !fits(m, r))
                    continue;
                for (int x : {c, m})
                {
                    cv.at(x, r) = 'J';
                    cv.at(x + 1, r) = cv.at(x, r - 1) = cv.at(x + 1, r - 1) = 'q';
                }
                placed += 2;
            }
    }

    // Places at most one mirrored pair, in the middle row and as far out as it fits. When no
    // column fits, the board gets no machine.
    void placeMachines()
    {
        auto cells = allFree(true);
        int mid = cv.rows() / 2;
        for (int c = 0; c < cv.columns() / 2; ++c)
        {
            int m = cv.columns() - 1 - c;
            if (cv.free(c, mid) && cv.free(m, mid) && cv.tile(c, mid + 1) && cv.tile(c, mid - 1) &&
                cv.tile(m, mid + 1) && cv.tile(m, mid - 1) && cv.free(c + 1, mid) && cv.free(m - 1, mid))
            {
                cv.at(c, mid) = cv.at(m, mid) = 'm';
                cv.at(c + 1, mid) = cv.at(m - 1, mid) = 'c';
                return;
            }
        }
    }
};

int chapterOf(int number)
{
    return (number - 1) / kChapterSize;
}

} // namespace

// Must stay sorted by level, because designOf takes the last entry below its level as the newest
// feature.
const std::vector<Introduction>& introductions()
{
    static const std::vector<Introduction> list = {
        {Feature::Ice, 6, "ice"},
        {Feature::Collect, 11, "collectibles"},
        {Feature::Snow, 14, "snow"},
        {Feature::Vine, 17, "vines"},
        {Feature::Chocolate, 21, "chocolate"},
        {Feature::SpecialPieces, 25, "special-piece missions"},
        {Feature::DoubleBox, 29, "double boxes"},
        {Feature::Portal, 33, "portals"},
        {Feature::Egg, 37, "eggs"},
        {Feature::Jam, 41, "jam"},
        {Feature::Stone, 45, "colour stones"},
        {Feature::Liquorice, 49, "liquorice"},
        {Feature::Fly, 53, "flies"},
        {Feature::Belt, 58, "belts"},
        {Feature::Bear, 67, "bears"},
        {Feature::Chameleon, 73, "chameleons"},
        {Feature::WhiteChoc, 79, "white chocolate"},
        {Feature::SpecialSwaps, 85, "special-swap missions"},
        {Feature::JellyCake, 91, "jelly cakes"},
        {Feature::GiftBox, 97, "gift boxes"},
        {Feature::ChocMachine, 103, "chocolate machines"},
    };
    return list;
}

// Level numbers start at 1, and level 1 gets 0.08. The clamp guards the low end too, since the
// seventh level's drop of 0.12 is larger than the first chapter's base.
double plannedDifficulty(int number)
{
    int chapter = chapterOf(number);
    int inChapter = (number - 1) % kChapterSize;
    double d =
        kChapterBase[chapter] + kWaveBump[(number - 1) % kWave] + kChapterRise * inChapter / kChapterSize;
    return std::clamp(d, 0.0, 1.0);
}

namespace
{

// Needs a level of 7 or more: before that no feature is known and the draw from the empty pool
// would have no valid range.
Design designOf(int number, Rng& rng)
{
    Design d{number, plannedDifficulty(number), Feature::Ice, std::nullopt, false};
    std::vector<Feature> known;
    const Introduction* latest = nullptr;
    for (const Introduction& in : introductions())
        if (in.level < number)
        {
            known.push_back(in.feature);
            latest = &in;
        }
    // A new feature has the next three levels to itself: ice, introduced at 6, is alone in 7 to 9.
    if (latest && number - latest->level <= kAloneLevels)
    {
        d.primary = latest->feature;
        d.alone = true;
        d.difficulty = std::max(0.0, d.difficulty - kAloneEase);
        return d;
    }
    // Recent features come back more often; every one keeps returning.
    std::vector<Feature> pool;
    // The four newest features go in three times, the others once. With six known the pool holds
    // 14 entries, so a given new one is drawn 3 times in 14.
    for (size_t i = 0; i < known.size(); ++i)
        for (int w = 0; w < (i + 4 >= known.size() ? 3 : 1); ++w)
            pool.push_back(known[i]);
    d.primary = pool[size_t(rng.below(int(pool.size())))];
    double mix = 0.25 + 0.12 * chapterOf(number);
    if (known.size() > 1 && rng.chance(mix))
    {
        Feature s = known[size_t(rng.below(int(known.size())))];
        if (s != d.primary)
            d.secondary = s;
    }
    return d;
}

// Keep this in step with addMissions: a feature that is true here adds a mission there. A primary
// feature that is false makes generate ask for colour missions.
bool isMissionFeature(Feature f)
{
    switch (f)
    {
    case Feature::Ice:
    case Feature::Snow:
    case Feature::Chocolate:
    case Feature::WhiteChoc:
    case Feature::Bear:
    case Feature::Stone:
    case Feature::Fly:
    case Feature::Jam:
    case Feature::Collect:
    case Feature::SpecialPieces:
    case Feature::SpecialSwaps:
    case Feature::ChocMachine:
        return true;
    default:
        return false;
    }
}

void addMissions(Maker& m, Feature f)
{
    Blueprint& bp = m.bp;
    const double d = m.d.difficulty;
    switch (f)
    {
    case Feature::Ice:
        bp.missions.push_back({kMissionIce, kAll});
        break;
    case Feature::Snow:
        bp.missions.push_back({kMissionSnow, kAll});
        break;
    case Feature::Chocolate:
    case Feature::WhiteChoc:
        bp.missions.push_back({kMissionChocolate, kAll});
        break;
    case Feature::ChocMachine:
        bp.missions.push_back({kMissionChocolate, 6 + int(d * 10)});
        break;
    case Feature::Bear:
        bp.missions.push_back({kMissionBears, kAll});
        break;
    case Feature::Stone:
        bp.missions.push_back({kMissionStones, kAll});
        break;
    case Feature::Fly:
        bp.missions.push_back({kMissionFlies, kAll});
        break;
    case Feature::Jam:
        // The -2 only holds the place until generate computes the count from the built board.
        bp.missions.push_back({kMissionJam, -2});
        break; // sized after building
    case Feature::Collect:
    {
        int want = 2 + int(d * 4);
        bp.missions.push_back({kMissionCollect, want});
        for (int i = 0; i < want; ++i)
            bp.collectExpect.push_back(1 + i * (4 + int((1 - d) * 3)));
        break;
    }
    case Feature::SpecialPieces:
    {
        const int kinds[] = {kMissionLines, kMissionBombs, kMissionColourPieces};
        int kind = kinds[m.rng.below(d > 0.4 ? 3 : 2)];
        int target = kind == kMissionLines   ? 3 + int(d * 5)
                     : kind == kMissionBombs ? 2 + int(d * 4)
                                             : 1 + int(d * 2);
        bp.missions.push_back({kind, target});
        break;
    }
    case Feature::SpecialSwaps:
    {
        // Bomb with bomb and the colour-piece swaps are left out: even a careful player rarely lines them up.
        const int kinds[] = {kMissionLineLine, kMissionBombLine};
        int kind = kinds[m.rng.below(2)];
        bp.missions.push_back({kind, 1 + (d > 0.6 ? 1 : 0)});
        // Special pieces dealt at the start, so that a pair can be brought together.
        const std::vector<int> helpers[] = {{10, 2, 11, 1}, {10, 1, 11, 1, 12, 2}};
        // Relies on the line-line and bomb-line mission numbers being consecutive.
        bp.randomElement = helpers[kind - kMissionLineLine];
        break;
    }
    default:
        break;
    }
}

// Mission units a careful player clears in one move, before the tuning measures it.
struct Pace
{
    // Mission types first to last, both included. Ranges must not overlap, as movesFor adds every
    // match.
    int first, last;
    double perMove;
};
const Pace kPaces[] = {
    {1, 6, 1.6},
    {kMissionCollect, kMissionCollect, 0.28},
    {kMissionIce, kMissionSnow, 1.5},
    {kMissionChocolate, kMissionChocolate, 1.1},
    {kMissionLines, kMissionLines, 0.45},
    {kMissionBombs, kMissionBombs, 0.35},
    {kMissionColourPieces, kMissionColourPieces, 0.18},
    {kMissionLineLine, kMissionColourColour, 0.12},
    {kMissionFlyPairs, kMissionFlies, 0.7},
    {kMissionStones, kMissionStones, 0.6},
    {kMissionBears, kMissionBears, 0.3},
    {kMissionJam, kMissionJam, 2.2},
};

int movesFor(const LevelFile& level, double d)
{
    double work = 0;
    for (auto [type, target] : level.missions)
        for (const Pace& p : kPaces)
            if (type >= p.first && type <= p.last)
                work += target / p.perMove;
    double slack = 1.6 - 0.7 * d;
    return std::clamp(int(std::lround(8 + work * slack * 0.7)), 12, 40);
}

// Draws distinct colours. The count must not exceed the number of colours, or the loop never ends.
std::vector<int> colourMissions(Rng& rng, int colours, int count)
{
    std::vector<int> picks;
    while (int(picks.size()) < count)
    {
        int c = 1 + rng.below(colours);
        if (std::find(picks.begin(), picks.end(), c) == picks.end())
            picks.push_back(c);
    }
    return picks;
}

bool sameSize(const Grid& a, const Grid& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const std::string& x, const std::string& y) { return x.size() == y.size(); });
}

std::string tileMaskOf(const LevelFile& lv)
{
    std::string s = std::to_string(lv.columns) + "x" + std::to_string(lv.rows);
    for (const Cell& c : lv.cells)
        s += c.tile ? '#' : '.';
    return s;
}

// Makes one candidate and throws when its shape repeats the level before. The generator is the
// caller's, so a repeated attempt draws a new design along with a new shape.
LevelFile generate(int number, size_t shapeIndex, size_t patternIndex, Rng& rng, const std::string& avoidMask)
{
    Design d = designOf(number, rng);
    const bool portals = d.primary == Feature::Portal || d.secondary == Feature::Portal;
    auto shapes = allShapes();
    auto patterns = allPatterns();
    const Shape* shape = nullptr;
    // Starts at the given shape and wraps around. With portals it goes on to one with a split
    // column; at least one such shape must exist, since shape is dereferenced below.
    for (size_t k = 0; k < shapes.size(); ++k)
    {
        const Shape& s = shapes[(shapeIndex + k) % shapes.size()];
        if (portals && !hasSplitColumn(s))
            continue;
        shape = &s;
        break;
    }
    Maker m{d, rng, canvasOf(*shape), {}};
    const Pattern& pattern = patterns[patternIndex % patterns.size()];
    m.bp.portals = portals;
    m.bp.colours = d.difficulty < 0.3 ? 4 : 5;
    m.bp.stoneColour = 1 + rng.below(m.bp.colours);
    m.place(d.primary, pattern, 'A');
    if (d.secondary)
        m.place(*d.secondary, pattern, 'B');
    addMissions(m, d.primary);
    if (d.secondary)
        addMissions(m, *d.secondary);
    if (m.bp.missions.size() > 2)
        m.bp.missions.resize(2);
    // Without feature missions two colours are asked for; with one, a colour is added above
    // difficulty 0.35. The next lines ask for at least one when the primary feature brings no
    // mission, and cap the total at three.
    int colourCount = m.bp.missions.empty() ? 2 : (m.bp.missions.size() == 1 && d.difficulty > 0.35 ? 1 : 0);
    if (!isMissionFeature(d.primary) && !m.bp.missions.empty())
        colourCount = std::max(colourCount, 1);
    colourCount = std::min<int>(colourCount, 3 - int(m.bp.missions.size()));
    m.bp.grid = m.cv.grid;
    // A redrawn layout replaces the cells only when it has the size of this attempt's shape;
    // missions and colours stay as chosen.
    if (auto redrawn = redrawnLayouts().find(number);
        redrawn != redrawnLayouts().end() && sameSize(redrawn->second, m.bp.grid))
        m.bp.grid = redrawn->second;
    LevelFile level = build(m.bp);
    // Mission counts that depend on the finished board.
    for (auto& [type, target] : level.missions)
    {
        if (type == kMissionJam)
            target = std::min(missionSupply(level, kMissionJam),
                              int(supplyOf(level).freeCells * (0.35 + 0.4 * d.difficulty)));
        if (type == kMissionChocolate && supplyOf(level).machines == 0)
            target = std::max(1, target);
    }
    // Missions whose board lost its obstacle (a shape without room) fall back to colours.
    std::erase_if(level.missions, [](auto& mission) { return mission.second <= 0; });
    if (level.missions.empty())
        colourCount = 2;
    int colourTarget = int(14 + 16 * d.difficulty);
    for (int c : colourMissions(rng, m.bp.colours, colourCount))
        level.missions.push_back({c, colourTarget});
    // The limit comes last because it is worked out from all missions, the colour ones included.
    level.missionLimit = provisionalLimit(movesFor(level, d.difficulty));
    if (tileMaskOf(level) == avoidMask)
        throw std::runtime_error("same shape as the level before");
    return level;
}

} // namespace

std::vector<LevelFile> makeCampaign(const Tuning& tuning)
{
    std::map<int, const Blueprint*> hand;
    for (const HandLevel& h : handLevels())
        hand[h.number] = &h.blueprint;
    std::vector<LevelFile> campaign;
    std::set<std::string> seen;
    size_t shapeCursor = 0, patternCursor = 0;
    for (int n = 1; n <= kLevelCount; ++n)
    {
        if (auto it = hand.find(n); it != hand.end())
        {
            LevelFile lv = build(*it->second);
            if (const Tutorial* t = tutorialOf(n); t && !fixTutorialBoard(lv, *t))
                throw std::runtime_error("no board for the tutorial of level " + std::to_string(n));
            campaign.push_back(lv);
            continue;
        }
        // Set up outside the attempts: seeding again each time would give the same design on every
        // try.
        Rng rng{uint64_t(n)};
        std::string before = campaign.empty() ? "" : tileMaskOf(campaign.back());
        for (int attempt = 0;; ++attempt)
        {
            if (attempt == kMaxTries)
                throw std::runtime_error("no level " + std::to_string(n) + " keeps the rules");
            try
            {
                LevelFile lv =
                    generate(n, shapeCursor + size_t(attempt), patternCursor + size_t(attempt), rng, before);
                // The limit is cleared for the comparison, so levels that differ only in moves
                // count as repeats.
                LevelFile body = lv;
                body.missionLimit.clear();
                // The rules come first: a level they reject is not entered in seen.
                if (!checkLevel(lv, n).empty() || !seen.insert(writeLevel(body)).second)
                    continue;
                campaign.push_back(lv);
                break;
            }
            catch (const std::runtime_error&)
            {
                continue;
            }
        }
        // Moves on once per level, not per attempt, and by different steps, so that shapes and
        // patterns meet in changing pairs.
        shapeCursor += 7;
        patternCursor += 5;
    }
    for (auto& [number, limit] : tuning)
        if (number >= 1 && number <= kLevelCount)
        {
            // Index number - 1 works because each pass of the loop above adds exactly one level or
            // throws. Missions are scaled before the rest of the tuning is applied.
            scaleMissions(campaign[size_t(number - 1)], limit.missionPercent);
            applyTuning(campaign[size_t(number - 1)], limit);
        }
    return campaign;
}

} // namespace levels
