/*
 * Checks the ranges and the repeatability of RandomEngine's draws, and that CSafeType gives back
 * its value while storing it masked. The RandSmall calls are static, while an instance has its own
 * generator, seeded from the clock, and a distribution type that applies to its later draws. Tests
 * that need two engines to agree therefore freeze the clock before building or reseeding them.
 * Range checks on random draws repeat them often enough that a missing value is very unlikely.
 */
#include "CoreTestSupport.h"

#include "Common/Helper/RandomEngine.h"
#include "Common/Helper/SafeType.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using Common::CSafeType;
using Common::RandomEngine;

namespace Common
{
// Reads the stored form of a masked integer, which nothing else may see.
struct CSafeTypeInspector
{
    static int stored(const CSafeType<int>& value) { return value.m_value; }
    static int offset(const CSafeType<int>& value) { return value.m_offset; }
};
} // namespace Common

using Common::CSafeTypeInspector;

TEST(RandomEngine, SmallIntsStayBelowTheUpperBound)
{
    // With equal bounds the result is that bound, although the upper bound is otherwise left out.
    EXPECT_EQ(RandomEngine::RandSmallInt(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(RandomEngine::RandSmallInt(0, 2));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    for (int i = 0; i < 200; ++i)
    {
        const int draw = RandomEngine::RandSmallInt(-3, 4);
        EXPECT_GE(draw, -3);
        EXPECT_LT(draw, 4);
    }
    // The range is only 0.00005 wide and the draw gives its lower end; the comparison allows a
    // difference of about 0.0000005, far less than the range.
    EXPECT_FLOAT_EQ(RandomEngine::RandSmallFloat(1.0f, 1.00005f), 1.0f);
    const float f = RandomEngine::RandSmallFloat(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LT(f, 3.0f);
    const float unit = RandomEngine::Rand01();
    EXPECT_GE(unit, 0.0f);
    EXPECT_LT(unit, 1.0f);
}

TEST(RandomEngine, InstanceDrawsContinueOneSequenceSeededFromTheClock)
{
    coretest::ScopedClock clock(coretest::kFourthOfJulyMs);
    RandomEngine single;
    RandomEngine listed;
    const int first = single.GetIndependentRandInt(1, 6);
    const int second = single.GetIndependentRandInt(1, 6);
    // Both engines started from the same frozen clock, so one list of two draws matches two single
    // draws from its twin.
    EXPECT_EQ(listed.GetRandIntList(1, 6, 2), (std::list<int>{first, second}));

    std::set<int> faces;
    for (int i = 0; i < 300; ++i)
        faces.insert(single.GetIndependentRandInt(1, 6));
    // Here both bounds can be drawn, unlike with RandSmallInt: a 6 must turn up as well as a 1.
    EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));

    // Reseeding from the same clock starts the same sequence again.
    listed.ResetGenerator();
    single.ResetGenerator();
    EXPECT_EQ(single.GetRandFloatList(0, 1, 3), listed.GetRandFloatList(0, 1, 3));
    for (float value : single.GetRandFloatList(2, 3, 50))
    {
        EXPECT_GE(value, 2.0f);
        EXPECT_LT(value, 3.0f);
    }
}

TEST(RandomEngine, EmptyRangesAndUnknownKindsDrawNothing)
{
    RandomEngine engine;
    // Equal or reversed bounds give 0, which may lie outside the range asked for; the list calls
    // return an empty list instead.
    EXPECT_EQ(engine.GetIndependentRandInt(3, 3), 0);
    EXPECT_FLOAT_EQ(engine.GetIndependentRandFloat(4, 1), 0.0f);
    EXPECT_TRUE(engine.GetRandIntList(5, 1, 10).empty());
    EXPECT_TRUE(engine.GetRandFloatList(5, 5, 10).empty());

    engine.SetDistributionType(static_cast<RandomEngine::DistributionType>(7));
    EXPECT_EQ(engine.GetIndependentRandInt(1, 6), 0);
    EXPECT_TRUE(engine.GetRandIntList(1, 6, 3).empty());

    engine.SetDistributionType(RandomEngine::Binomial);
    // A first parameter of 0 leaves no successes to count, so the four draws are zeros. The pair 2
    // and 5 holds no probability between 0 and 1, and gives 0.
    EXPECT_EQ(engine.GetRandIntList(0, 1, 4), (std::list<int>{0, 0, 0, 0}));
    EXPECT_EQ(engine.GetIndependentRandInt(2, 5), 0);

    engine.SetDistributionType(RandomEngine::Normal);
    double sum = 0;
    // Mean 1, deviation 2; as everywhere, the first parameter must be below the second.
    for (float value : engine.GetRandFloatList(1, 2, 400))
        sum += value;
    // The mean of 400 draws with deviation 2 strays by about 2 / 20 = 0.1, so the tolerance of 0.5
    // is five times that.
    EXPECT_NEAR(sum / 400, 1.0, 0.5);
    EXPECT_TRUE(engine.GetRandFloatList(10, 2, 5).empty());
    // The parameters are in order here, but a deviation of -1 is not possible, so the result is 0.
    EXPECT_EQ(engine.GetIndependentRandInt(-5, -1), 0);
}

TEST(CSafeType, HoldsTheValueOnlyMasked)
{
    CSafeType<int> energy;
    EXPECT_EQ(energy.GetValue(), 0);
    energy.SetValue(7);
    EXPECT_EQ(energy.GetValue(), 7);
    // Taking the value 7 off the two bounds leaves 99 to 998 for the offset, so the stored form
    // cannot be 7 itself.
    EXPECT_GE(CSafeTypeInspector::stored(energy), 106);
    EXPECT_LE(CSafeTypeInspector::stored(energy), 1005);

    // At INT_MAX a positive offset no longer fits in an int, yet the value must still come back
    // unchanged.
    for (int value : {INT_MAX, INT_MIN, -1})
    {
        energy.SetValue(value);
        EXPECT_EQ(energy.GetValue(), value);
    }
}

TEST(CSafeType, AssignmentKeepsTheTargetsOffsetAndCopiesShareTheSources)
{
    CSafeType<int> source;
    source.SetValue(42);
    // Draw until the offsets differ, so that the test tells the two rules apart.
    auto target = std::make_unique<CSafeType<int>>();
    // A new object draws a new offset, whereas assignment would keep the old one; that is why the
    // target is held by pointer and replaced whole.
    while (CSafeTypeInspector::offset(*target) == CSafeTypeInspector::offset(source))
        target = std::make_unique<CSafeType<int>>();
    const int targetOffset = CSafeTypeInspector::offset(*target);
    *target = source;
    EXPECT_EQ(target->GetValue(), 42);
    // The value was masked again with the target's own offset, so the stored numbers of the two
    // objects differ although both read 42.
    EXPECT_EQ(CSafeTypeInspector::offset(*target), targetOffset);

    const CSafeType<int> copy(source);
    EXPECT_EQ(copy.GetValue(), 42);
    // A copy has no earlier offset to keep and takes over the source's.
    EXPECT_EQ(CSafeTypeInspector::offset(copy), CSafeTypeInspector::offset(source));
}
