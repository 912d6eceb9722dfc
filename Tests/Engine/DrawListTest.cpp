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

namespace
{

// Adds a panel of side 100 at (100, 100), whose picture of 100 by 100 texels is opaque but for a
// border of 10, moved `shift` to the right.
List withPanel(List list, uint8_t alpha = 255, float shift = 0)
{
    list.draw({{100, 100}}, 9);
    DrawStep& panel = std::get<DrawStep>(list.steps.back());
    for (size_t v = panel.first; v < panel.first + panel.count; ++v)
    {
        Vertex& corner = list.vertices[v];
        corner.u = corner.x > 100 ? 1.0f : 0.0f;
        corner.v = corner.y > 100 ? 1.0f : 0.0f;
        corner.x = 100 + (corner.x - 100) * 10 + shift;
        corner.y = 100 + (corner.y - 100) * 10;
        corner.a = alpha;
    }
    panel.bounds = boundsOf(&list.vertices[panel.first], panel.count);
    panel.coversWhereOpaque = true;
    panel.opaqueTexels = Rect(0.1f, 0.1f, 0.8f, 0.8f);
    panel.texels = Size(100, 100);
    return list;
}

List squaresAt(Vec2 moving)
{
    return List().draw({moving, {300, 300}});
}

} // namespace

// What changes behind the opaque part of a picture drawn after it, the same in both frames, is the
// same in both: it is left out, and what lies partly behind it is cut to what shows. A picture that
// moved, lets anything through or is drawn before the change hides nothing.
TEST(DrawList, ChangesBehindAnUnchangedOpaquePartAreLeftOut)
{
    const Vec2 from(140, 140), within(150, 150);
    const List before = withPanel(squaresAt(from));
    const struct
    {
        const char* change;
        List now, before;
        std::vector<Rect> changed;
    } cases[] = {
        {"a square moves within the opaque part", withPanel(squaresAt(within)), before, {}},
        {"a square moves out past the opaque part's edge",
         withPanel(squaresAt({185, 140})),
         before,
         {square(185, 140)}},
        {"a square moves half out", withPanel(squaresAt({180, 140})), before, {Rect(183, 140, 7, 10)}},
        {"a square moves behind a see-through picture",
         withPanel(squaresAt(within), 200),
         withPanel(squaresAt(from), 200),
         {square(150, 150), square(140, 140)}},
        {"the picture in front moves too",
         withPanel(squaresAt(within)),
         withPanel(squaresAt(from), 255, 5),
         {square(150, 150), square(140, 140), Rect(100, 100, 100, 100), Rect(105, 100, 100, 100)}},
        {"a square moves in front of the picture",
         withPanel(List()).draw({within, {300, 300}}),
         withPanel(List()).draw({from, {300, 300}}),
         {square(150, 150), square(140, 140)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        std::vector<Rect> changed;
        ASSERT_TRUE(changesBetween(c.now.view(), c.before.view(), changed));
        EXPECT_EQ(changed, c.changed);
    }
}

// The opaque part of a quad: all of an opaque picture; for one opaque within, the part over that
// less the reach of its filter, which grows as the picture is drawn smaller; none where it is
// turned, faded, clipped or small.
TEST(DrawList, TheOpaquePartOfAQuadKeepsClearOfWhatTheFilterReaches)
{
    const List panel = withPanel(List());
    const DrawStep& draw = std::get<DrawStep>(panel.steps.back());
    const Vertex* quad = &panel.vertices[draw.first];
    DrawStep opaque = draw;
    opaque.blends = false;
    EXPECT_EQ(opaqueArea(opaque, quad, {1, 1}), Rect(100, 100, 100, 100));
    // A texel a pixel: 10 texels of border, 6 of reach, and a pixel.
    const auto near = [](const std::optional<Rect>& r, Rect expected)
    {
        ASSERT_TRUE(r.has_value());
        EXPECT_NEAR(r->minX(), expected.minX(), 1e-3);
        EXPECT_NEAR(r->minY(), expected.minY(), 1e-3);
        EXPECT_NEAR(r->size.width, expected.size.width, 1e-3);
        EXPECT_NEAR(r->size.height, expected.size.height, 1e-3);
    };
    near(opaqueArea(draw, quad, {1, 1}), Rect(117, 117, 66, 66));
    // Enlarged four times: 6 texels of reach still, and a quarter of a unit.
    near(opaqueArea(draw, quad, {4, 4}), Rect(116.25f, 116.25f, 67.5f, 67.5f));
    // Four texels a pixel: 18 texels of reach, a quarter of a unit each.
    DrawStep finer = draw;
    finer.texels = Size(400, 400);
    near(opaqueArea(finer, quad, {1, 1}), Rect(115.5f, 115.5f, 69, 69));
    DrawStep clipped = draw;
    clipped.clipped = true;
    EXPECT_FALSE(opaqueArea(clipped, quad, {1, 1}));
    DrawStep other = draw;
    other.coversWhereOpaque = false;
    EXPECT_FALSE(opaqueArea(other, quad, {1, 1}));
    EXPECT_FALSE(opaqueArea(draw, quad, {0.1f, 0.1f})) << "smaller than the least front";
    List turned = panel;
    std::swap(turned.vertices[draw.first + 1].u, turned.vertices[draw.first + 1].v);
    EXPECT_FALSE(opaqueArea(draw, &turned.vertices[draw.first], {1, 1}));
}
