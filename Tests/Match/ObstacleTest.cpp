// Obstacles and features acting on matches and at the end of a turn.
#include "TextBoard.h"

#include <gtest/gtest.h>

using namespace matchtest;

namespace
{
// Moving the red at (2, 1) down into (2, 0) makes a chain on row 0, columns 0 to 2.
TextBoard chainOnRowZero(int columns = 7, int rows = 7)
{
    // The background uses only G, B, Y and P, so these three reds are the only ones on the board
    // and nothing matches before the swap. The swap sends the yellow from (2, 0) up to (2, 1),
    // where row 1 then reads Y P Y B, so the red chain is the only match the swap itself makes.
    TextBoard board = TextBoard::filled(columns, rows);
    board.set(0, 0, "R").set(1, 0, "R").set(2, 1, "R");
    return board;
}
} // namespace

// Runs the same turn twice and moves only the chocolate. In column 1 it lies directly above chain
// cell (1, 0) and is hit. In column 5 no chain cell touches it, so it is free to spread when the
// turn ends.
TEST(Obstacles, ChocolateSpreadsAtTurnEndUnlessItWasHit)
{
    for (bool besideChain : {false, true})
    {
        // The setters return a reference to the temporary board, so the result has to be copied
        // into a named TextBoard. A reference kept here would dangle after this statement.
        TextBoard board = chainOnRowZero().spawnersOnTop();
        const int column = besideChain ? 1 : 5;
        // "." takes the piece out of the cell so that the chocolate lies there alone. The cell's
        // list becomes CodeStartEmpty, 0, CodeChocolate, 2.
        board.set(column, 1, ".").item(column, 1, {CodeChocolate, 2});
        Game game(board);
        ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
        game.director()->trySwapPieces(2, 1, 2, 0);
        ASSERT_TRUE(game.settle());
        // A hit empties the spreading list, while an unhit chocolate stays in it and is joined by
        // the one it made, giving 2.
        EXPECT_EQ(game.pool()->chocolateList.size(), besideChain ? 0u : 2u) << besideChain;
        EXPECT_EQ(game.recorder.count(MsgKindChocolateSpread), besideChain ? 0 : 1);
    }
}

// A chocolate leaves the spreading list at its first hit, but what is left of it still wears down.
TEST(Obstacles, AHitChocolateKeepsWearingDownBesideHammers)
{
    TextBoard board = chainOnRowZero().spawnersOnTop();
    board.set(4, 4, ".").item(4, 4, {CodeChocolate, 2});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    // Yields 0 both when the chocolate is gone and when its level is 0, so the last check accepts
    // either. It looks the item up again on each call, because a pointer kept across a hit could
    // outlive the item.
    const auto chocolate = [&game]
    {
        ItemBase* item = game.items(4, 4)->getFixedTypeItem(ItemTypeChocolate);
        return item ? item->getItemLevel() : 0;
    };
    // The hammer strikes (4, 3), the cell directly below the chocolate, so the damage comes from
    // the side and not from a direct hit. Level 2 drops to 1 here and to 0 at the second blow.
    game.director()->useHammerItem(4, 3);
    ASSERT_TRUE(game.settle());
    ASSERT_EQ(chocolate(), 1);
    EXPECT_TRUE(game.pool()->chocolateList.empty()) << "a hit chocolate no longer spreads";
    game.director()->useHammerItem(4, 3);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(chocolate(), 0) << describe(game);
}

// The snow at (0, 1) lies directly above chain cell (0, 0). One hit both removes a level 1 snow
// and counts for mission 10.
TEST(Obstacles, SnowBesideAChainWearsDown)
{
    TextBoard board = chainOnRowZero().spawnersOnTop();
    // Missions are a flat list of type and target. Here mission 10 needs 1 and mission 1 needs 30,
    // so finishing the snow goal leaves the second goal open after a single chain of three.
    board.set(0, 1, ".").item(0, 1, {CodeSnow, 1}).missions({10, 1, 1, 30});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.progress(10), 1);
    EXPECT_FALSE(game.items(0, 1)->isHaveFixedItem(ItemTypeSnowCake));
}

