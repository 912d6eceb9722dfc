// Chain shapes, the special piece each makes, their scores and the merging of runs.
#include "TextBoard.h"

#include <gtest/gtest.h>

using namespace matchtest;

namespace
{
// Gives -1 when no score was recorded, so a missing match fails the comparison instead of reading
// front() of an empty vector.
int firstChainScore(const Recorder& recorder)
{
    return recorder.scores.empty() ? -1 : recorder.scores.front().score;
}
} // namespace

TEST(Chains, EachShapeMakesItsPieceAndScore)
{
    // Red pieces are placed so that moving the one at (2, 1) down into (2, 0) completes the shape.
    const struct
    {
        const char* name;
        std::vector<std::pair<int, int>> reds;
        int effect;
        int score;
    } cases[] = {
        {"three", {{0, 0}, {1, 0}, {2, 1}}, EffectNone, 30},
        {"four in a row", {{0, 0}, {1, 0}, {3, 0}, {2, 1}}, EffectColumnLine, 50},
        {"five in a row", {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {2, 1}}, EffectColor, 100},
        {"L of three and three", {{0, 0}, {1, 0}, {3, 0}, {2, 1}, {2, 2}}, EffectBomb, 70},
    };
    for (const auto& c : cases)
    {
        TextBoard board = TextBoard::filled(7, 7);
        for (const auto& [column, row] : c.reds)
            board.set(column, row, "R");
        Game game(board);
        ASSERT_TRUE(game.loaded) << c.name << ": " << game.director()->getLoadError();
        // Moving (3, 0) left leaves reds on (0-2, 0) and (2, 0-2), two runs sharing the corner.
        // Moving (2, 1) down, as in the other cases, would make a row of four and open a gap at
        // (2, 1).
        if (c.effect == EffectBomb) // the L's corner comes in from the side
            game.director()->trySwapPieces(3, 0, 2, 0);
        else
            game.director()->trySwapPieces(2, 1, 2, 0);
        ASSERT_TRUE(game.settle()) << c.name;
        EXPECT_EQ(game.recorder.count(MsgKindPiecesNormalMatch), 1) << c.name << "\n" << game.recorder.log();
        EXPECT_EQ(firstChainScore(game.recorder), c.score) << c.name;
        // For the plain three this is a piece that fell in from above; for the other shapes it is
        // the special piece, made in the cell the moved red entered.
        Pieces* made = game.at(2, 0);
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->getEffectType(), c.effect) << c.name;
        EXPECT_TRUE(game.pool()->statisticMap.empty()) << "statistics are flushed every frame";
    }
}

TEST(Chains, VerticalFourMakesARowLine)
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(0, 0, "R").set(0, 1, "R").set(0, 3, "R").set(1, 2, "R");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    // The red from (1, 2) fills the gap at (0, 2), giving column 0 reds in rows 0 to 3. A vertical
    // four makes a row line, while the horizontal four in the first test makes a column line.
    game.director()->trySwapPieces(1, 2, 0, 2);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(firstChainScore(game.recorder), 50);
    EXPECT_EQ(game.at(0, 0)->getEffectType(), EffectRowLine) << "the new line falls into the emptied cells";
}

TEST(Chains, ColourMissionsCountEveryMatchedPiece)
{
    TextBoard board = TextBoard::filled(7, 7);
    // Missions are pairs of kind and goal. A goal of 10 is out of reach for three reds, so the
    // final bonus, which uses up the moves left, cannot disturb the count of 19.
    board.set(0, 0, "R").set(1, 0, "R").set(2, 1, "R").missions({1, 10});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.progress(1), 3);
    EXPECT_EQ(game.director()->getRemainStep(), 19);
}

TEST(Chains, RunsSharingPiecesAcrossTwoPassesBecomeOneChain)
{
    // Runs on rows (0-2, 0), (4-6, 0), (0-4, 2) and columns 0 and 4, rows 0-2: all one chain.
    Game game(TextBoard::filled(8, 8).set(5, 6, "R").set(6, 6, "R").set(7, 7, "R"));
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    // Repainting after the load puts the runs on the board without a swap. The two runs on row 0
    // share no piece: column 0 ties the left one to row 2 and column 4 ties the right one to it,
    // so merging has to carry on through shared pieces.
    for (auto [c, r] : std::vector<std::pair<int, int>>{{0, 0},
                                                        {1, 0},
                                                        {2, 0},
                                                        {4, 0},
                                                        {5, 0},
                                                        {6, 0},
                                                        {0, 1},
                                                        {4, 1},
                                                        {0, 2},
                                                        {1, 2},
                                                        {2, 2},
                                                        {3, 2},
                                                        {4, 2}})
        game.at(c, r)->setPiecesType(1);
    game.recorder.clear();
    // Called directly, with no frame run. The recorder was cleared first so that lines.front()
    // cannot be a message from loading.
    game.director()->getMatchControl()->handleNormalMatches();
    ASSERT_EQ(game.recorder.count(MsgKindPiecesNormalMatch), 1);
    const std::string& line = game.recorder.lines.front();
    EXPECT_EQ(std::count(line.begin(), line.end(), '['), 1) << line;
}

