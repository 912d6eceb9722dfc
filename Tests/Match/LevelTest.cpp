// Ways for a level to end, and level texts that are refused.
#include "TextBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace matchtest;

namespace
{
// A 7 x 7 board one swap away from a chain: (2, 1) moved down to (2, 0) lines up three reds for 30
// points. It is returned by value, so a test can add its own missions and limits.
TextBoard threeReady()
{
    TextBoard board = TextBoard::filled(7, 7);
    board.set(0, 0, "R").set(1, 0, "R").set(2, 1, "R");
    return board;
}
} // namespace

TEST(Ending, MetMissionsWithMovesLeftPlayTheFinalBonus)
{
    TextBoard board = threeReady();
    // The swap's three reds meet the mission exactly and use one of four moves, leaving three for
    // the bonus. Its 30 points already pass the second star at 20, while the third is set out of
    // reach, so two stars are certain.
    board.missions({1, 3}).moves(4).spawnersOnTop().stars(10, 20, 999999);
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.recorder.clear();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.director()->getMatchState(), LoopOver);
    EXPECT_EQ(game.recorder.count(MsgKindFinalBonusStart), 1);
    EXPECT_EQ(game.recorder.count(MsgKindFinalStepPieces), 3) << "one line per move left";
    EXPECT_EQ(game.director()->getRemainStep(), 0);
    EXPECT_TRUE(game.recorder.won);
    EXPECT_EQ(game.recorder.stars, 2);
    const auto& kinds = game.recorder.kinds;
    const auto bonus = std::find(kinds.begin(), kinds.end(), MsgKindFinalBonusStart);
    // Stepping back from the first message would leave the vector, so this has to hold before
    // bonus - 1 is read.
    ASSERT_NE(bonus, kinds.begin());
    EXPECT_EQ(*(bonus - 1), MsgKindIntoNextTurn) << "the turn message comes right before the bonus opens";
}

TEST(Ending, MovesRunOutThenAContinueGivesTheTurnBack)
{
    TextBoard board = threeReady();
    // One move cannot bring 50 reds, so the level is lost with no moves left. The continue then
    // adds 5 to 0 and hands the input back.
    board.missions({1, 50}).moves(1).spawnersOnTop();
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.director()->getMatchState(), LoopOver);
    EXPECT_FALSE(game.recorder.won);
    EXPECT_TRUE(game.director()->checkHaveRebornCondition());
    game.director()->increaseStepToContinue(5);
    EXPECT_EQ(game.director()->getMatchState(), LoopWaitInput);
    EXPECT_EQ(game.director()->getRemainStep(), 5);
}

TEST(Ending, TheClockEndsALevelWhileItWaitsForInput)
{
    TextBoard board = threeReady();
    board.missions({1, 50}).seconds(2).spawnersOnTop();
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.recorder.clear();
    // No swap is made: the frames alone run the two seconds down while the level waits for input.
    game.frames(121);
    EXPECT_EQ(game.director()->getMatchState(), LoopOver);
    EXPECT_EQ(game.recorder.count(MsgKindGameOver), 1);
}

TEST(Ending, AChocolateMissionWithoutChocolateLeftIsLostWithoutAContinue)
{
    TextBoard board = threeReady();
    // The goal is two chocolates but the board has one, at (1, 1), right above the chain's middle
    // piece. Once it is worn away the mission stands at 1 of 2 and cannot be met, so the level
    // ends with moves to spare, and a continue would not help.
    board.set(1, 1, ".").item(1, 1, {CodeChocolate, 1}).missions({11, 2}).spawnersOnTop();
    Game game(board);
    ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
    game.director()->trySwapPieces(2, 1, 2, 0); // the chain beside the chocolate wears it away
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.progress(11), 1);
    EXPECT_EQ(game.director()->getMatchState(), LoopOver);
    EXPECT_FALSE(game.director()->checkHaveRebornCondition());
}

