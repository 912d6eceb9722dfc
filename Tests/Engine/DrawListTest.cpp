// Telling two frames' draw lists apart, and joining the rectangles where they differ.
#include "Engine/render/DrawList.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace engine;

namespace
{

// A frame's draw list that owns its steps and vertices.
struct List
{
    std::vector<Step> steps;
    std::vector<Vertex> vertices;

    DrawList view() const { return {steps, vertices}; }

    // Upright squares of side 10 with their bottom-left corners at `corners`, as drawQuad lays
    // them, in one draw of the texture `serial`.
    List& draw(std::initializer_list<Vec2> corners, uint64_t serial = 1)
    {
        DrawStep command;
        command.textureSerial = serial;
        command.first = vertices.size();
        for (const Vec2& at : corners)
        {
            const Vec2 c[4] = {at, at + Vec2(10, 0), at + Vec2(0, 10), at + Vec2(10, 10)};
            for (const Vec2& p : {c[0], c[1], c[2], c[2], c[1], c[3]})
                vertices.push_back({p.x, p.y, 0, 0, 255, 255, 255, 255});
        }
        command.count = vertices.size() - command.first;
        command.bounds = boundsOf(&vertices[command.first], command.count);
        steps.emplace_back(command);
        return *this;
    }

    List& mask(size_t depth)
    {
        steps.emplace_back(BeginMaskStep{depth, false});
        return *this;
    }
    List& test(unsigned bits)
    {
        steps.emplace_back(StencilTestStep{bits});
        return *this;
    }
};

Rect square(float x, float y)
{
    return Rect(x, y, 10, 10);
}

} // namespace

