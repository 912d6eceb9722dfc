// Value types, random streams, geometry, item stacks and the dispatcher.
#include "TextBoard.h"

#include <gtest/gtest.h>

using namespace matchtest;

TEST(RandomStream, FollowsTheSampleGenerator)
{
    // The seed is set on a pool, but Random() and RandomInt() are static and read that same
    // stream, so each block below seeds again before it compares values.
    MatchDataPool pool;
    pool.setChessBoardSeed(1);
    const int seededOne[] = {16838, 5758, 10113, 17515, 31051};
    for (int expected : seededOne)
        EXPECT_EQ(MatchDataPool::Random(), expected);
    pool.setChessBoardSeed(0);
    const int seededZero[] = {0, 21468, 9988, 22117, 3498};
    for (int expected : seededZero)
        EXPECT_EQ(MatchDataPool::Random(), expected);
    pool.setChessBoardSeed(1);
    // These are the raw values above modulo 6, plus 1: 16838 % 6 = 2 gives 3, and 5758 % 6 = 4
    // gives 5.
    for (int expected : {3, 5, 4, 2, 2})
        EXPECT_EQ(MatchDataPool::RandomInt(1, 6), expected);
    // A one-value range still consumes a step of the stream.
    pool.setChessBoardSeed(1);
    EXPECT_EQ(MatchDataPool::RandomInt(4, 4), 4);
    // 5758 is the second value of seed 1, so the call above used up 16838.
    EXPECT_EQ(MatchDataPool::Random(), 5758);
}

TEST(ValueTypes, MaskedValuesReadBackWhatWasWritten)
{
    MTSafeType<int> value(42);
    EXPECT_EQ(value.GetValue(), 42);
    MTSafeType<int> copy(value);
    EXPECT_EQ(copy.GetValue(), 42);
    EXPECT_EQ((value + 5).GetValue(), 47);
    // Adding 5 left the value itself at 42, so this gives 42 - 50 = -8.
    value -= 50;
    EXPECT_EQ(value.GetValue(), -8);
    MTSafeType<float> time;
    time = 0.3f;
    time -= 0.5f;
    // The mask leaves a little rounding in a float, hence a tolerance of 1/256 instead of an exact
    // match.
    EXPECT_NEAR(time.GetValue(), -0.2f, 1.0f / 256);
}

TEST(ValueTypes, PiecesAndConstants)
{
    Pieces piece;
    EXPECT_EQ(piece.getColumn(), -1);
    EXPECT_TRUE(piece.getNormalMatchEnable());
    piece.setPiecesType(3);
    piece.changePiecesEffect(EffectColor);
    EXPECT_EQ(piece.getPiecesType(), PiecesColorful);
    // Once a piece is colourful, a later line effect does not bring back its old type 3.
    piece.changePiecesEffect(EffectColumnLine);
    EXPECT_EQ(piece.getPiecesType(), PiecesColorful);
    piece.increaseDropLock(1);
    piece.increaseDropLock(1);
    piece.decreaseDropLock(1);
    // The lock is a count: 1 + 1 - 1 = 1, so one release after two locks leaves the piece locked.
    EXPECT_TRUE(piece.getDropLock());
    EXPECT_FLOAT_EQ(Cof_SlantDropSpeed, 533.52f);
    EXPECT_FLOAT_EQ(Cof_VerticalDropSpeedUp, 86.64f);
    EXPECT_FLOAT_EQ(Cof_VerticalDropMaxSpeed, 34.2f);
}

TEST(Geometry, CellsAndNeighbours)
{
    MatchDataPool pool;
    pool.setCenterPos(MatchVec2(540, 800));
    // Cells are 114 apart and the given centre is cell (4, 4): 540 - 4 * 114 = 84 and 800 - 4 *
    // 114 = 344.
    EXPECT_FLOAT_EQ(pool.pointForColumnRow(0, 0).x, 84);
    EXPECT_FLOAT_EQ(pool.pointForColumnRow(0, 0).y, 344);
    EXPECT_FLOAT_EQ(pool.pointForColumnRow(8, 8).x, 996);
    EXPECT_FLOAT_EQ(pool.pointForColumnRow(8, 8).y, 1256);
    EXPECT_EQ(MatchDataPool::getDirectionWithTwoPos({3, 3}, {3, 4}), DirectionUp);
    EXPECT_EQ(MatchDataPool::getDirectionWithTwoPos({3, 3}, {2, 3}), DirectionLeft);
    EXPECT_EQ(MatchDataPool::getDirectionWithTwoPos({3, 3}, {4, 4}), DirectionNone);
    std::vector<CoordinateInt> out;
    MatchDataPool::getSingleRoundPos({0, 0}, out);
    // Neighbours at column or row -1 are left out. The vectors are compared whole, so the order,
    // above before right, is checked too.
    EXPECT_EQ(out, (std::vector<CoordinateInt>{{0, 1}, {1, 0}}));
    MatchDataPool::getBearBottomIceHoldPosList({2, 6}, 1, true, out);
    EXPECT_EQ(out, (std::vector<CoordinateInt>{{2, 6}, {3, 6}}));
}

// Before any level is read, the store already holds the level parameters' defaults.
TEST(LevelStore, AFreshStoreHoldsTheLevelDefaults)
{
    const MatchDataPool pool;
    EXPECT_EQ(pool.getEggCreateNum(), 4);
    EXPECT_EQ(pool.getCollectMinNum(), 1);
}