namespace
{
// Reads a shipped level below the source directory named by the environment, or below the working
// directory if that is unset. A file that cannot be opened gives an empty text and no error, so
// the caller has to check what it got.
std::string campaignLevel(int number)
{
    const char* source = std::getenv("QUILLMERE_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/Resources/maps/Level_" + std::to_string(number) +
                     ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The layers of chocolate still on the board.
int chocolateLayers(const Game& game)
{
    int layers = 0;
    // The end column and row are part of the board, hence the <= here and in the searches below.
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
            if (ItemBase* item = game.items(c, r)->getFixedTypeItem(ItemTypeChocolate))
                layers += std::max(0, item->getItemLevel());
    return layers;
}

// The accepted swap with a piece nearest to a chocolate, so that chocolates are hit early.
bool swapBesideChocolate(Game& game)
{
    // -1 means no swap chosen yet, and the starting distance is larger than any a board can give.
    int best = -1, bestDistance = 1 << 20;
    std::vector<std::array<int, 4>> swaps;
    // Looking only right and up visits each neighbouring pair once.
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
            for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}})
                if (c + dc <= S_EndColumn && r + dr <= S_EndRow &&
                    game.director()->fixedMatchSwap(c, r, c + dc, r + dr))
                    swaps.push_back({c, r, c + dc, r + dr});
    for (size_t i = 0; i < swaps.size(); ++i)
        for (int c = S_StartColumn; c <= S_EndColumn; ++c)
            for (int r = S_StartRow; r <= S_EndRow; ++r)
                if (game.items(c, r)->getFixedTypeItem(ItemTypeChocolate))
                {
                    // Adds the column and row distances from both swapped cells to the chocolate.
                    // For the swap (2, 1)-(2, 0) and a chocolate at (1, 1) that is 1 + 2 = 3. The
                    // strict comparison below keeps the earliest swap on a tie, so the choice
                    // depends on the board alone.
                    const int d = std::abs(swaps[i][0] - c) + std::abs(swaps[i][1] - r) +
                                  std::abs(swaps[i][2] - c) + std::abs(swaps[i][3] - r);
                    if (d < bestDistance)
                        best = int(i), bestDistance = d;
                }
    // With no chocolate on the board no distance was measured, so the first accepted swap is
    // played.
    if (best < 0 && !swaps.empty())
        best = 0;
    // No accepted swap exists at all, which the calling test treats as a failure.
    if (best < 0)
        return false;
    const auto& s = swaps[size_t(best)];
    return game.swap(s[0], s[1], s[2], s[3]);
}
} // namespace

// Level 153's chocolates have two layers: each leaves the spreading list at its first hit, and the
// mission stays possible while any layer is left on the board.
TEST(Ending, LayeredChocolateKeepsAChocolateMissionPossible)
{
    const std::string level = campaignLevel(153);
    // Stops the test if the level could not be read or no longer has the two-layer chocolate that
    // the rest depends on.
    ASSERT_NE(level.find("[22,2]"), std::string::npos) << "level 153 has two-layer chocolate";
    int gamesThatLeftTheListEmpty = 0;
    for (unsigned long long seed = 1; seed <= 12; ++seed)
    {
        Game game(level, seed);
        ASSERT_TRUE(game.loaded) << game.director()->getLoadError();
        bool listEmptied = false;
        while (game.director()->getMatchState() == LoopWaitInput)
        {
            // Looked at before each swap and kept once true: the spreading list is empty although
            // layers are still on the board. In that state the mission must not be judged
            // impossible.
            listEmptied = listEmptied || (game.pool()->chocolateList.empty() && chocolateLayers(game) > 0);
            ASSERT_TRUE(swapBesideChocolate(game)) << "seed " << seed;
        }
        gamesThatLeftTheListEmpty += listEmptied ? 1 : 0;
        // A loss by running out of moves proves nothing here. A loss with moves left means the
        // mission was given up, which is right only when no layer remains.
        if (!game.recorder.won && game.director()->getRemainStep() > 0)
        {
            EXPECT_EQ(chocolateLayers(game), 0) << "seed " << seed << ": lost with moves and chocolate left\n"
                                                << describe(game);
        }
    }
    // Without this the test could pass on games that never reached the state it is about.
    EXPECT_GT(gamesThatLeftTheListEmpty, 0) << "no game reached worn chocolate alone on the board";
}

