/*
 * Plays each tutorial's guided swap on the real match engine, over many board seeds, to show that
 * it is accepted, costs one move and makes the promised piece. Each run loads the committed level,
 * steps the loop until the board waits for input, makes the swap and steps on until the first
 * match is reported. The listener is registered only once the board is at rest, so what it records
 * comes from the swap.
 */
#include <gtest/gtest.h>

#include "LevelFixtures.h"
#include "Match/control/GameDirector.h"
#include "Match/message/MatchMessages.h"
#include "Match/message/MsgDispatch.h"
#include "levels/LevelFile.h"
#include "levels/Tutorials.h"

using namespace levels;

namespace
{

constexpr int kSeeds = 100;
// 1800 frames of a sixtieth of a second, or 30 seconds of game time, after which a board that
// never settles counts as a failure.
constexpr int kFrameLimit = 60 * 30;
constexpr float kFrame = 1.0f / 60.0f;

// Keeps the chains of the first match after the swap, as the level screen would see them.
class FirstChains final : public MsgDispatchDelegate
{
public:
    struct Chain
    {
        int effect;
        size_t pieces;
    };
    std::vector<Chain> chains;
    bool seen = false;

    void receiveMsg(int kind, MsgBase* msg) override
    {
        // Later matches, such as those from falling pieces, are left out; they depend on the seed
        // and say nothing about the swap.
        if (kind != MsgKindPiecesNormalMatch || seen)
            return;
        seen = true;
        // The chain hands the special effect it makes to one of its pieces.
        for (MatchChain* chain : static_cast<MsgPiecesNormalMatch*>(msg)->chainList)
        {
            // Null when the chain makes no special piece, which is recorded as EffectNone and is
            // what a plain three should give.
            Pieces* receiver = chain->getCombineEffectPieces();
            chains.push_back(
                {receiver ? receiver->getEffectType() : EffectNone, chain->getPiecesList().size()});
        }
    }
};

bool madeTheRightPiece(Made made, int effect)
{
    switch (made)
    {
    case Made::Three:
        return effect == EffectNone;
    case Made::Line:
        // Either direction will do, since a tutorial only promises a line piece.
        return effect == EffectColumnLine || effect == EffectRowLine;
    case Made::Bomb:
        return effect == EffectBomb;
    case Made::ColourPiece:
        return effect == EffectColor;
    }
    return false;
}

bool runUntilInput(GameDirector* gd)
{
    for (int frame = 0; frame < kFrameLimit; ++frame)
    {
        // Tested before stepping, so a board already waiting is not moved on by a frame.
        if (gd->getMatchState() == LoopWaitInput)
            return true;
        gd->matchGameLoop(kFrame);
    }
    return false;
}

} // namespace

TEST(TutorialOnEngine, GuidedSwapIsAcceptedAndMakesItsPieceOnEverySeed)
{
    for (const Tutorial& t : tutorials())
    {
        const std::string text = committedText(t.level);
        for (int seed = 1; seed <= kSeeds; ++seed)
        {
            GameDirector* gd = GameDirector::getInstance();
            // Set before loading, so that the board is built from this seed.
            gd->setChessBoardSeed(static_cast<unsigned long long>(seed));
            ASSERT_TRUE(gd->loadLevelData(text, MatchVec2(540, 960))) << gd->getLoadError();
            ASSERT_TRUE(runUntilInput(gd)) << "level " << t.level << " seed " << seed;
            ASSERT_NE(gd->fixedMatchSwap(t.from.column, t.from.row, t.to.column, t.to.row), nullptr)
                << "level " << t.level << " seed " << seed << ": the guided swap is not accepted";
            FirstChains listener;
            MsgDispatch::getInstance()->registMsgReceive(&listener);
            const int movesBefore = gd->getRemainStep();
            gd->trySwapPieces(t.from.column, t.from.row, t.to.column, t.to.row);
            for (int frame = 0; frame < kFrameLimit && !listener.seen; ++frame)
                gd->matchGameLoop(kFrame);
            // The listener is a local object, so it must be taken off the dispatcher before it
            // goes out of scope.
            MsgDispatch::getInstance()->removeMsgReceive(&listener);
            EXPECT_EQ(gd->getRemainStep(), movesBefore - 1);
            // Fatal, because the checks below read chains[0].
            ASSERT_EQ(listener.chains.size(), 1u) << "level " << t.level << " seed " << seed;
            EXPECT_TRUE(madeTheRightPiece(t.made, listener.chains[0].effect))
                << "level " << t.level << " seed " << seed << " made effect " << listener.chains[0].effect;
            EXPECT_EQ(listener.chains[0].pieces, t.run.size()) << "level " << t.level << " seed " << seed;
            GameDirector::exitGame();
        }
    }
}
