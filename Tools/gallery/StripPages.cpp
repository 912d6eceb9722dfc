// Film strips of the level scene: each special piece being made and going off, each pair of special
// pieces swapped together, and each obstacle's answer to a match or blast beside it. Every strip plays a
// staged level whose pieces are all placed, so that its one swap is certain, through touches on the real
// scene; the frames are shot at set times after the swap.
#include "GalleryPage.h"

#include "FilmStrip.h"
#include "LevelOpening.h"
#include "StagedLevel.h"

#include "support/EngineHarness.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{

using gallery::StagedItems;
using gallery::StagedLevel;
using namespace gallery::element;

struct Placed
{
    int column;
    int row;
    const char* token;
};

struct Swap
{
    int column1, row1, column2, row2;
};

// Seconds after the swap at which the frames are shot.
using Timing = std::vector<float>;
// A run and what it sets off.
const Timing kShort = {0.05f, 0.15f, 0.3f, 0.45f, 0.6f, 0.8f, 1.0f, 1.3f, 1.7f, 2.3f};
// Colour pieces draw their rays one after another before the board falls.
const Timing kLong = {0.1f, 0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.9f, 2.4f, 3.0f, 3.8f};
// What happens only once the turn has ended: spreading, moving, changing colour.
const Timing kTurnEnd = {0.2f, 0.6f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.6f, 4.3f, 5.2f};

struct Strip
{
    Strip(const char* stripName, std::vector<Placed> placed, std::vector<StagedItems> staged, Swap made,
          const Timing& times = kShort, std::vector<int> missionPairs = {1, 99}, std::string more = {})
        : name(stripName), pieces(std::move(placed)), items(std::move(staged)), swap(made), timing(&times),
          missions(std::move(missionPairs)), extra(std::move(more))
    {
    }
    const char* name;
    std::vector<Placed> pieces; // on the plain board
    std::vector<StagedItems> items;
    Swap swap;
    const Timing* timing;
    std::vector<int> missions;
    std::string extra;
};

constexpr float kSettleSeconds = 0.5f;
constexpr int kStripBoardSize = 7;
constexpr double kTurnSeconds = 20;

// Two runs of three of colour 5 through the middle cell (3, 3), made by one swap: across row 3 from
// below, and up column 3 from the left.
const std::vector<Placed> kRowThree = {{2, 3, "5"}, {4, 3, "5"}, {3, 2, "5"}};
const Swap kRowThreeSwap = {3, 2, 3, 3};
const std::vector<Placed> kColumnThree = {{3, 2, "5"}, {3, 4, "5"}, {2, 3, "5"}};
const Swap kColumnThreeSwap = {2, 3, 3, 3};
// Two pieces side by side in the middle row, swapped together.
const Swap kPairSwap = {3, 3, 4, 3};

std::vector<Placed> with(std::vector<Placed> pieces, const std::vector<Placed>& more)
{
    pieces.insert(pieces.end(), more.begin(), more.end());
    return pieces;
}

// A run of three of colour 5 up column 3 from the bottom, made from the left.
const std::vector<Placed> kLowColumnThree = {{3, 0, "5"}, {3, 1, "5"}, {2, 2, "5"}};
const Swap kLowColumnThreeSwap = {2, 2, 3, 2};

// A special piece of colour 5 in the middle of column 3's run of three.
std::vector<Placed> specialInColumnRun(const char* special)
{
    return {{3, 3, special}, {3, 4, "5"}, {2, 2, "5"}};
}
const Swap kSpecialRunSwap = {2, 2, 3, 2};

std::string timeLabel(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(seconds));
    return text;
}

void playStrip(gallery::Context& ctx, const Strip& strip)
{
    testsupport::EngineHarness& harness = *ctx.harness;
    StagedLevel level = gallery::plainBoard(kStripBoardSize, kStripBoardSize);
    for (const Placed& piece : strip.pieces)
        gallery::setPiece(level, piece.column, piece.row, piece.token);
    level.items = strip.items;
    level.missions = strip.missions;
    level.extra = strip.extra;
    if (!gallery::openStagedLevel(harness, level))
        return;
    harness.runFor(kSettleSeconds);
    gallery::FilmStrip film(harness);
    film.addFrame("before");
    gallery::swapByTouch(harness, strip.swap.column1, strip.swap.row1, strip.swap.column2, strip.swap.row2);
    float elapsed = 0;
    for (const float at : *strip.timing)
    {
        harness.runFor(at - elapsed);
        elapsed = at;
        film.addFrame(timeLabel(at));
    }
    if (!harness.runUntilReal(gallery::turnOver, kTurnSeconds))
        std::fprintf(stderr, "strip %s: the turn did not end\n", strip.name);
    film.addFrame("turn over");
    ctx.save(std::string("strip_") + strip.name, film.picture());
}