TEST(Ending, PointsOnlyLevelsNeedTheirLastMoveAndOneStar)
{
    // The swap's own 30 points lie between the two thresholds. Falling pieces may add more, so the
    // expected outcome is worked out from the final score rather than fixed for each threshold.
    for (int oneStar : {20, 100})
    {
        TextBoard board = threeReady();
        board.moves(1).stars(oneStar, oneStar + 1, oneStar + 2).spawnersOnTop();
        Game game(board);
        ASSERT_TRUE(game.loaded);
        game.director()->trySwapPieces(2, 1, 2, 0);
        ASSERT_TRUE(game.settle());
        EXPECT_EQ(game.recorder.won, game.score() >= oneStar) << oneStar;
    }
}

TEST(LevelText, BrokenOrUndealableTextsAreRefusedWithAReason)
{
    // Each reason is a piece of the error text that the load has to leave. Some faults are plain
    // only from the layout: [1,0,1] breaks the pairs of a colour row, [14] lacks its value, a cake
    // in the last of three columns has no room for its right half, and the moving board [30,2,1,0]
    // points to (1, 0), which has no board to carry on the loop.
    const struct
    {
        std::string text;
        const char* reason;
    } cases[] = {
        {"not json", "text"},
        {"[1,2]", "object"},
        {R"({"column":0,"colorEnable":[1,1,1]})", "column"},
        {R"({"colorEnable":[0,0,0,0,0,0]})", "colour"},
        {R"({"colorEnable":[1,1,1],"color":[[1,0,1]]})", "color row 0"},
        {R"({"colorEnable":[1,1,1],"element":[[[14]]]})", "cut short"},
        {R"({"column":3,"colorEnable":[1,1,1],"element":[[[],[],[33,0]]]})", "jelly"},
        {R"({"colorEnable":[1,1,1],"transmit":[[0,0,9,9]]})", "off the board"},
        {R"({"colorEnable":[1,1,1],"mission":[1]})", "mission"},
        {R"({"colorEnable":[1,1,1],"giftRandom":[0,0,0,0]})", "giftRandom"},
        {R"({"colorEnable":[1,1,1],"collectExpect":[3]})", "collectMin"},
        {R"({"colorEnable":[1,1,1],"element":[[[30,2,1,0]]]})", "moving board"},
        {R"({"colorEnable":[1],"column":5,"row":5})", "start board"},
        {R"({"colorEnable":[1,1,1],"randomBear":[1,0],"element":[[[29,0]]]})", "randomBear"},
        {R"({"colorEnable":[1,1,1],"mission":[7,2],"collectExpect":[1],"collectMin":1})", "collectMin"},
    };
    for (const auto& c : cases)
    {
        // Every text gets a new director, so an error or board from the previous case cannot
        // affect the result.
        GameDirector::exitGame();
        GameDirector* director = GameDirector::getInstance();
        // Expectations rather than assertions, so one wrong case does not hide those after it.
        EXPECT_FALSE(director->loadLevelData(c.text, MatchVec2())) << c.text;
        EXPECT_NE(director->getLoadError().find(c.reason), std::string::npos)
            << c.text << " -> " << director->getLoadError();
        EXPECT_EQ(director->getMatchState(), LoopOver);
        // A frame after a refused load must leave the level over instead of starting play without
        // a board.
        director->matchGameLoop(Game::kFrame);
        EXPECT_EQ(director->getMatchState(), LoopOver);
    }
    GameDirector::exitGame();
}