// The gift piece is part of the chain, so matching it opens it. This board has no spawners on top,
// so no cell there feeds in new pieces that could be mistaken for the gift's result.
TEST(Obstacles, AGiftBoxLeavesANewPiece)
{
    TextBoard board = chainOnRowZero().set(0, 0, "Rg").extra("giftRandom", "[0,0,0,100]");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.recorder.count(MsgKindGiftPiecesMatch), 1);
    // Here -1 is what progress() answers for a mission the level does not track, which is
    // different from a tracked mission still at 0.
    EXPECT_EQ(game.progress(1), -1);
    // The whole board is scanned, so the test does not depend on the cell where the new piece ends
    // up. The null check is needed because cells may stay empty without spawners.
    bool bombMade = false;
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 7; ++r)
            bombMade = bombMade || (game.at(c, r) && game.at(c, r)->getEffectType() == EffectBomb);
    EXPECT_TRUE(bombMade) << "weights 0, 0, 0, 100 always leave a bomb";
}

// No swap is made. The Game constructor already settles the start board, and the collectible at
// (4, 1) drops into the empty cell (4, 0) during that time. Its only goal, one of mission 7, is
// then met and the game is won before the first move.
TEST(Obstacles, ACollectibleOnAHoleIsCollected)
{
    TextBoard board = chainOnRowZero();
    board.set(4, 1, "1").item(4, 0, {CodeCollectionHole, 0}).set(4, 0, ".").missions({7, 1});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    EXPECT_EQ(game.progress(7), 1) << "the collectible falls into the hole while the start board resolves";
    EXPECT_TRUE(game.recorder.won);
    // Score records pile up from every message, so the test looks for one of 10000 anywhere
    // instead of at a fixed position.
    bool scored = false;
    for (const RecordScore& s : game.recorder.scores)
        scored = scored || s.score == 10000;
    EXPECT_TRUE(scored);
}

// The egg at (1, 1) lies directly above chain cell (1, 0). One turn must give exactly one brood
// message and leave the egg at its top level.
TEST(Obstacles, EggsHatchIntoColourTwo)
{
    TextBoard board = chainOnRowZero().spawnersOnTop().extra("eggNum", "3");
    board.set(1, 1, ".").item(1, 1, {CodeEgg, 1});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    // This has to stop the test on failure, since the next line calls front() and relies on an egg
    // still being in the list.
    ASSERT_EQ(game.recorder.count(MsgKindItemEggBrood), 1);
    EXPECT_EQ(game.pool()->eggList.front()->getItemLevel(), ItemEgg::getMaxLevel());
}

// Both flies sit at (0, 1), directly above chain cell (0, 0), and share the cell with a piece
// since the cell is not emptied. Level 1 is removed and counted for mission 22, while level 2 only
// reports the chain next to it.
TEST(Obstacles, AFlyBesideAChainGoesAndABigOneSplits)
{
    for (int level : {1, 2})
    {
        TextBoard board = chainOnRowZero().spawnersOnTop().missions({22, 5, 21, 5});
        board.item(0, 1, {CodeFly, level});
        Game game(board);
        ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
        game.director()->trySwapPieces(2, 1, 2, 0);
        ASSERT_TRUE(game.settle());
        if (level == 1)
        {
            EXPECT_EQ(game.progress(22), 1);
            EXPECT_TRUE(game.pool()->flyList.empty());
        }
        else
            EXPECT_EQ(game.recorder.count(MsgKindFlyNearMatch), 1)
                << "a big fly is not hurt by a chain beside it";
    }
}

// The chain clears the ice at (0, 0) and leaves the ice at (0, 1), so the bear must not count yet.
// The hammer then removes the last ice, and only then does mission 24 go from 0 to 1.
TEST(Obstacles, ABearIsFoundOnceTheIceAboveItIsGone)
{
    // The second goal, 50 of mission 1, stays far out of reach of one chain, so finding the bear
    // does not complete the level.
    TextBoard board = chainOnRowZero().spawnersOnTop().missions({24, 1, 1, 50});
    board.item(0, 0, {CodeIce, 1}).item(0, 1, {CodeIce, 1, CodeBear, 1, 1});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.progress(24), 0) << "one ice cake still covers the bear";
    game.director()->useHammerItem(0, 1);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.progress(24), 1);
}