void playStrips(gallery::Context& ctx, const std::vector<Strip>& strips)
{
    for (const Strip& strip : strips)
        playStrip(ctx, strip);
}

// Each special piece made by its run, and set off in a run of three.
const std::vector<Strip> kSpecialStrips = {
    {"make_row_line", {{3, 0, "5"}, {3, 1, "5"}, {3, 3, "5"}, {2, 2, "5"}}, {}, {2, 2, 3, 2}},
    {"make_column_line", {{1, 0, "5"}, {2, 0, "5"}, {4, 0, "5"}, {3, 1, "5"}}, {}, {3, 1, 3, 0}},
    {"make_bomb", {{1, 0, "5"}, {2, 0, "5"}, {3, 1, "5"}, {3, 2, "5"}, {4, 0, "5"}}, {}, {4, 0, 3, 0}},
    {"make_colour_piece",
     {{1, 0, "5"}, {2, 0, "5"}, {4, 0, "5"}, {5, 0, "5"}, {3, 1, "5"}},
     {},
     {3, 1, 3, 0}},
    {"fire_row_line", specialInColumnRun("5h"), {}, kSpecialRunSwap},
    {"fire_column_line", specialInColumnRun("5v"), {}, kSpecialRunSwap},
    {"fire_bomb", specialInColumnRun("5b"), {}, kSpecialRunSwap},
    {"fire_colour_piece", {{3, 3, "*"}, {4, 3, "3"}}, {}, kPairSwap, kLong},
    // No run makes a fish, and the scene draws it as a plain piece; only a level text places one.
    {"fire_fish", specialInColumnRun("5f"), {}, kSpecialRunSwap},
};

// Every pair of special pieces the engine combines.
const std::vector<Strip> kSwapStrips = {
    {"swap_line_line", {{3, 3, "1h"}, {4, 3, "3v"}}, {}, kPairSwap},
    {"swap_bomb_row_line", {{3, 3, "2b"}, {4, 3, "3h"}}, {}, kPairSwap},
    {"swap_bomb_column_line", {{3, 3, "2b"}, {4, 3, "3v"}}, {}, kPairSwap},
    {"swap_bomb_bomb", {{3, 3, "2b"}, {4, 3, "3b"}}, {}, kPairSwap},
    {"swap_colour_row_line", {{3, 3, "*"}, {4, 3, "3h"}}, {}, kPairSwap, kLong},
    {"swap_colour_column_line", {{3, 3, "*"}, {4, 3, "3v"}}, {}, kPairSwap, kLong},
    {"swap_colour_bomb", {{3, 3, "*"}, {4, 3, "3b"}}, {}, kPairSwap, kLong},
    {"swap_colour_colour", {{3, 3, "*"}, {4, 3, "*"}}, {}, kPairSwap, kLong},
    // A fish and a special piece swapped together each go off alone.
    {"swap_fish_line", {{3, 3, "1f"}, {4, 3, "3h"}}, {}, kPairSwap},
};

constexpr int kActorColour = 5;

