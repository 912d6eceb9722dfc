// Belt corners turn their arrows round the right cell corner; long jumps get cycling markers.
#include "UI/Game/BeltGeometry.h"

#include <gtest/gtest.h>

namespace
{

constexpr float kHalf = 57; // half a 114-unit cell

// Positions are compared to within a thousandth of a unit, as they come from float arithmetic.
void expectNear(engine::Vec2 actual, engine::Vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(BeltGeometry, CornersTurnAboutTheirCellCorner)
{
    // A centre away from the origin shows whether the results are moved along with the cell.
    const engine::Vec2 p(500, 500);
    // Pivot, start and end are offsets from the cell centre. Corners 5 to 8 use the pivots of 1 to
    // 4 with start and end exchanged, so their angle is negative. Corner 1 about (500, 500) has
    // its pivot at (557, 443), runs from (500, 443) to (557, 500), and turns by 45.
    const struct
    {
        int corner, direction;
        float rotation;
        engine::Vec2 pivot, start, end;
        float angle;
    } cases[] = {
        {1, 2, 45, {kHalf, -kHalf}, {0, -kHalf}, {kHalf, 0}, 45},
        {2, 1, -45, {-kHalf, -kHalf}, {-kHalf, 0}, {0, -kHalf}, 45},
        {3, 4, 225, {-kHalf, kHalf}, {0, kHalf}, {-kHalf, 0}, 45},
        {4, 3, 135, {kHalf, kHalf}, {kHalf, 0}, {0, kHalf}, 45},
        {5, 1, 45, {kHalf, -kHalf}, {kHalf, 0}, {0, -kHalf}, -45},
        {6, 2, 135, {-kHalf, -kHalf}, {0, -kHalf}, {-kHalf, 0}, -45},
        {7, 3, 225, {-kHalf, kHalf}, {-kHalf, 0}, {0, kHalf}, -45},
        {8, 4, 315, {kHalf, kHalf}, {0, kHalf}, {kHalf, 0}, -45},
    };
    for (const auto& c : cases)
    {
        BeltGeometry::CornerTurn turn;
        ASSERT_TRUE(BeltGeometry::cornerTurn(c.corner, c.direction, p, turn)) << c.corner;
        EXPECT_FLOAT_EQ(turn.rotation, c.rotation) << c.corner;
        expectNear(turn.pivot, p + c.pivot, "pivot");
        expectNear(turn.start, p + c.start, "start");
        expectNear(turn.end, p + c.end, "end");
        EXPECT_FLOAT_EQ(turn.angle, c.angle) << c.corner;
        // The arrow rests halfway along the quarter arc, as far from the pivot as start and end.
        const engine::Vec2 arrow = BeltGeometry::cornerArrowPosition(turn);
        // For corner 1 this puts the arrow near (516.7, 483.3), up and to the left of its pivot.
        EXPECT_NEAR(arrow.distance(turn.pivot), kHalf, 1e-3f) << c.corner;
        EXPECT_NEAR(arrow.distance(turn.start), arrow.distance(turn.end), 1e-3f) << c.corner;
    }
}

TEST(BeltGeometry, OtherCornerValuesLeaveTheTurnAlone)
{
    BeltGeometry::CornerTurn turn;
    // A marker value: if it is still 7 afterwards, the refused calls did not write to the
    // rotation. 0 and 9 lie just outside the valid corners 1 to 8.
    turn.rotation = 7;
    EXPECT_FALSE(BeltGeometry::cornerTurn(0, 1, {0, 0}, turn));
    EXPECT_FALSE(BeltGeometry::cornerTurn(9, 1, {0, 0}, turn));
    EXPECT_EQ(turn.rotation, 7);
}

TEST(BeltGeometry, MarkersSitHalfACellTowardsTheDirection)
{
    // Directions run clockwise from 1 for up, and y grows upwards.
    expectNear(BeltGeometry::markerOffset(1), {0, kHalf}, "up");
    expectNear(BeltGeometry::markerOffset(2), {kHalf, 0}, "right");
    expectNear(BeltGeometry::markerOffset(3), {0, -kHalf}, "down");
    expectNear(BeltGeometry::markerOffset(4), {-kHalf, 0}, "left");
    EXPECT_EQ(BeltGeometry::directionRotation(3), 180);
    // Not the same as the rotation in cornerTurn, which is 135 for corner 6, so one cannot stand
    // in for the other.
    EXPECT_EQ(BeltGeometry::cornerRotation(6), 90);
}

TEST(BeltGeometry, LongJumpsCycleThroughThreeMarkerColours)
{
    int colour = 0;
    int firsts[4];
    // Four jumps for three colours: the fourth comes back to colour 0 and must start at frame 1
    // again. The first frames lie three apart, at 1, 4 and 7.
    for (int& first : firsts)
    {
        first = BeltGeometry::firstMarkerFrame(colour);
        colour = (colour + 1) % BeltGeometry::kMarkerColours;
    }
    EXPECT_EQ(firsts[0], 1);
    EXPECT_EQ(firsts[1], 4);
    EXPECT_EQ(firsts[2], 7);
    EXPECT_EQ(firsts[3], 1);
}

} // namespace
