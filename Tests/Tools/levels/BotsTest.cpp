/*
 * Checks the two bots on small hand-drawn boards and the batch player on a list of games. The
 * careful bot must return the index of the swap that makes the stronger piece or serves the
 * missions, while the random bot is judged by counting many picks. boardOf turns text into the
 * board view the bots read, so their tests need no level file.
 */
#include <gtest/gtest.h>

#include "levels/Bots.h"
#include "levels/Play.h"

using namespace levels;

namespace
{

// A board from text, top line first: digits are colours, 'L' a row-line piece of colour 1,
// 's' snow (no piece), '.' a gap.
BoardView boardOf(std::vector<std::string> lines, std::map<int, int> missions = {})
{
    BoardView b;
    b.rows = int(lines.size());
    b.columns = int(lines.front().size());
    b.cells.resize(size_t(b.rows * b.columns));
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.columns; ++c)
        {
            // Row 0 is the bottom of the board, so the text is read from its last line up: with
            // four lines, r = 0 reads lines[3].
            char ch = lines[size_t(b.rows - 1 - r)][size_t(c)];
            CellView& cell = b.cells[size_t(r * b.columns + c)];
            cell.tile = ch != '.';
            if (ch >= '1' && ch <= '6')
                cell.piece = ch - '0';
            if (ch == 'L')
            {
                cell.piece = 1;
                cell.effect = 3;
            }
            if (ch == 's')
                cell.items |= 1u << 2;
        }
    b.missionsLeft = std::move(missions);
    return b;
}

} // namespace

TEST(Bots, CarefulBotPrefersWhatTheMissionsNeed)
{
    // A swap is column, row, column, row, and best is an index into swaps. In the first case {2,
    // 1, 2, 0} lifts a 1 into 11213, giving 11113, a run of four; the other swap only makes 555.
    const struct
    {
        const char* name;
        std::vector<std::string> board;
        std::map<int, int> missions;
        std::vector<Swap> swaps;
        size_t best;
    } cases[] = {
        {"a line piece over a plain three",
         {"55634", "34543", "11213", "23132"},
         {},
         {{2, 3, 2, 2}, {2, 1, 2, 0}},
         1},
        {"the colour still needed",
         {"22456", "13241", "33516", "41325"},
         {{2, 10}},
         {{2, 3, 2, 2}, {2, 1, 2, 0}},
         0},
        {"snow beside the run when snow is wanted",
         {"sss56", "11234", "34156", "55652"},
         {{10, 3}},
         {{2, 2, 2, 1}, {2, 0, 3, 0}},
         0},
        {"two special pieces swapped together",
         {"LL34", "2121", "4343", "3313"},
         {},
         {{2, 0, 3, 0}, {0, 3, 1, 3}},
         1},
    };
    for (const auto& c : cases)
    {
        CarefulBot bot(7);
        EXPECT_EQ(bot.choose(boardOf(c.board, c.missions), c.swaps), c.best) << c.name;
    }
}

TEST(Bots, RandomBotPicksEverySwapInTime)
{
    RandomBot bot(3);
    BoardView board = boardOf({"12", "21"});
    std::vector<Swap> swaps(5, Swap{0, 0, 1, 0});
    std::vector<int> picked(swaps.size(), 0);
    for (int i = 0; i < 500; ++i)
        ++picked[bot.choose(board, swaps)];
    // 500 picks over five swaps average 100 each, so the bound of 50 leaves room for chance.
    for (int count : picked)
        EXPECT_GT(count, 50);
}

TEST(Bots, WorkersReturnEveryGameInOrder)
{
    std::vector<GameSetup> games(23);
    for (size_t i = 0; i < games.size(); ++i)
    {
        // Levels repeat every seven games and the bots alternate, so a result one place off shows
        // the wrong level and bot.
        games[i].level = int(i % 7) + 1;
        games[i].bot = i % 2 ? BotKind::Random : BotKind::Careful;
    }
    auto results = playAll(games, 3, "test");
    ASSERT_EQ(results.size(), games.size());
    for (size_t i = 0; i < games.size(); ++i)
    {
        EXPECT_EQ(results[i].level, games[i].level);
        EXPECT_EQ(results[i].bot, games[i].bot);
        EXPECT_NE(results[i].error, "not played") << i;
    }
}