TEST(Obstacles, AJellyCakeBurstsWhenAllFourQuartersAreWornDown)
{
    TextBoard board = chainOnRowZero(8, 8).spawnersOnTop();
    // The cake covers a block of two by two cells, named by its upper left cell (4, 4). All four
    // are emptied first so that no piece shares a cell with it.
    for (auto [c, r] : std::vector<std::pair<int, int>>{{4, 4}, {5, 4}, {4, 3}, {5, 3}})
        board.set(c, r, ".");
    board.item(4, 4, {CodeJellyCake, 0});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    // The levels are written directly instead of being worn down by hits. The chain on row 0 lies
    // away from the cake, so its swap only supplies the turn in which the worn cake is noticed and
    // bursts.
    for (ItemBase* quarter : game.pool()->itemsAt(4, 4)->getItems())
        quarter->setItemLevel(0);
    for (auto* part : game.pool()->jellyCakeList.front()->getRelatedJellyCake())
        part->setItemLevel(0);
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.recorder.count(MsgKindJellyCakeBombStart), 1);
    EXPECT_TRUE(game.pool()->jellyCakeList.empty());
    // A burst that left a drop lock behind would keep this count above 0 after the board has come
    // to rest.
    EXPECT_EQ(game.pool()->getLockDropTimes(), 0);
}

TEST(Obstacles, MovingBoardsShiftTheirContentOnePlace)
{
    TextBoard board = chainOnRowZero().spawnersOnTop();
    // Each entry ends with the cell its board moves to. The four form a ring: (4, 4) to (5, 4) to
    // (5, 5) to (4, 5) and back to (4, 4).
    board.item(4, 4, {CodeTransBoard, 1, 5, 4})
        .item(5, 4, {CodeTransBoard, 1, 5, 5})
        .item(5, 5, {CodeTransBoard, 1, 4, 5})
        .item(4, 5, {CodeTransBoard, 1, 4, 4});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    // The piece is remembered before the turn, because afterwards a different one stands at (4,
    // 4). One step along the ring must bring this same object to (5, 4).
    Pieces* travelling = game.at(4, 4);
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.recorder.count(MsgKindItemTransBoard), 4);
    EXPECT_EQ(game.at(5, 4), travelling);
}

TEST(Obstacles, APortalCarriesPiecesAcrossAHole)
{
    // Column 1 has no cell in row 2; a portal leads from the bottom of (1, 3) into the top of (1, 1).
    TextBoard board = chainOnRowZero().spawnersOnTop().extra("transmit", "[[1,3,1,1]]");
    // The chain removes the red at (1, 0) and the piece at (1, 1) falls into its place. That
    // leaves (1, 1) open, and the piece from (1, 3) can reach it only through the portal.
    board.set(1, 2, "#");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    Pieces* traveller = game.at(1, 3);
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_GE(game.recorder.count(MsgKindTransmitEnd), 1);
    EXPECT_EQ(traveller->getColumn(), 1);
    // Row 1 is where the portal lets the piece out. A later match below could let it fall further,
    // so row 0 is accepted as well.
    EXPECT_LE(traveller->getRow(), 1);
    EXPECT_EQ(game.at(traveller->getColumn(), traveller->getRow()), traveller);
}

// The stone lies directly above chain cell (1, 0) in both rounds, so only its colour differs. The
// chain is red, which is 1. A stone of colour 1 wears down, while one of colour 3, blue, keeps
// progress at 0.
TEST(Obstacles, AColourStoneWearsOnlyBesideChainsOfItsColour)
{
    for (int colour : {1, 3})
    {
        TextBoard board = chainOnRowZero().spawnersOnTop().missions({23, 1, 1, 50});
        board.set(1, 1, ".").item(1, 1, {CodeColourStone, 1, colour});
        Game game(board);
        ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
        game.director()->trySwapPieces(2, 1, 2, 0);
        ASSERT_TRUE(game.settle());
        EXPECT_EQ(game.progress(23), colour == 1 ? 1 : 0) << colour;
    }
}

TEST(Obstacles, ADoubleBoxCountsItsPieceTwice)
{
    TextBoard board = chainOnRowZero().spawnersOnTop().missions({1, 10});
    board.item(0, 0, {CodeDoubleBox, 0});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    // Three reds match and the one in the box at (0, 0) counts twice: 2 + 1 + 1 = 4. The target of
    // 10 keeps the game from being won on the way.
    EXPECT_EQ(game.progress(1), 4);
}

