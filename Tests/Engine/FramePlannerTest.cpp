// The frame's plan without a GL context: batches with their programs and levels, the stencil's
// steps, what opaque pictures hide, and the passes and runs of a kept frame.
#include "Engine/render/FramePlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <variant>

using namespace engine;

namespace
{

const Rect kVisible(0, 0, 1080, 1920);
// Half a pixel for each design unit.
const Rect kViewport(0, 0, 540, 960);

// Programs and textures that the planner only tells apart by their address: it never looks
// inside one.
struct Names : PlanPrograms
{
    char programs[5] = {};
    char textures[2] = {};
    bool plainBuilds = true, pictureBuilds = true;

    const ShaderProgram* program(int i) const { return reinterpret_cast<const ShaderProgram*>(&programs[i]); }
    const ShaderProgram* standard() override { return program(0); }
    const ShaderProgram* plain() override { return plainBuilds ? program(1) : nullptr; }
    const ShaderProgram* picture() override { return pictureBuilds ? program(2) : nullptr; }
    const ShaderProgram* alphaTest() override { return program(3); }
    const ShaderProgram* own() const { return program(4); }
    uint64_t revision(const ShaderProgram*) const override { return 0; }

    // A 256 x 256 picture with its eight mipmap levels; opaque or not.
    Picture texture(int i, bool opaque = true) const
    {
        return {reinterpret_cast<const Texture*>(&textures[i]),
                static_cast<uint64_t>(i + 1),
                opaque,
                256,
                256,
                8,
                {}};
    }
};

struct Quad
{
    Rect at;
    Color4B colour{255, 255, 255, 255};
};

// A quad as the renderer lays it: two triangles, the whole picture on it.
void draw(FramePlanner& planner, const Picture& picture, const Quad& quad,
          const ShaderProgram* program = nullptr)
{
    const Rect& r = quad.at;
    const Color4B c = quad.colour;
    const Vertex corners[4] = {{r.minX(), r.minY(), 0, 1, c.r, c.g, c.b, c.a},
                               {r.maxX(), r.minY(), 1, 1, c.r, c.g, c.b, c.a},
                               {r.minX(), r.maxY(), 0, 0, c.r, c.g, c.b, c.a},
                               {r.maxX(), r.maxY(), 1, 0, c.r, c.g, c.b, c.a}};
    const Vertex triangles[6] = {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]};
    planner.drawTriangles(picture, BlendMode::Normal, program, triangles, 6);
}

std::vector<const DrawStep*> draws(const FramePlanner& planner)
{
    std::vector<const DrawStep*> found;
    for (const Step& step : planner.steps())
        if (const auto* draw = std::get_if<DrawStep>(&step))
            found.push_back(draw);
    return found;
}

// Which kind of step each is, in order.
enum class Kind
{
    Draw,
    Mask,
    Test,
};

std::vector<Kind> kinds(const FramePlanner& planner)
{
    std::vector<Kind> found;
    for (const Step& step : planner.steps())
        found.push_back(static_cast<Kind>(step.index()));
    return found;
}

// The vertices that the plan's runs send over all its passes.
size_t verticesSent(const FramePlan& plan)
{
    size_t sent = 0;
    for (const PlannedPass& pass : plan.passes)
        for (const PassAction& action : pass.actions)
            if (const auto* run = std::get_if<RunAction>(&action))
                sent += run->count;
    return sent;
}

bool drawsWhole(const FramePlan& plan)
{
    return plan.passes.size() == 1 && plan.passes[0].whole;
}

} // namespace