TEST(DrawList, ChangesAreWhereTheListsDrawOtherPixels)
{
    const List before = List().draw({{0, 0}, {100, 0}, {200, 0}}).draw({{0, 500}}, 2);
    const struct
    {
        const char* change;
        List now;
        bool placed;
        std::vector<Rect> changed;
    } cases[] = {
        {"nothing", before, true, {}},
        {"one square of a batch moves",
         List().draw({{0, 0}, {100, 50}, {200, 0}}).draw({{0, 500}}, 2),
         true,
         {square(100, 50), square(100, 0)}},
        {"a batch loses a square",
         List().draw({{0, 0}, {100, 0}}).draw({{0, 500}}, 2),
         true,
         {Rect(0, 0, 110, 10), Rect(0, 0, 210, 10)}},
        {"a draw of another texture comes between",
         List().draw({{0, 0}, {100, 0}, {200, 0}}).draw({{300, 300}}, 3).draw({{0, 500}}, 2),
         true,
         {square(300, 300)}},
        {"a draw shows another texture",
         List().draw({{0, 0}, {100, 0}, {200, 0}}).draw({{0, 500}}, 4),
         true,
         {square(0, 500), square(0, 500)}},
        {"a clip comes", List().draw({{0, 0}, {100, 0}, {200, 0}}).mask(1).draw({{0, 500}}, 2), false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        std::vector<Rect> changed;
        EXPECT_EQ(changesBetween(c.now.view(), before.view(), changed), c.placed);
        if (c.placed)
        {
            EXPECT_EQ(changed, c.changed);
        }
    }
}

TEST(DrawList, ListsThatDifferOnlyInAStencilStepCannotBePlaced)
{
    const List before = List().mask(1).draw({{0, 0}}).test(1);
    const List same = before;
    const List other = List().mask(2).draw({{0, 0}}).test(1);
    std::vector<Rect> changed;
    EXPECT_TRUE(changesBetween(same.view(), before.view(), changed));
    EXPECT_TRUE(changed.empty());
    EXPECT_FALSE(changesBetween(other.view(), before.view(), changed));
}

// Stencil steps that come or go between the matched ends can be placed where they leave the same
// test for what follows and nothing after them tests a mask that they began.
TEST(DrawList, ClipsThatComeOrGoWholeArePlaced)
{
    const List plain = List().draw({{0, 0}}).draw({{0, 500}}, 2);
    const auto clipped = [](size_t depth, unsigned bitsAfter)
    {
        return List()
            .draw({{0, 0}})
            .mask(depth)
            .draw({{300, 300}}, 3)
            .test(static_cast<unsigned>(depth))
            .draw({{400, 400}}, 4)
            .test(bitsAfter)
            .draw({{0, 500}}, 2);
    };
    const struct
    {
        const char* change;
        List now, before;
        bool placed;
        std::vector<Rect> changed;
    } cases[] = {
        {"a clip goes with what it held", plain, clipped(1, 0), true, {square(300, 300), square(400, 400)}},
        {"a clip comes with what it holds", clipped(1, 0), plain, true, {square(300, 300), square(400, 400)}},
        {"a clip that goes leaves another test after it", plain, clipped(1, 1), false, {}},
        {"a mask begins and is tested after the change",
         List().draw({{0, 0}}).mask(1).test(0).draw({{0, 500}}, 2),
         List().draw({{0, 0}}).test(1).draw({{0, 500}}, 2),
         false,
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        std::vector<Rect> changed;
        EXPECT_EQ(changesBetween(c.now.view(), c.before.view(), changed), c.placed);
        if (c.placed)
        {
            EXPECT_EQ(changed, c.changed);
        }
    }
}

TEST(DrawList, RectanglesThatMeetAreJoinedThenThoseThatGrowLeast)
{
    std::vector<Rect> rects{square(0, 0), square(5, 5), square(100, 0), square(130, 0), square(1000, 1000)};
    mergeRectangles(rects, 16);
    EXPECT_EQ(rects,
              (std::vector<Rect>{Rect(0, 0, 15, 15), square(100, 0), square(130, 0), square(1000, 1000)}));
    mergeRectangles(rects, 3);
    EXPECT_EQ(rects, (std::vector<Rect>{Rect(0, 0, 15, 15), Rect(100, 0, 40, 10), square(1000, 1000)}));
    mergeRectangles(rects, 1);
    EXPECT_EQ(rects, (std::vector<Rect>{Rect(0, 0, 1010, 1010)}));
}

TEST(DrawList, WhatFrontsLeaveShowingOfARectangle)
{
    const Rect r(0, 0, 100, 100);
    const struct
    {
        const char* fronts;
        std::vector<Rect> over;
        size_t most;
        std::optional<std::vector<Rect>> showing;
    } cases[] = {
        {"none", {}, 4, std::vector<Rect>{r}},
        {"one apart", {Rect(200, 0, 10, 10)}, 4, std::vector<Rect>{r}},
        {"one over all of it", {Rect(-10, -10, 200, 200)}, 4, std::vector<Rect>{}},
        {"two that meet over all of it",
         {Rect(-10, -10, 60, 200), Rect(50, -10, 60, 200)},
         4,
         std::vector<Rect>{}},
        {"one over its left half", {Rect(-10, -10, 60, 200)}, 4, std::vector<Rect>{Rect(50, 0, 50, 100)}},
        {"one in its middle",
         {Rect(40, 40, 20, 20)},
         4,
         std::vector<Rect>{Rect(0, 0, 100, 40), Rect(0, 60, 100, 40), Rect(0, 40, 40, 20),
                           Rect(60, 40, 40, 20)}},
        {"one in its middle, at most two parts", {Rect(40, 40, 20, 20)}, 2, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fronts);
        EXPECT_EQ(uncoveredParts(r, c.over, c.most), c.showing);
    }
}

TEST(DrawList, ManyRectanglesAreGatheredWhereTheyMeetUpToALimit)
{
    // Ten places far apart, each with twenty rectangles that overlap the one before.
    std::vector<Rect> rects;
    for (int place = 0; place < 10; ++place)
        for (int i = 0; i < 20; ++i)
            rects.push_back(square(static_cast<float>(place * 1000 + i), static_cast<float>(i)));
    std::vector<Rect> gathered = rects;
    ASSERT_TRUE(gatherMeeting(gathered, 16));
    ASSERT_EQ(gathered.size(), 10u);
    for (int place = 0; place < 10; ++place)
        EXPECT_EQ(gathered[static_cast<size_t>(place)], Rect(static_cast<float>(place * 1000), 0, 29, 29));
    std::vector<Rect> apart = rects;
    EXPECT_FALSE(gatherMeeting(apart, 9));
    EXPECT_EQ(apart, rects);
}
