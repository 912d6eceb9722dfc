#include <gtest/gtest.h>

#include <algorithm>

#include "levels/Play.h"
#include "levels/Report.h"

using namespace levels;

namespace
{

// Five columns, spawners on the top row and a row of grown white chocolate under them: the pieces
// below are never refilled, and where no match reaches the chocolate in time it spreads until no swap
// is left. Some games meet the small colour mission first, so the level is won now and then.
constexpr const char* kSealedLevel = R"({"eVersion": 2, "column": 5, "row": 5, "colorEnable": [1,1,1,1,0,0],
  "element": [[[],[],[],[],[]], [[],[],[],[],[]], [[],[],[],[],[]],
              [[31,2],[31,2],[31,2],[31,2],[31,2]], [[1,1],[1,1],[1,1],[1,1],[1,1]]],
  "mission": [1,6], "missionLimit": [0,30,10,20,30]})";
constexpr int kGames = 20;

std::vector<GameSetup> sealedGames()
{
    std::vector<GameSetup> games;
    for (int g = 0; g < kGames; ++g)
        for (BotKind bot : {BotKind::Careful, BotKind::Random})
        {
            GameSetup s;
            s.level = 1;
            s.text = kSealedLevel;
            s.columns = s.rows = 5;
            s.seed = uint64_t(11 + 2 * g) + (bot == BotKind::Random ? 1 : 0);
            s.bot = bot;
            s.stars = {10, 20, 30};
            games.push_back(s);
        }
    return games;
}

} // namespace

TEST(SealedBoard, GamesLostWithMovesLeftFailTheReportAndReplayToTheirBoard)
{
    const std::vector<GameSetup> games = sealedGames();
    auto results = playAll(games, 2, "sealed");
    auto stats = statsOf(results, 1);
    ASSERT_GT(stats[0].carefulWins + stats[0].randomWins, 0) << "a level never won fails for that alone";
    EXPECT_GT(printReport(stats, false), 0);

    int sealed = 0;
    for (const GameResult& r : results)
        if (r.lostWithMovesLeft && r.ending == "no swap left and no shuffle makes one")
        {
            ++sealed;
            EXPECT_GT(r.movesLeft, 0);
            // Five rows of five cells, the chocolate grown over the row under the spawners.
            EXPECT_EQ(std::count(r.endBoard.begin(), r.endBoard.end(), '\n'), 5) << r.endBoard;
            EXPECT_NE(r.endBoard.find(" 3 W"), std::string::npos) << r.endBoard;
        }
    EXPECT_GT(sealed, 0);
    EXPECT_EQ(stats[0].lostWithMovesLeft, int(std::count_if(results.begin(), results.end(),
                                                            [](auto& r) { return r.lostWithMovesLeft; })));
    // Each is played again in this process, from the seed alone, to the same board.
    EXPECT_EQ(printLostWithMovesLeft(games, results), 0);
}

TEST(SealedBoard, PictureShowsItemsOverPiecesAndGaps)
{
    BoardView board;
    board.columns = 3;
    board.rows = 2;
    board.cells.resize(6);
    board.cells[0] = {true, 2, 0};
    board.cells[1] = {true, 3, 4}; // a bomb
    board.cells[2].tile = false;
    board.cells[3].tile = true;
    board.cells[3].items = 1u << 15 | 1u << 1; // white chocolate over ice
    board.cells[3].itemLevels[15] = 2;
    board.cells[4] = {true, 7, 5};
    board.cells[5] = {true, 1, 0};
    board.cells[5].items = 1u << 1;
    board.cells[5].itemLevels[1] = 1;
    EXPECT_EQ(boardPicture(board), " 1 W_ .* i1\n 0 .2 .C   \n");
}