// Pictures of one texture, blending and program share a draw; each draw takes the program that
// does least for what it shows, and the mipmap level that its size lays on the pixels.
TEST(FramePlanner, BatchesTakeTheProgramAndLevelOfWhatTheyDraw)
{
    Names names;
    const Picture opaque = names.texture(0), other = names.texture(1, false);
    const Quad untinted{{100, 100, 200, 200}}, tinted{{400, 100, 200, 200}, {255, 0, 0, 255}};
    const Quad half{{100, 1000, 256, 256}}, halfOffPixel{{101, 1000, 256, 256}};
    struct Expected
    {
        const ShaderProgram* program;
        const Texture* texture;
        size_t count;
        int level;
        bool nearest, blends;
    };
    const struct
    {
        const char* frame;
        std::function<void(FramePlanner&)> build;
        std::function<std::vector<Expected>()> expected;
    } cases[] = {
        {"two untinted pictures of one texture",
         [&](FramePlanner& p)
         {
             draw(p, opaque, untinted);
             draw(p, opaque, {{700, 100, 200, 200}});
         },
         [&] {
             return std::vector<Expected>{{names.program(2), opaque.texture, 12, -1, false, false}};
         }},
        {"a tinted picture after an untinted one",
         [&](FramePlanner& p)
         {
             draw(p, opaque, untinted);
             draw(p, opaque, tinted);
         },
         [&]
         {
             return std::vector<Expected>{{names.program(2), opaque.texture, 6, -1, false, false},
                                          {names.program(0), opaque.texture, 6, -1, false, false}};
         }},
        {"plain colour, and a see-through picture of another texture",
         [&](FramePlanner& p)
         {
             draw(p, Picture{}, tinted);
             draw(p, other, untinted);
         },
         [&]
         {
             return std::vector<Expected>{{names.program(1), nullptr, 6, -1, false, false},
                                          {names.program(2), other.texture, 6, -1, false, true}};
         }},
        {"a picture at half its size, on whole pixels and off them",
         [&](FramePlanner& p)
         {
             draw(p, opaque, half);
             draw(p, opaque, halfOffPixel);
         },
         [&] {
             return std::vector<Expected>{{names.program(2), opaque.texture, 12, 1, false, false}};
         }},
        {"a picture at half its size on whole pixels", [&](FramePlanner& p) { draw(p, opaque, half); },
         [&] {
             return std::vector<Expected>{{names.program(2), opaque.texture, 6, 1, true, false}};
         }},
        {"a picture of its own program, and one of no colour and no opacity",
         [&](FramePlanner& p)
         {
             draw(p, opaque, untinted, names.own());
             draw(p, opaque, {{100, 100, 200, 200}, {0, 0, 0, 0}});
         },
         [&] {
             return std::vector<Expected>{{names.own(), opaque.texture, 6, -1, false, true}};
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frame);
        FramePlanner planner(names);
        planner.beginFrame(kVisible, kViewport);
        c.build(planner);
        const std::vector<const DrawStep*> found = draws(planner);
        const std::vector<Expected> expected = c.expected();
        ASSERT_EQ(found.size(), expected.size());
        for (size_t i = 0; i < found.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(found[i]->program, expected[i].program);
            EXPECT_EQ(found[i]->texture, expected[i].texture);
            EXPECT_EQ(found[i]->count, expected[i].count);
            EXPECT_EQ(found[i]->level, expected[i].level);
            EXPECT_EQ(found[i]->nearest, expected[i].nearest);
            EXPECT_EQ(found[i]->blends, expected[i].blends);
        }
    }
}

// Where the plain or the picture program does not build, plain colour is not drawn and an
// untinted picture takes the standard program.
TEST(FramePlanner, ProgramsThatDoNotBuildAreDoneWithout)
{
    Names names;
    names.plainBuilds = names.pictureBuilds = false;
    FramePlanner planner(names);
    planner.beginFrame(kVisible, kViewport);
    draw(planner, Picture{}, {{0, 0, 100, 100}});
    draw(planner, names.texture(0), {{0, 0, 100, 100}});
    const std::vector<const DrawStep*> found = draws(planner);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->program, names.standard());
}