TEST(LevelText, AReplayOnTheSameDirectorStartsFromAFreshBoard)
{
    const std::string text = threeReady().spawnersOnTop().json();
    Game game(text);
    ASSERT_TRUE(game.loaded);
    const unsigned long long firstId = game.at(0, 0)->getObjUUID();
    game.director()->trySwapPieces(2, 1, 2, 0);
    game.frames(5); // leave it mid-turn
    // Loads over a swap that is still playing. The full 20 moves below show that the abandoned
    // turn charges nothing to the new game.
    ASSERT_TRUE(game.director()->loadLevelData(text, MatchVec2()));
    EXPECT_EQ(game.at(0, 0)->getObjUUID(), firstId) << "ids restart with each load";
    EXPECT_TRUE(game.settle());
    EXPECT_EQ(game.director()->getRemainStep(), 20);
}

TEST(Ending, AClockRunningOutDuringResolutionEndsTheLevelAtTheTurnEnd)
{
    TextBoard board = threeReady();
    board.missions({1, 50}).seconds(1).spawnersOnTop();
    Game game(board);
    ASSERT_TRUE(game.loaded);
    // Uses up most of the single second, so that the clock reaches zero while the chain from the
    // swap is still being resolved.
    game.frames(50);
    game.recorder.clear();
    game.director()->trySwapPieces(2, 1, 2, 0);
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.director()->getMatchState(), LoopOver);
    const auto& kinds = game.recorder.kinds;
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), MsgKindIntoNextTurn), kinds.end());
    // Compares positions in the message order: the turn is finished first and the game-over
    // message follows.
    EXPECT_LT(std::find(kinds.begin(), kinds.end(), MsgKindIntoNextTurn) - kinds.begin(),
              std::find(kinds.begin(), kinds.end(), MsgKindGameOver) - kinds.begin());
}

TEST(LevelText, ColoursTheTextDoesNotNameAreOff)
{
    Game six(threeReady().colours({1, 1, 1, 1, 1, 1}).json());
    ASSERT_TRUE(six.loaded);
    // The second load is the point: it names five colours on a director that had six, so the entry
    // at index 5 must be reset to 0, not left at 1. The static total has to follow too.
    ASSERT_TRUE(six.director()->loadLevelData(threeReady().colours({1, 1, 1, 1, 1}).json(), MatchVec2()));
    EXPECT_EQ(six.pool()->colorEnable[5], 0);
    EXPECT_EQ(MatchDataPool::S_TotalColor, 5);
}

TEST(LevelText, BoardsOfOtherSizesReplaceEachOther)
{
    Game game(threeReady().spawnersOnTop().json());
    ASSERT_TRUE(game.loaded);
    // Each step shrinks one dimension and grows the other, except the last, which returns to 7 x
    // 7. For 5 x 8, (4, 7) must exist and (5, 7) must not, although the board before had a column
    // 5.
    for (auto [columns, rows] : std::vector<std::pair<int, int>>{{5, 8}, {9, 4}, {7, 7}})
    {
        TextBoard board = TextBoard::filled(columns, rows);
        board.set(0, 0, "R").set(1, 0, "R").set(2, 1, "R").spawnersOnTop();
        ASSERT_TRUE(game.director()->loadLevelData(board.json(), MatchVec2()))
            << game.director()->getLoadError();
        EXPECT_TRUE(game.director()->tilesExistAtColumnRow(columns - 1, rows - 1));
        EXPECT_FALSE(game.director()->tilesExistAtColumnRow(columns, rows - 1));
        game.director()->trySwapPieces(2, 1, 2, 0);
        EXPECT_TRUE(game.settle());
    }
}

TEST(LevelText, ElementKindsAreCounted)
{
    std::string text = R"({"color":[[10,0,0,6,0,7]],"element":[[[27,1,2,14,1],[30,1,0,0,33,0]]],)"
                       R"("transmit":[[0,0,1,1]],"PO_MinNum":1,"randomBear":[1,0]})";
    std::map<int, int> counts;
    GameDirector::getInstance()->loadElementTypeWithData(text, counts);
    GameDirector::exitGame();
    // The keys 14, 27, 30 and 33 are the codes in the element list; the values after a code are
    // not counted. The other five come from the colour pairs and the level-wide settings, so kinds
    // without an element code are included.
    const std::map<int, int> expected{{-1, 1}, {14, 1}, {20, 2}, {21, 1}, {27, 1},
                                      {28, 1}, {30, 1}, {32, 1}, {33, 1}};
    EXPECT_EQ(counts, expected);
}