TEST(Chains, SwapThatMakesNoChainIsRefusedWithoutSpendingAMove)
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(0, 0, "R").set(1, 0, "R").set(2, 1, "R");
    Game game(board);
    ASSERT_TRUE(game.loaded);
    game.recorder.clear();
    game.director()->trySwapPieces(4, 4, 5, 4);
    EXPECT_EQ(game.recorder.kinds, (std::vector<int>{MsgInputTaken, MsgKindSwapPieces}));
    EXPECT_EQ(game.recorder.lines[1].back(), '0');
    game.director()->trySwapPieces(2, 1, 2, 0); // ignored while the refused swap plays
    game.frames(30);
    EXPECT_EQ(game.director()->getMatchState(), LoopWaitInput);
    // The ignored swap would have completed the red three; had it been played, 19 moves would be
    // left and a next-turn message sent.
    EXPECT_EQ(game.director()->getRemainStep(), 20);
    EXPECT_EQ(game.recorder.count(MsgKindIntoNextTurn), 0);
}

TEST(Chains, IceUnderAChainPieceAddsItsScoreAndMission)
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(0, 0, "R").set(1, 0, "R").set(2, 1, "R").item(0, 0, {CodeIce, 1}).missions({9, 1});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    // The chain's 30 plus 1000 for the ice. Clearing the ice also meets the mission, and the
    // ending may score more, so the first recorded score is the one compared.
    EXPECT_EQ(firstChainScore(game.recorder), 1030);
    EXPECT_EQ(game.progress(9), 1);
}

TEST(Chains, AVineAbsorbsTheMatchAndKeepsItsPiece)
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(0, 0, "R").set(1, 0, "R").set(2, 1, "R").item(0, 0, {CodeVine, 1});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    // Taken before the swap, so the later comparison tells this very piece from another red one.
    Pieces* underVine = game.at(0, 0);
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.at(0, 0), underVine);
    EXPECT_FALSE(game.items(0, 0)->isHaveFixedItem(ItemTypeVine));
}

TEST(Chains, JamUnderOnePieceSpreadsOverTheChain)
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(0, 0, "R").set(1, 0, "R").set(2, 1, "R").item(1, 0, {CodeJam, 0}).missions({25, 10});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    // A jam present at load already counts towards the goal. The chain then jams (0, 0) and (2, 0)
    // as well, and both arrive in one message.
    EXPECT_EQ(game.progress(25), 1);
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.progress(25), 3);
    EXPECT_EQ(game.recorder.count(MsgKindCreateJam), 1);
}

TEST(Chains, ACrossWithARunOfFiveMakesAColourPiece)
{
    // The red from (2, 0) moves up into (2, 1): row 1 holds five reds, column 2 three.
    TextBoard board = TextBoard::filled(7, 7);
    for (auto [c, r] :
         std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {3, 1}, {4, 1}, {2, 2}, {2, 3}, {2, 0}})
        board.set(c, r, "R");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 0, 2, 1);
    ASSERT_TRUE(game.settle());
    ASSERT_EQ(game.recorder.count(MsgKindPiecesNormalMatch), 1);
    EXPECT_EQ(game.recorder.scores.front().score, (70 - 10) + 60);
    Pieces* made = game.at(2, 1); // the moved piece, resting on the piece it swapped with
    ASSERT_NE(made, nullptr);
    // The run of five decides the piece: two crossing threes give a bomb, but here the result is a
    // colour piece that is no longer red.
    EXPECT_EQ(made->getEffectType(), EffectColor);
    EXPECT_EQ(made->getPiecesType(), PiecesColorful);
}

TEST(Chains, SquaresAreFoundThoughNoTurnAsksForThem)
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(3, 3, "R").set(4, 3, "R").set(3, 4, "R").set(4, 4, "R").set(0, 0, "O").set(1, 0, "O").set(2, 1,
                                                                                                        "O");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    MatchControl* control = game.director()->getMatchControl();
    std::vector<MatchChain*> squares = control->detectSquareMatches();
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares.front()->getChainType(), ChainSquare);
    // The detected chains belong to the caller.
    delete squares.front();
    // Rows count upwards, so the block's top left is (3, 4). As a top left, (3, 3) would need reds
    // on row 2.
    EXPECT_TRUE(control->hasSquareAtColumnRow(3, 4, CornerTopLeft));
    EXPECT_TRUE(control->hasSquareAtColumnRow(4, 3, CornerBottomRight));
    EXPECT_FALSE(control->hasSquareAtColumnRow(3, 3, CornerTopLeft));
}