// A clip's mask is drawn plain into the stencil and its content tested against the bit of its
// depth; a mask by alpha takes the alpha test. A clip with nothing inside, or whose mask takes in
// the whole view, leaves no stencil step; past eight deep a clip is ignored.
TEST(FramePlanner, ClipsLeaveOnlyTheStencilStepsThatClip)
{
    Names names;
    const Picture picture = names.texture(0);
    const auto clip = [&](FramePlanner& p, const Rect& mask, float threshold, bool content)
    {
        p.beginClip(threshold, false);
        draw(p, picture, {mask});
        p.beginClippedContent();
        if (content)
            draw(p, picture, {{300, 300, 100, 100}, {200, 200, 200, 255}});
        p.endClip();
    };
    const struct
    {
        const char* clip;
        std::function<void(FramePlanner&)> build;
        std::vector<Kind> steps;
    } cases[] = {
        {"a mask of a square",
         [&](FramePlanner& p) {
             clip(p, {200, 200, 300, 300}, 1, true);
         },
         {Kind::Mask, Kind::Draw, Kind::Test, Kind::Draw, Kind::Test}},
        {"a clip with nothing inside",
         [&](FramePlanner& p) {
             clip(p, {200, 200, 300, 300}, 1, false);
         },
         {}},
        {"a mask over the whole view",
         [&](FramePlanner& p) {
             clip(p, {-10, -10, 1100, 1940}, 1, true);
         },
         {Kind::Draw}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.clip);
        FramePlanner planner(names);
        planner.beginFrame(kVisible, kViewport);
        c.build(planner);
        EXPECT_EQ(kinds(planner), c.steps);
    }
    FramePlanner nested(names);
    nested.beginFrame(kVisible, kViewport);
    for (int depth = 0; depth < 9; ++depth)
    {
        nested.beginClip(1, false);
        draw(nested, picture, {{0, 0, 500, 500}});
        nested.beginClippedContent();
    }
    draw(nested, picture, {{300, 300, 100, 100}, {200, 200, 200, 255}});
    for (int depth = 0; depth < 9; ++depth)
        nested.endClip();
    // Eight masks, each drawn once; the ninth drew none of its own.
    const std::vector<Kind> steps = kinds(nested);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), Kind::Mask), 8);
    EXPECT_EQ(draws(nested).size(), 9u);
    EXPECT_EQ(std::get<StencilTestStep>(nested.steps().back()).bits, 0u);

    FramePlanner planner(names);
    planner.beginFrame(kVisible, kViewport);
    clip(planner, {200, 200, 300, 300}, 0.5f, true);
    const std::vector<const DrawStep*> found = draws(planner);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0]->writesMask);
    EXPECT_TRUE(found[0]->alphaTested);
    EXPECT_EQ(found[0]->program, names.alphaTest());
    EXPECT_EQ(found[0]->threshold, 0.5f);
    EXPECT_TRUE(found[1]->clipped);
    EXPECT_EQ(std::get<StencilTestStep>(planner.steps()[2]).bits, 1u);
}

// A picture wholly behind a later opaque one is not replayed; where an opaque picture fills a
// pass's rectangle, the pass does not clear it; and a change wholly behind an opaque picture that
// is the same in both frames is no change at all.
TEST(FramePlanner, WhatOpaquePicturesHideIsNotReplayed)
{
    Names names;
    FramePlanner planner(names);
    planner.setKeepsPicture(true);
    // A faint mark drawn over the opaque picture moves with the one behind, so that passes
    // come about it.
    const auto frame = [&](const Rect& behind, const Rect& mark)
    {
        planner.beginFrame(kVisible, kViewport);
        draw(planner, names.texture(1, false), {behind});
        draw(planner, names.texture(0), {{-10, -10, 1100, 1940}});
        draw(planner, Picture{}, {mark, {255, 255, 255, 128}});
        const FramePlan plan = planner.planFrame();
        planner.finishFrame();
        return plan;
    };
    const Rect mark(150, 150, 20, 20);
    const FramePlan whole = frame({100, 100, 200, 200}, mark);
    ASSERT_TRUE(drawsWhole(whole));
    EXPECT_TRUE(whole.passes[0].clears);
    EXPECT_EQ(verticesSent(whole), 12u) << "the picture behind is sent";
    EXPECT_TRUE(frame({500, 500, 200, 200}, mark).passes.empty()) << "only what is hidden moved";
    frame({100, 100, 200, 200}, mark);
    const FramePlan moved = frame({120, 120, 200, 200}, {160, 160, 20, 20});
    ASSERT_FALSE(moved.passes.empty());
    for (const PlannedPass& pass : moved.passes)
        EXPECT_FALSE(pass.whole || pass.clears);
    EXPECT_EQ(verticesSent(moved), 12u * moved.passes.size()) << "the opaque picture and the mark";
}

