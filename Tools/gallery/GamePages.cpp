// Gallery pages of the level scene: boards of levels across the campaign and the first tutorial.
#include "GalleryPage.h"

#include "LevelOpening.h"
#include "StagedLevel.h"

#include "support/EngineHarness.h"

#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

constexpr int kFirstLevelGuideStep = 2;
constexpr float kGuideSettleSeconds = 1.5f;
// Levels spread over the five chapters, so that every kind of board feature is among them.
const int kBoardLevels[] = {1,  6,   11,  18,  25,  33,  41,  52,  64,  77,
                            90, 104, 128, 150, 175, 200, 230, 260, 290, 320};

std::string numbered(const char* format, int a)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

} // namespace

GALLERY_PAGE(level_boards)
{
    for (const int level : kBoardLevels)
    {
        if (!gallery::openLevel(*ctx.harness, level))
            continue;
        ctx.harness->runFor(1.0f);
        ctx.shoot(numbered("level_board_%03d", level));
    }
}

// The first level's tutorial: the board dimmed but for the guided cells, the hand showing the swap.
GALLERY_PAGE(level_tutorial)
{
    if (!gallery::openLevelAtGuideStep(*ctx.harness, 1, kFirstLevelGuideStep))
        return;
    ctx.harness->runFor(kGuideSettleSeconds);
    ctx.shoot("level_tutorial");
}

namespace
{

using namespace gallery::element;

constexpr int kFeatureBoardSize = 9;
constexpr int kStonesShown = 6;
// Items that take the place of the cell's piece; the others lie under or over one.
const std::set<int> kInPlaceItems = {kSnow, kChocolate, kWhiteChocolate, kEgg, kMachine, kStone, kJellyCake};

struct FeatureBoard
{
    const char* name;
    std::vector<std::pair<int, int>> emptyCells; // for the items that take a cell's place
    std::vector<gallery::StagedItems> items;
    std::vector<std::tuple<int, int, const char*>> pieces;
    std::vector<int> missions;
    std::string extra;
};

// Every obstacle at each of its levels, and the pieces that are not plain: the campaign's boards do not
// hold them all at once.
FeatureBoard obstacleBoard()
{
    FeatureBoard board{"level_board_obstacles",
                       {},
                       {},
                       {},
                       {24, 1, 7, 1, 8, 1, 10, 15},
                       ",\"collectExpect\":[20],\"collectMin\":1"};
    for (int layers = 1; layers <= 5; ++layers)
        board.items.push_back({layers - 1, 2, {kSnow, layers}});
    board.items.insert(board.items.end(), {{0, 0, {kIce, 1}},
                                           {1, 0, {kIce, 1}},
                                           {2, 0, {kIce, 2}},
                                           {3, 0, {kIce, 2}},
                                           {5, 0, {kVine, 1}},
                                           {6, 0, {kVine, 1}},
                                           {7, 0, {kHole, 0}},
                                           {8, 0, {kHole, 0}},
                                           {5, 2, {kChocolate, 1}},
                                           {6, 2, {kChocolate, 1}},
                                           {7, 2, {kBox, 0}},
                                           {8, 2, {kWhiteChocolate, 1}},
                                           {8, 3, {kWhiteChocolate, 2}},
                                           {0, 4, {kEgg, 1}},
                                           {1, 4, {kEgg, 2}},
                                           {2, 4, {kEgg, 3}},
                                           {3, 4, {kMachine, 0}},
                                           {1, 6, {kFly, 1}},
                                           {2, 6, {kFly, 2}},
                                           {3, 6, {kJam, 0}},
                                           {4, 6, {kJam, 0}},
                                           {5, 7, {kJellyCake, 0}},
                                           {7, 7, {kIce, 1, kBear, 1, 1}},
                                           {7, 6, {kIce, 1}}});
    for (int colour = 1; colour <= kStonesShown; ++colour)
        board.items.push_back({colour < kStonesShown ? 3 + colour : 0,
                               colour < kStonesShown ? 4 : 5,
                               {kStone, 1 + colour % 2, colour}});
    for (const auto& item : board.items)
        if (kInPlaceItems.count(item.entries.front()))
            board.emptyCells.emplace_back(item.column, item.row);
    board.emptyCells.insert(board.emptyCells.end(), {{6, 7}, {5, 6}, {6, 6}});
    board.pieces = {{8, 1, "k"}, {7, 1, "K"}, {0, 7, "l"}, {1, 7, "1m"}, {2, 7, "2g"}, {4, 1, "4"}};
    return board;
}

// The special pieces at rest, a belt loop, a portal over a gap and cut corners.
FeatureBoard specialBoard()
{
    return {"level_board_specials",
            {},
            {{5, 0, {kBelt, kBeltRight, 6, 0}},
             {6, 0, {kBelt, kBeltUp, 6, 1}},
             {6, 1, {kBelt, kBeltLeft, 5, 1}},
             {5, 1, {kBelt, kBeltDown, 5, 0}}},
            {{0, 0, "1h"},
             {1, 0, "2v"},
             {2, 0, "3b"},
             {3, 0, "*"},
             {4, 4, "_"},
             {0, 8, "_"},
             {8, 8, "_"},
             {4, 1, "4"}},
            {1, 99},
            ",\"transmit\":[[4,5,4,3]]"};
}

} // namespace

// Staged boards that between them hold every item kind, obstacle level and special piece of the engine.
GALLERY_PAGE(level_feature_boards)
{
    for (const FeatureBoard& board : {obstacleBoard(), specialBoard()})
    {
        gallery::StagedLevel level = gallery::plainBoard(kFeatureBoardSize, kFeatureBoardSize);
        for (const auto& [column, row] : board.emptyCells)
            gallery::setPiece(level, column, row, ".");
        for (const auto& [column, row, token] : board.pieces)
            gallery::setPiece(level, column, row, token);
        level.items = board.items;
        level.missions = board.missions;
        level.extra = board.extra;
        if (!gallery::openStagedLevel(*ctx.harness, level))
            continue;
        ctx.harness->runFor(1.0f);
        ctx.shoot(board.name);
    }
}