TEST(Obstacles, LiquoriceBesideAChainIsCleared)
{
    TextBoard board = chainOnRowZero().spawnersOnTop().set(0, 1, "L");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    int liquoriceHits = 0;
    // Adding the comparison counts the matching records. Exactly one record of 100 means that the
    // liquorice at (0, 1) was struck once, not once for each chain piece.
    for (const RecordScore& s : game.recorder.scores)
        liquoriceHits += s.score == 100;
    EXPECT_EQ(liquoriceHits, 1);
}

TEST(Obstacles, ChameleonsChangeColourAtTurnEnd)
{
    TextBoard board = chainOnRowZero().spawnersOnTop().set(5, 5, "Gc");
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.recorder.count(MsgKindChameleonEffect), 1);
    // The chameleon starts as green, which is 2. The chain empties cells in columns 0 to 2 only,
    // so column 5 does not fall because of it and the piece can still be read at (5, 5).
    EXPECT_NE(game.at(5, 5)->getPiecesType(), 2);
}

TEST(Obstacles, WhiteChocolateGrowsThenSpreads)
{
    TextBoard board = chainOnRowZero().spawnersOnTop();
    board.set(5, 5, ".").item(5, 5, {CodeWhiteChoc, 1});
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.recorder.count(MsgKindChocolateGrow), 1);
    EXPECT_EQ(game.recorder.count(MsgKindChocolateSpread), 1)
        << "a white chocolate that has just grown also spreads";
    // The original and the one it spread into. The chain is far from (5, 5), so neither has been
    // hit.
    EXPECT_EQ(game.pool()->whiteChocList.size(), 2u);
}

TEST(Obstacles, TheShuffleToolMovesPlainPiecesIntoAPlayableBoard)
{
    TextBoard board = chainOnRowZero().set(6, 6, "R*");
    Game game(board);
    ASSERT_TRUE(game.loaded);
    Pieces* bomb = game.at(6, 6);
    // The tool rearranges the board within this call. The checks below therefore read it before
    // settle() runs a single frame.
    game.director()->useShuffleItem();
    ASSERT_EQ(game.recorder.count(MsgKindShuffle), 1);
    EXPECT_EQ(game.at(6, 6), bomb) << "special pieces stay where they are";
    // A playable board holds no finished run and at least one swap that would make one, so both
    // questions are asked.
    EXPECT_FALSE(game.director()->getMatchControl()->isExistCouldMatchs());
    EXPECT_TRUE(game.director()->getMatchControl()->isExistCouldSwaps());
    ASSERT_TRUE(game.settle());
}

TEST(Obstacles, AFailedShuffleToolKeepsTheBoardAndItsSwaps)
{
    Game game(chainOnRowZero());
    ASSERT_TRUE(game.loaded);
    // One colour everywhere: every arrangement holds a run, so no shuffle can succeed.
    std::vector<Pieces*> before;
    // Pieces are stored column by column, and the check below walks in the same order with its own
    // index. Changing one loop means changing the other.
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 7; ++r)
        {
            game.at(c, r)->setPiecesType(1);
            before.push_back(game.at(c, r));
        }
    game.director()->useShuffleItem();
    EXPECT_EQ(game.recorder.count(MsgKindShuffle), 0);
    EXPECT_EQ(game.director()->getMatchState(), LoopWaitInput);
    for (int c = 0, i = 0; c < 7; ++c)
        for (int r = 0; r < 7; ++r, ++i)
            EXPECT_EQ(game.at(c, r), before[static_cast<size_t>(i)]) << c << ", " << r;
    EXPECT_TRUE(game.director()->getMatchControl()->isExistCouldSwaps())
        << "the swaps offered are those of the board as it stands again";
    const int moves = game.director()->getRemainStep();
    // With one colour everywhere, this swap completes a run. The move is spent as soon as the swap
    // is accepted, so no frames are needed before the count is read.
    game.director()->trySwapPieces(0, 0, 1, 0);
    EXPECT_EQ(game.director()->getRemainStep(), moves - 1) << "a listed swap is taken and spends a move";
}