// A kept frame draws again where the frames since its buffer's changed: nothing for an unchanged
// frame, within rectangles about a change, about the changes of every frame since an older
// buffer; whole for a buffer of no told age, one older than the planner keeps, or a new viewport.
// A long batch under a small change sends only its pieces near the change.
TEST(FramePlanner, AKeptFramePlansPassesAboutWhatChangedSinceItsBuffer)
{
    Names names;
    FramePlanner planner(names);
    planner.setKeepsPicture(true);
    // A row of 200 small squares of one texture, one of which may stand apart.
    const auto frame = [&](int age, float lifted, const Rect& viewport = kViewport)
    {
        planner.setBufferAge(age);
        planner.beginFrame(kVisible, viewport);
        for (int i = 0; i < 200; ++i)
            draw(planner, names.texture(0),
                 {{static_cast<float>(i % 50) * 20, static_cast<float>(i / 50) * 20 + (i == 120 ? lifted : 0),
                   10, 10}});
        const FramePlan plan = planner.planFrame();
        planner.finishFrame();
        return plan;
    };
    EXPECT_TRUE(drawsWhole(frame(1, 0)));
    EXPECT_TRUE(frame(1, 0).passes.empty()) << "an unchanged frame";
    const FramePlan moved = frame(1, 500);
    ASSERT_FALSE(moved.passes.empty());
    EXPECT_FALSE(moved.passes[0].whole);
    EXPECT_LT(verticesSent(moved), 200u * 6 / 4) << "a long batch is sent whole";
    // The square moves back, then further up: a buffer of two frames ago draws where it is and
    // where it stood in both frames since, the middle one of which a buffer of the last frame
    // need not.
    EXPECT_FALSE(frame(1, 0).passes.empty());
    const FramePlan twoBack = frame(2, 800);
    ASSERT_FALSE(twoBack.passes.empty());
    EXPECT_FALSE(twoBack.passes[0].whole);
    const auto covers = [](const std::vector<Rect>& passes, const Rect& r)
    {
        return std::any_of(passes.begin(), passes.end(),
                           [&r](const Rect& p) {
                               return p.minX() <= r.minX() && p.minY() <= r.minY() && p.maxX() >= r.maxX() &&
                                      p.maxY() >= r.maxY();
                           });
    };
    // Square 120 at column 20, row 2, in pixels: where it stood unmoved, at 500 and at 800 up.
    EXPECT_TRUE(covers(planner.lastFrameRedrawn(), Rect(200, 20, 5, 5)));
    EXPECT_TRUE(covers(planner.lastFrameRedrawn(), Rect(200, 270, 5, 5)));
    EXPECT_TRUE(covers(planner.lastFrameRedrawn(), Rect(200, 420, 5, 5)));
    const struct
    {
        const char* buffer;
        int age;
        Rect viewport;
    } whole[] = {
        {"of no told age", 0, kViewport},
        {"older than the planner keeps", FramePlanner::kOldestKeptAge + 1, kViewport},
        {"on a new viewport", 1, Rect(0, 0, 540, 961)},
    };
    for (const auto& c : whole)
    {
        SCOPED_TRACE(c.buffer);
        EXPECT_TRUE(drawsWhole(frame(c.age, 0, c.viewport)));
    }
}