TEST(ItemStack, PicksTheHighestLayerThatWantsTheHit)
{
    MatchItem stack;
    auto* ice = new ItemIceCake(1);
    auto* vine = new ItemVine(1);
    auto* jam = new ItemJam(0, 0);
    stack.addItem(ice);
    stack.addItem(vine);
    stack.addItem(jam);
    // The vine was added second of three, so neither the first nor the last item wins by its
    // place.
    EXPECT_EQ(stack.getMaxPriorityNeedEffectMatchItem(), vine);
    EXPECT_TRUE(stack.isHaveForbidPiecesSwap());
    vine->setItemLevel(0);
    EXPECT_FALSE(stack.isHaveForbidPiecesSwap());
    // At level 0 the vine neither blocks the swap nor takes the hit, and the choice falls to the
    // ice, not the jam.
    EXPECT_EQ(stack.getMaxPriorityNeedEffectMatchItem(), ice);
    std::vector<ItemBase*> moved;
    stack.removeAwayWithTransBoard(moved);
    // The vine moves along even at level 0, while the jam stays in the stack.
    EXPECT_EQ(moved, (std::vector<ItemBase*>{ice, vine}));
    EXPECT_EQ(stack.getItemsCount(), 1);
    EXPECT_FALSE(stack.removeItem(ice));
    // The stack has handed these two back, so the test deletes them itself.
    delete ice;
    delete vine;
}

TEST(Items, HitRulesOfEachKind)
{
    ItemFly fly(3);
    EXPECT_TRUE(fly.itemMatchDecreaseLevel());
    EXPECT_FALSE(fly.itemMatchDecreaseLevel());
    // The second hit is refused although the level is still 3: a hit does not lower it.
    EXPECT_EQ(fly.getItemLevel(), 3);
    ItemEgg egg(0, 0, 1);
    EXPECT_TRUE(egg.itemMatchDecreaseLevel());
    EXPECT_TRUE(egg.getNeedBrood());
    EXPECT_FALSE(egg.itemMatchDecreaseLevel());
    ItemBearBottomIce bear(1);
    bear.setPositionAndRotate(2, 5, false);
    // Unrotated, the second cell is the one below; the rotated case in the geometry test takes the
    // one to the right.
    EXPECT_EQ(bear.getHoldPositionList(), (std::vector<CoordinateInt>{{2, 5}, {2, 4}}));
    EXPECT_TRUE(bear.itemMatchDecreaseLevel());
    EXPECT_FALSE(bear.itemMatchDecreaseLevel());
    ItemPiecesCreate spawner(0, 0);
    spawner.setItemLevel(3);
    EXPECT_TRUE(spawner.checkDropAvailable(DropAvailableCollect));
    EXPECT_FALSE(spawner.checkDropAvailable(DropAvailableObstacle));
    ItemChocolate chocolate(2);
    chocolate.itemMatchDecreaseLevel();
    EXPECT_EQ(chocolate.getMatchState(), MatchStateNone);
}

namespace
{
struct Remover final : MsgDispatchDelegate
{
    // May be the receiver itself, which then leaves the list in the middle of its own delivery.
    MsgDispatchDelegate* target = nullptr;
    int calls = 0;
    void receiveMsg(int, MsgBase*) override
    {
        ++calls;
        MsgDispatch::getInstance()->removeMsgReceive(target);
    }
};
struct Counter final : MsgDispatchDelegate
{
    int calls = 0;
    void receiveMsg(int, MsgBase*) override { ++calls; }
};
// Takes its target off the list and puts it back at once.
struct Reregisterer final : MsgDispatchDelegate
{
    MsgDispatchDelegate* target = nullptr;
    void receiveMsg(int, MsgBase*) override
    {
        MsgDispatch::getInstance()->removeMsgReceive(target);
        MsgDispatch::getInstance()->registMsgReceive(target);
    }
};
} // namespace

TEST(Dispatch, DeliversOnceInOrderAndHonoursRemovalDuringDelivery)
{
    MsgDispatch* dispatch = MsgDispatch::getInstance();
    Remover a;
    Counter b;
    a.target = &b;
    dispatch->registMsgReceive(&a);
    dispatch->registMsgReceive(&a);
    dispatch->registMsgReceive(&b);
    MsgBase msg(MsgInputTaken);
    dispatch->postMsg(MsgInputTaken, &msg);
    // Registering twice still gives one call per message.
    EXPECT_EQ(a.calls, 1);
    // The first receiver removed this one before its turn came, so the message under way must skip
    // it.
    EXPECT_EQ(b.calls, 0);
    a.target = &a;
    dispatch->registMsgReceive(&b);
    dispatch->postMsg(MsgInputTaken, &msg);
    dispatch->postMsg(MsgInputTaken, &msg);
    EXPECT_EQ(a.calls, 2);
    // The first receiver now removes itself, and the one behind it must still get both messages.
    EXPECT_EQ(b.calls, 2);
    // The dispatcher outlives the test and was given the address of a local, so the receiver has
    // to come off before it goes out of scope.
    dispatch->removeMsgReceive(&b);
}

TEST(Dispatch, AReceiverRemovedAndRegisteredAgainDuringDeliveryWaitsForTheNextMessage)
{
    MsgDispatch* dispatch = MsgDispatch::getInstance();
    Reregisterer a;
    Counter b;
    a.target = &b;
    dispatch->registMsgReceive(&a);
    dispatch->registMsgReceive(&b);
    MsgBase msg(MsgInputTaken);
    dispatch->postMsg(MsgInputTaken, &msg);
    EXPECT_EQ(b.calls, 0);
    // If it stayed, it would take the counter off the list again during the next message and the
    // count would remain 0.
    dispatch->removeMsgReceive(&a);
    dispatch->postMsg(MsgInputTaken, &msg);
    EXPECT_EQ(b.calls, 1);
    dispatch->removeMsgReceive(&b);
}