TEST(Messages, EachFrameEndsWithItsScoreMissionAndStatisticUpdates)
{
    TextBoard board = threeReady();
    board.missions({1, 30}).spawnersOnTop();
    Game game(board);
    ASSERT_TRUE(game.loaded);
    game.director()->trySwapPieces(2, 1, 2, 0);
    bool sawUpdates = false;
    for (int frame = 0; frame < 200; ++frame)
    {
        // Cleared before every frame, so kinds holds the messages of a single frame.
        game.recorder.clear();
        game.frames(1);
        const auto& kinds = game.recorder.kinds;
        // The tail runs from the first update message, kinds 14 to 16, to the frame's end. A frame
        // ending in 14, 16 passes; any other kind after the 14 fails. Since the tail is sorted,
        // equal neighbours are enough to find a repeat.
        auto first = std::find_if(kinds.begin(), kinds.end(), [](int k) { return k >= 14 && k <= 16; });
        std::vector<int> tail(first, kinds.end());
        sawUpdates = sawUpdates || !tail.empty();
        EXPECT_TRUE(std::is_sorted(tail.begin(), tail.end())) << "frame " << frame;
        EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](int k) { return k >= 14 && k <= 16; })) << frame;
        EXPECT_EQ(std::adjacent_find(tail.begin(), tail.end()), tail.end()) << "at most one of each";
    }
    // Every check above also holds for an empty tail, so at least one frame must have sent
    // updates.
    EXPECT_TRUE(sawUpdates);
}

// A director holds no board before its first level and after its data is deleted: its queries
// answer false or null, its requests are ignored, and a continue does not re-arm input on pieces
// that are gone. A caller that sets the input state by hand gets nothing more.
TEST(Director, WithoutABoardQueriesAnswerNothingAndRequestsAreIgnored)
{
    for (const bool afterALevel : {false, true})
    {
        Game game(threeReady());
        ASSERT_TRUE(game.loaded);
        if (afterALevel)
            game.director()->deleteGameDataInMachineRun();
        else
        {
            GameDirector::exitGame();
            game.recorder.clear();
        }
        // Fetched after the branch, because exitGame() ends the director used until then.
        GameDirector* director = game.director();
        director->increaseStepToContinue(5);
        director->increaseTimeToContinue(5);
        EXPECT_EQ(director->getMatchState(), LoopOver) << afterALevel;
        game.recorder.clear();
        director->setMatchState(LoopWaitInput);
        // (2, 1) was a real cell of the board just dropped, so an answer from leftover data would
        // show up here.
        EXPECT_FALSE(director->checkUseHammerEnable(2, 1)) << afterALevel;
        EXPECT_FALSE(director->tilesExistAtColumnRow(2, 1));
        EXPECT_EQ(director->piecesAtColumnRow(2, 1), nullptr);
        EXPECT_EQ(director->itemsAtColumnRow(2, 1), nullptr);
        EXPECT_EQ(director->randomSwapOnce(), nullptr);
        EXPECT_EQ(director->fixedMatchSwap(2, 1, 2, 0), nullptr);
        std::vector<std::pair<int, int>> effects{{1, 2}};
        EXPECT_TRUE(director->randomChangeToEffectPieces(effects).empty());
        director->trySwapPieces(2, 1, 2, 0);
        director->useForceSwapItem(2, 1, 2, 0);
        director->useHammerItem(2, 1);
        director->useShuffleItem();
        // The state set by hand is unchanged and nothing was sent, so none of the four requests
        // began a turn.
        EXPECT_EQ(director->getMatchState(), LoopWaitInput) << afterALevel;
        EXPECT_TRUE(game.recorder.kinds.empty()) << game.recorder.log();
        // Frames must also run through in the input state with no board behind it.
        game.frames(3);
    }
}