// Each obstacle and piece that answers a match or a blast beside, on or under it.
const std::vector<Strip> kObstacleStrips = {
    {"ice", kRowThree, {{2, 3, {kIce, 1}}, {3, 3, {kIce, 1}}, {4, 3, {kIce, 2}}}, kRowThreeSwap},
    {"snow",
     with(kRowThree, {{1, 3, "."}, {5, 3, "."}, {2, 2, "."}, {4, 2, "."}}),
     {{1, 3, {kSnow, 1}}, {5, 3, {kSnow, 2}}, {2, 2, {kSnow, 3}}, {4, 2, {kSnow, 5}}},
     kRowThreeSwap},
    {"vine", kRowThree, {{2, 3, {kVine, 1}}, {4, 3, {kVine, 1}}}, kRowThreeSwap},
    {"chocolate",
     with(kRowThree, {{1, 3, "."}, {5, 3, "."}, {1, 1, "."}}),
     {{1, 3, {kChocolate, 1}}, {5, 3, {kChocolate, 2}}, {1, 1, {kChocolate, 1}}},
     kRowThreeSwap,
     kTurnEnd},
    {"double_box", kRowThree, {{2, 2, {kBox, 0}}, {4, 2, {kBox, 0}}}, kRowThreeSwap},
    {"fly", kRowThree, {{2, 4, {kFly, 1}}, {4, 4, {kFly, 1}}, {2, 2, {kFly, 2}}}, kRowThreeSwap, kTurnEnd},
    {"egg",
     with(kRowThree, {{1, 3, "."}, {5, 3, "."}}),
     {{1, 3, {kEgg, 1}}, {5, 3, {kEgg, 2}}},
     kRowThreeSwap,
     kTurnEnd},
    // With no chocolate hit in the turn, the machine puts chocolate on a cell beside it, and white chocolate
    // grows and spreads.
    {"chocolate_machine",
     with(kRowThree, {{0, 6, "."}, {0, 0, "."}, {6, 6, "."}}),
     {{0, 6, {kMachine, 0}}, {0, 0, {kWhiteChocolate, 1}}, {6, 6, {kWhiteChocolate, 2}}},
     kRowThreeSwap,
     kTurnEnd},
    {"colour_stone",
     with(kRowThree, {{1, 3, "."}, {5, 3, "."}}),
     {{1, 3, {kStone, 1, kActorColour}}, {5, 3, {kStone, 2, kActorColour}}},
     kRowThreeSwap},
    {"bear_under_ice",
     kColumnThree,
     {{3, 3, {kIce, 1, kBear, 1, 1}}, {3, 2, {kIce, 1}}},
     kColumnThreeSwap,
     kShort,
     {24, 1}},
    {"belt",
     kRowThree,
     {{0, 0, {kBelt, kBeltRight, 1, 0}},
      {1, 0, {kBelt, kBeltUp, 1, 1}},
      {1, 1, {kBelt, kBeltLeft, 0, 1}},
      {0, 1, {kBelt, kBeltDown, 0, 0}}},
     kRowThreeSwap,
     kTurnEnd},
    {"white_chocolate",
     with(kRowThree, {{1, 3, "."}, {5, 3, "."}}),
     {{1, 3, {kWhiteChocolate, 1}}, {5, 3, {kWhiteChocolate, 2}}},
     kRowThreeSwap},
    {"jelly_cake",
     with(kRowThree, {{2, 5, "."}, {3, 5, "."}, {2, 4, "."}, {3, 4, "."}}),
     {{2, 5, {kJellyCake, 0}}},
     kRowThreeSwap},
    {"jam", kRowThree, {{2, 3, {kJam, 0}}}, kRowThreeSwap, kShort, {25, 49}},
    {"collectible",
     with(kLowColumnThree, {{3, 3, "k"}}),
     {{0, 0, {kHole, 0}},
      {1, 0, {kHole, 0}},
      {2, 0, {kHole, 0}},
      {3, 0, {kHole, 0}},
      {4, 0, {kHole, 0}},
      {5, 0, {kHole, 0}},
      {6, 0, {kHole, 0}}},
     kLowColumnThreeSwap,
     kShort,
     {7, 1},
     ",\"collectExpect\":[20],\"collectMin\":1"},
    {"liquorice", with(kRowThree, {{1, 3, "l"}, {5, 3, "l"}, {3, 4, "l"}}), {}, kRowThreeSwap},
    {"chameleon", with(kRowThree, {{0, 6, "1m"}, {6, 6, "3m"}, {3, 5, "2m"}}), {}, kRowThreeSwap, kTurnEnd},
    {"gift_box", with(kRowThree, {{2, 3, "5g"}}), {}, kRowThreeSwap, kLong},
    {"portal",
     with(kLowColumnThree, {{3, 3, "_"}}),
     {},
     kLowColumnThreeSwap,
     kShort,
     {1, 99},
     ",\"transmit\":[[3,4,3,2]]"},
    {"blast_row",
     with(specialInColumnRun("5h"), {{0, 3, "."}, {1, 3, "."}, {6, 3, "."}}),
     {{0, 3, {kSnow, 1}},
      {1, 3, {kChocolate, 1}},
      {2, 3, {kIce, 2}},
      {4, 3, {kIce, 1}},
      {5, 3, {kBox, 0}},
      {6, 3, {kWhiteChocolate, 1}}},
     kSpecialRunSwap},
    {"blast_bomb",
     with(specialInColumnRun("5b"), {{2, 4, "."}, {4, 4, "."}, {4, 2, "."}, {1, 3, "l"}}),
     {{2, 4, {kSnow, 2}}, {4, 4, {kEgg, 1}}, {4, 2, {kChocolate, 1}}, {2, 3, {kVine, 1}}, {4, 3, {kIce, 2}}},
     kSpecialRunSwap},
};

} // namespace

GALLERY_PAGE(level_special_strips)
{
    playStrips(ctx, kSpecialStrips);
}

GALLERY_PAGE(level_swap_strips)
{
    playStrips(ctx, kSwapStrips);
}

GALLERY_PAGE(level_obstacle_strips)
{
    playStrips(ctx, kObstacleStrips);
}
