// Special pieces firing, special swaps and their scores.
#include "TextBoard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace matchtest;

TEST(Specials, ALineInAChainClearsItsRow)
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(0, 3, "R-").set(1, 3, "R").set(2, 4, "R");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 4, 2, 3);
    ASSERT_TRUE(game.settle());
    ASSERT_FALSE(game.recorder.scores.empty());
    // The chain is the first thing scored, so its record of 220 stands in front of those the line
    // adds.
    EXPECT_EQ(game.recorder.scores.front().score, (30 - 10) + 200);
    int lineHits = 0;
    for (const RecordScore& s : game.recorder.scores)
        lineHits += s.score == 15 && s.row == 3;
    // Row 3 has seven cells and the chain takes columns 0 to 2, which leaves columns 3 to 6 for
    // the line.
    EXPECT_EQ(lineHits, 4) << "the four other cells of row 3 are cleared by the line\n"
                           << game.recorder.log();
}

TEST(Specials, SpecialSwapsFireTheirCombination)
{
    // Each case holds the two cell tokens, the swap type expected in the log and a score that must
    // appear. Red and orange are missing from the background, so no pair can complete a chain of
    // three and only the combination itself can fire.
    const struct
    {
        const char* a;
        const char* b;
        int kind;
        int score;
    } cases[] = {
        {"R*", "O*", SwapBombWithBomb, 1500},    {"R-", "O|", SwapLineWithLine, 500},
        {"R*", "O-", SwapBombWithRowLine, 1000}, {"R*", "O|", SwapBombWithColumnLine, 1000},
        {"C", "O-", SwapColorWithRowLine, 2000}, {"C", "O", SwapColorWithNormal, 300},
        {"C", "O*", SwapColorWithBomb, 2500},    {"C", "C", SwapColorWithColor, 5000},
    };
    for (const auto& c : cases)
    {
        TextBoard board = TextBoard::filled(7, 7);
        board.set(3, 3, c.a).set(4, 3, c.b);
        Game game(board);
        ASSERT_TRUE(game.loaded) << c.a << c.b << ": " << game.director()->getLoadError();
        game.director()->trySwapPieces(3, 3, 4, 3);
        ASSERT_TRUE(game.settle()) << c.a << c.b;
        ASSERT_GE(game.recorder.count(MsgKindEffectSwapMatch), 1) << c.a << c.b;
        bool kindSeen = false;
        // Recorder writes an effect swap as its kind followed by the swap type, and this compares
        // the whole line. The 9 is the message kind in plain digits, so renumbering the kinds
        // would break this check.
        for (const std::string& line : game.recorder.lines)
            kindSeen = kindSeen || line == "9 " + std::to_string(c.kind);
        EXPECT_TRUE(kindSeen) << c.a << c.b << "\n" << game.recorder.log();
        bool scoreSeen = false;
        for (const RecordScore& s : game.recorder.scores)
            scoreSeen = scoreSeen || s.score == c.score;
        EXPECT_TRUE(scoreSeen) << c.a << c.b;
    }
}

TEST(Specials, AFishSwappedWithASpecialPieceFiresBothEffects)
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(3, 3, "Rf").set(4, 3, "O*");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(3, 3, 4, 3);
    ASSERT_TRUE(game.settle());
    // A fish next to a bomb is not reported as a combination. Each piece fires on its own, which
    // is why the bomb's hits are counted from the log.
    EXPECT_EQ(game.recorder.count(MsgKindEffectSwapMatch), 0);
    int bombHits = 0;
    // rfind with position 0 looks only at the start of the line, so it tests the message kind.
    // Recorder writes a piece match as kind, object id, match type and match way, and the second
    // search looks for the last two.
    for (const std::string& line : game.recorder.lines)
        bombHits += line.rfind("6 ", 0) == 0 && line.find(" 6 1") != std::string::npos;
    // Eight neighbours, one of them the fish, which is already matching.
    EXPECT_GE(bombHits, 7) << "the bomb strikes the cells around it\n" << game.recorder.log();
}

// A fish's target is drawn from the C library's lrand48, which the game's seed sets too: the same
// seeded game strikes the same cell whatever was drawn before it.
TEST(Specials, AFishTargetReplaysFromTheSeed)
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(3, 3, "Rf").set(4, 3, "O*");
    std::string logs[2];
    for (std::string& log : logs)
    {
        // Moves the C generator on before each round, so the second would start from a different
        // state if Game did not seed it again. The draw has to come before the Game is built.
        lrand48();
        Game game(board, 5);
        ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
        game.director()->trySwapPieces(3, 3, 4, 3);
        ASSERT_TRUE(game.settle());
        log = game.recorder.log();
    }
    EXPECT_EQ(logs[0], logs[1]);
}

TEST(Specials, MagicStonesSettingEachOffFireOncePerSequence)
{
    TextBoard board = TextBoard::filled(7, 7);
    // These reds give the board a legal swap: moving (6, 5) down completes row 4, columns 4 to 6.
    // The background alone offers none.
    board.set(4, 4, "R").set(5, 4, "R").set(6, 5, "R");
    board.set(0, 0, ".").set(0, 1, ".").set(1, 0, ".");
    board.item(0, 0, {CodeMagicStone, 1, DirectionDown})
        .item(0, 1, {CodeMagicStone, 1, DirectionRight})
        .item(1, 0, {CodeMagicStone, 1, DirectionUp});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->useHammerItem(0, 0);
    ASSERT_TRUE(game.settle()) << "the stones never stopped setting each other off";
    // The hammer sets off the stone at (0, 0), and the three can trigger one another in a circle.
    // Three starts mean that each fired once, and more would mean that a stone fired again.
    EXPECT_EQ(game.recorder.count(MsgKindMagicStoneBombStart), 3);
}

TEST(Specials, ABombInAChainStrikesTheCellsAroundIt)
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(3, 3, "R*").set(4, 3, "R").set(5, 4, "R");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(5, 4, 5, 3);
    ASSERT_TRUE(game.settle());
    // As with the line, the chain's own record comes first: 20 + 250 = 270.
    EXPECT_EQ(game.recorder.scores.front().score, (30 - 10) + 250);
    int bombHits = 0;
    for (const std::string& line : game.recorder.lines)
        bombHits += line.rfind("6 ", 0) == 0 && line.find(" 6 1") != std::string::npos;
    // The bomb at (3, 3) has eight neighbours. The red at (4, 3) belongs to the chain and is not
    // struck again, which leaves 7.
    EXPECT_EQ(bombHits, 7) << "eight neighbours, one of them still matching in the chain\n"
                           << game.recorder.log();
}

TEST(Specials, AColourPieceStruckByALineBlastsAColour)
{
    TextBoard board = TextBoard::filled(7, 7);
    // The colour piece stands at (5, 3), outside the chain but on the row that the line clears, so
    // the line sets it off and not a swap.
    board.set(0, 3, "R-").set(1, 3, "R").set(2, 4, "R").set(5, 3, "C");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 4, 2, 3);
    ASSERT_TRUE(game.settle());
    ASSERT_EQ(game.recorder.count(MsgKindColorEffectMatchReady), 1);
    EXPECT_EQ(game.recorder.count(MsgKindColorEffectMatchStart), 1);
    int colourHits = 0;
    for (const std::string& line : game.recorder.lines)
        colourHits += line.rfind("6 ", 0) == 0 && line.find(" 7 1") != std::string::npos;
    // How many pieces are hit depends on the colour that is blasted, so the test asks only for at
    // least one.
    EXPECT_GT(colourHits, 0) << game.recorder.log();
}
