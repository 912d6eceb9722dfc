// Pixels of blending, clipping, progress timers and labels; batching; damaged files.
#include "Fixtures.h"

#include "Engine/action/Animation.h"
#include "Engine/host/GameView.h"
#include "Engine/render/ClippingNode.h"
#include "Engine/render/Image.h"
#include "Engine/render/Label.h"
#include "Engine/render/ProgressTimer.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/ShaderProgram.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureCache.h"
#include "Engine/render/TextureMemory.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/RotatingBuffers.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <tuple>

using namespace engine;
using testsupport::differingBytes;
using testsupport::EngineHarness;
using testsupport::RotatingBuffers;

namespace
{

constexpr Vec2 kCentre{540, 960};
constexpr Color4B kWhite{255, 255, 255, 255};

class RenderTest : public ::testing::Test
{
protected:
    RenderTest()
        : harness(
              [this]
              {
                  EngineHarness::Options o;
                  o.resourceRoot = root.path();
                  return o;
              }())
    {
        fixtures::writeSolid(root.file("white.webp"), 400, 400, kWhite);
        scene = Scene::create();
        harness.runScene(scene);
    }

    // Debug builds ask GL for errors after each of the renderer's steps: no picture, clip or
    // program of these tests leaves one.
    void TearDown() override { EXPECT_FALSE(harness.logContains("error: GL_")); }

    void expectPixel(Vec2 at, Color4B expected) { fixtures::expectPixel(harness, at, expected, 3); }

    Sprite* whiteSquare(Vec2 at)
    {
        Sprite* sprite = Sprite::create("white.webp");
        sprite->setPosition(at);
        return sprite;
    }

    testsupport::TempDir root;
    EngineHarness harness;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(RenderTest, NormalAndAdditiveBlendingOfStraightAlphaPictures)
{
    fixtures::writeSolid(root.file("half.webp"), 200, 200, {255, 255, 255, 128});
    scene->addChild(ColorLayer::create({100, 100, 100, 255}));
    Sprite* normal = Sprite::create("half.webp");
    normal->setPosition(300, 960);
    Sprite* additive = Sprite::create("half.webp");
    additive->setPosition(780, 960);
    additive->setBlendMode(BlendMode::Additive);
    scene->addChild(normal);
    scene->addChild(additive);
    // An opaque picture covers what is behind it, unless made see-through or added.
    Sprite* covering = whiteSquare(Vec2(300, 1500));
    Sprite* faded = whiteSquare(Vec2(780, 1500));
    faded->setOpacity(128);
    Sprite* glowing = whiteSquare(Vec2(540, 500));
    glowing->setColor({100, 0, 0});
    glowing->setBlendMode(BlendMode::Additive);
    for (Sprite* sprite : {covering, faded, glowing})
        scene->addChild(sprite);
    harness.step();
    expectPixel(Vec2(300, 960), {178, 178, 178, 255});
    expectPixel(Vec2(780, 960), {228, 228, 228, 255});
    expectPixel(Vec2(540, 200), {100, 100, 100, 255});
    expectPixel(Vec2(300, 1500), {255, 255, 255, 255});
    expectPixel(Vec2(780, 1500), {178, 178, 178, 255});
    expectPixel(Vec2(540, 500), {200, 100, 100, 255});
}

TEST_F(RenderTest, ClippingPlainInvertedAndByAlphaThreshold)
{
    // Left half opaque, right half clear.
    fixtures::writePicture(root.file("halfmask.webp"), 400, 400,
                           [](int x, int) {
                               return x < 200 ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
                           });
    const struct
    {
        bool inverted;
        float threshold;
        bool left, right, outside;
    } cases[] = {
        {false, 1.0f, true, true, false},
        {true, 1.0f, false, false, true},
        {false, 0.05f, true, false, false},
        {true, 0.05f, false, true, true},
    };
    for (const auto& c : cases)
    {
        Node* stencil = Node::create();
        Sprite* mask = Sprite::create("halfmask.webp");
        mask->setPosition(kCentre);
        stencil->addChild(mask);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(ColorLayer::create({0, 200, 0, 255}));
        scene->addChild(clip);
        harness.step();
        const Color4B green{0, 200, 0, 255}, black{0, 0, 0, 255};
        SCOPED_TRACE(testing::Message() << "inverted " << c.inverted << " threshold " << c.threshold);
        expectPixel(kCentre + Vec2(-100, 0), c.left ? green : black);
        expectPixel(kCentre + Vec2(100, 0), c.right ? green : black);
        expectPixel(Vec2(100, 100), c.outside ? green : black);
        clip->removeFromParent();
    }
}

TEST_F(RenderTest, NestedClipsIntersect)
{
    Node* outerStencil = Node::create();
    outerStencil->addChild(whiteSquare(kCentre + Vec2(-100, 0)));
    ClippingNode* outer = ClippingNode::create(outerStencil);
    Node* innerStencil = Node::create();
    innerStencil->addChild(whiteSquare(kCentre + Vec2(100, 0)));
    ClippingNode* inner = ClippingNode::create(innerStencil);
    inner->addChild(ColorLayer::create({200, 0, 0, 255}));
    outer->addChild(inner);
    scene->addChild(outer);
    harness.step();
    expectPixel(kCentre, {200, 0, 0, 255});
    expectPixel(kCentre + Vec2(-250, 0), {0, 0, 0, 255});
    expectPixel(kCentre + Vec2(250, 0), {0, 0, 0, 255});
}

TEST_F(RenderTest, RadialProgressSweepsClockwiseFromTwelveAndBarsGrowFromTheirMidpoint)
{
    ProgressTimer* radial = ProgressTimer::create(Sprite::create("white.webp"));
    radial->setPosition(kCentre);
    scene->addChild(radial);
    const Color4B black{0, 0, 0, 255};
    const Vec2 topRight(100, 100), bottomRight(100, -100), bottomLeft(-100, -100), topLeft(-100, 100);
    radial->setPercentage(25);
    harness.step();
    expectPixel(kCentre + topRight, kWhite);
    expectPixel(kCentre + bottomRight, black);
    expectPixel(kCentre + topLeft, black);
    radial->setPercentage(75);
    harness.step();
    expectPixel(kCentre + bottomRight, kWhite);
    expectPixel(kCentre + bottomLeft, kWhite);
    expectPixel(kCentre + topLeft, black);
    radial->setReverseDirection(true);
    radial->setPercentage(25);
    harness.step();
    expectPixel(kCentre + topLeft, kWhite);
    expectPixel(kCentre + topRight, black);
    radial->setPercentage(250);
    EXPECT_EQ(radial->getPercentage(), 100);

    radial->removeFromParent();
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("white.webp"));
    bar->setType(ProgressType::Bar);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(kCentre);
    scene->addChild(bar);
    harness.step();
    expectPixel(kCentre + Vec2(-100, 150), kWhite);
    expectPixel(kCentre + Vec2(100, 150), black);
}

TEST_F(RenderTest, BitmapFontLabelHasItsSizeAtOnceAndDrawsItsGlyphs)
{
    fixtures::writeSolid(root.file("digits.webp"), 64, 64, kWhite);
    testsupport::writeFile(root.file("digits.fnt"),
                           "info face=\"Test\" size=32\n"
                           "common lineHeight=40 base=30 scaleW=64 scaleH=64 pages=1\n"
                           "page id=0 file=\"digits.webp\"\n"
                           "chars count=2\n"
                           "char id=65 x=0 y=0 width=20 height=30 xoffset=0 yoffset=0 xadvance=24 page=0\n"
                           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                           "kerning first=65 second=65 amount=-2\n");
    Label* label = Label::createWithBitmapFont("digits.fnt", "AA");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(46, 40));
    label->setString("A\nAA A");
    EXPECT_EQ(label->getContentSize(), Size(80, 80));
    label->setString("AA");
    label->setScale(10);
    label->setPosition(kCentre);
    scene->addChild(label);
    harness.step();
    // Glyphs at 0..20 and 22..42 of 46, lifted by the line's 10 spare units, scaled by 10.
    const float left = kCentre.x - 230;
    const float middle = kCentre.y - 200 + 250;
    expectPixel(Vec2(left + 100, middle), kWhite);
    expectPixel(Vec2(left + 210, middle), {0, 0, 0, 255});
    expectPixel(Vec2(left + 320, middle), kWhite);
}

TEST_F(RenderTest, TrueTypeLabelHasItsSizeAtOnce)
{
    const char* systemFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
    if (!std::filesystem::exists(systemFont))
        GTEST_SKIP() << "no TrueType font installed";
    std::filesystem::copy_file(systemFont, root.file("ui.ttf"));
    Ref<Label> label(Label::createWithTrueType("Level 12", "ui.ttf", 60));
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 100);
    EXPECT_NEAR(one.height, 60 * 1.25, 20);
    // Labels of one font and size share the opened font; one going leaves it to the others.
    EXPECT_NE(Label::createWithTrueType("Level 99", "ui.ttf", 60), nullptr);
    harness.step();
    label->setString("Level 12\nLevel 13");
    EXPECT_NEAR(label->getContentSize().height, 2 * one.height, 1);
    label->setScale(4);
    label->setPosition(kCentre);
    scene->addChild(label.get());
    const testsupport::Screenshot shot = harness.screenshot();
    int lit = 0;
    for (size_t i = 0; i < shot.rgba.size(); i += 4)
        lit += shot.rgba[i] > 128;
    EXPECT_GT(lit, 200);
}

TEST_F(RenderTest, FourHundredSpritesOfOneSheetCostOneDrawCall)
{
    fixtures::writePicture(root.file("pieces.webp"), 64, 32,
                           [](int x, int) {
                               return x < 32 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
                           });
    fixtures::writeSheet(root.file("pieces.plist"), "pieces.webp", 64, 32,
                         {{"red.png", 0, 0, 32, 32}, {"blue.png", 32, 0, 32, 32}});
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSheet("pieces.plist"));
    for (int i = 0; i < 400; ++i)
    {
        Sprite* piece = Sprite::createFromFrame(i % 2 ? "red.png" : "blue.png");
        ASSERT_NE(piece, nullptr);
        piece->setPosition(static_cast<float>(40 + (i % 20) * 50), static_cast<float>(100 + (i / 20) * 80));
        scene->addChild(piece);
    }
    // Pictures of another texture far off screen are culled and cost nothing.
    for (int i = 0; i < 50; ++i)
        scene->addChild(whiteSquare(Vec2(-2000, static_cast<float>(i * 10))));
    harness.step();
    EXPECT_EQ(harness.lastDrawCalls(), 1);
    expectPixel(Vec2(40, 100), {0, 0, 255, 255});
    expectPixel(Vec2(90, 100), {255, 0, 0, 255});
}

// What cannot show costs no draw call: pictures behind an opaque layer, a layer at no opacity, a
// clip with nothing inside or one of the whole screen. Clipped, partial or see-through layers hide nothing.
// Behind and front use different textures, so that no two of them could share a call anyway.
TEST_F(RenderTest, DrawsThatCannotShowAreLeftOut)
{
    // The calls of whole frames are counted, not of what changed between them.
    Director::getInstance()->getRenderer().setKeepsPicture(false);
    constexpr Color4B kRed{200, 0, 0, 255}, kBlue{0, 0, 200, 255};
    fixtures::writeSolid(root.file("blue.webp"), 200, 200, kBlue);
    const Vec2 inside = kCentre, outside(100, 100);
    const struct
    {
        const char* front;
        std::function<Node*()> make;
        int drawCalls;
        Color4B atCentre, atCorner;
    } cases[] = {
        {"opaque layer", [&] { return ColorLayer::create(kBlue); }, 1, kBlue, kBlue},
        {"layer at no opacity",
         [&] {
             return ColorLayer::create({0, 0, 0, 0});
         },
         1, kRed, kRed},
        {"half-opaque layer",
         [&] {
             return ColorLayer::create({0, 0, 200, 128});
         },
         2,
         {100, 0, 100, 255},
         {100, 0, 100, 255}},
        {"opaque square",
         [&]
         {
             Sprite* square = Sprite::create("blue.webp");
             square->setPosition(inside);
             return square;
         },
         2, kBlue, kRed},
        // The picture behind is drawn only where the front one leaves it showing.
        {"opaque picture over most of one behind",
         [&]
         {
             Sprite* cover = Sprite::create("blue.webp");
             const Size size = cover->getContentSize();
             cover->setScaleX(880 / size.width);
             cover->setScaleY(2000 / size.height);
             cover->setPosition(740, 960);
             return cover;
         },
         2, kBlue, kRed},
        {"clipped opaque layer",
         [&]
         {
             ClippingNode* clip = ClippingNode::create(whiteSquare(inside));
             clip->addChild(ColorLayer::create(kBlue));
             return clip;
         },
         3, kBlue, kRed},
        {"clip with nothing inside", [&] { return ClippingNode::create(whiteSquare(inside)); }, 1, kRed,
         kRed},
        // The outer mask holds a clip of its own (of the whole screen, so left out), which writes
        // nothing of the outer mask: nothing that either holds shows, and what was drawn before
        // keeps its place.
        {"clip inside another's mask of the whole screen",
         [&]
         {
             ClippingNode* inner = ClippingNode::create(ColorLayer::create(kWhite));
             inner->addChild(ColorLayer::create(kBlue));
             Node* mask = Node::create();
             mask->addChild(inner);
             ClippingNode* outer = ClippingNode::create(mask);
             outer->addChild(whiteSquare(inside));
             return outer;
         },
         3, kRed, kRed},
        // A mask over the whole screen clips nothing: it is not drawn, and what it holds hides as
        // if unclipped; a clip inside it still clips.
        {"opaque layer in a clip of the whole screen",
         [&]
         {
             ClippingNode* clip = ClippingNode::create(ColorLayer::create(kWhite));
             clip->addChild(ColorLayer::create(kBlue));
             return clip;
         },
         1, kBlue, kBlue},
        {"clip inside a clip of the whole screen",
         [&]
         {
             ClippingNode* inner = ClippingNode::create(whiteSquare(inside));
             inner->addChild(ColorLayer::create(kBlue));
             ClippingNode* outer = ClippingNode::create(ColorLayer::create(kWhite));
             outer->addChild(inner);
             return outer;
         },
         3, kBlue, kRed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.front);
        Sprite* behind = whiteSquare(kCentre);
        behind->setColor({kRed.r, kRed.g, kRed.b});
        behind->setScale(6);
        Node* front = c.make();
        scene->addChild(behind);
        scene->addChild(front);
        harness.step();
        expectPixel(inside, c.atCentre);
        expectPixel(outside, c.atCorner);
        EXPECT_EQ(harness.lastDrawCalls(), c.drawCalls);
        behind->removeFromParent();
        front->removeFromParent();
    }
}

namespace
{

// The last frame drew the whole viewport in one pass.
bool drewWholeView()
{
    const std::vector<Rect>& drawn = Director::getInstance()->getRenderer().lastFrameRedrawn();
    return drawn.size() == 1 && drawn[0] == Director::getInstance()->getViewport();
}

} // namespace

// Where the view keeps its pixels, a frame draws again only where its draw list differs from the
// last frame's, and shows exactly what drawing all of it shows: each change here, made to a frame
// already drawn, is drawn within rectangles and leaves the same pixels as a whole frame.
TEST_F(RenderTest, AKeptFrameDrawsOnlyWhatChangedAndShowsWhatAWholeFrameShows)
{
    Renderer& renderer = Director::getInstance()->getRenderer();
    ASSERT_TRUE(renderer.keepsPicture()) << "the off-screen window keeps its picture between frames";
    fixtures::writeSolid(root.file("red.webp"), 100, 100, {220, 30, 30, 255});
    fixtures::writeSolid(root.file("glass.webp"), 100, 100, {30, 30, 220, 160});
    const Ref<ShaderProgram> tinted = ShaderProgram::createFromSource(
        ShaderProgram::standardVertexSource(),
        "precision mediump float;\n"
        "uniform sampler2D u_texture;\n"
        "uniform float u_level;\n"
        "varying vec2 v_texCoord;\n"
        "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * u_level; }\n");
    ASSERT_NE(tinted, nullptr);
    // A picture of its own texture, which goes with the last sprite that shows it.
    const auto ownPicture = [](Color4B colour)
    {
        Image image;
        image.width = image.height = 100;
        for (int i = 0; i < image.width * image.height; ++i)
            image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        return Sprite::createFromTexture(Texture::create(image, "own"));
    };
    struct Parts
    {
        Sprite *white, *glass, *secondGlass, *under, *red, *shaded, *own;
        Node* mask;
        Sprite* clipped;
        Node* alphaMask;
    };
    const auto build = [&]
    {
        Parts p{};
        // Half the screen is left black: a pass clears what it draws again.
        scene->addChild(ColorLayer::create({90, 90, 90, 255}, 1080, 960), -2);
        p.white = whiteSquare({300, 400});
        p.white->setScale(0.5f);
        p.glass = Sprite::create("glass.webp");
        p.glass->setPosition(700, 1200);
        p.secondGlass = Sprite::create("glass.webp");
        p.secondGlass->setPosition(850, 1500);
        p.under = Sprite::create("glass.webp");
        p.under->setPosition(800, 500);
        p.under->setScale(0.5f);
        p.red = Sprite::create("red.webp");
        p.red->setPosition(800, 500);
        p.shaded = whiteSquare({250, 1650});
        p.shaded->setScale(0.25f);
        p.shaded->setShaderProgram(tinted.get());
        tinted->setUniform("u_level", 0.75f);
        p.mask = whiteSquare({540, 1300});
        p.mask->setScale(0.5f);
        ClippingNode* clip = ClippingNode::create(p.mask);
        p.clipped = whiteSquare({520, 1280});
        p.clipped->setColor({0, 160, 0});
        clip->addChild(p.clipped);
        p.own = ownPicture({0, 200, 200, 255});
        p.own->setPosition(200, 1100);
        // Two masks by alpha at two thresholds, as a hole over a meter shows them.
        for (const auto& [threshold, inverted, at] :
             {std::tuple{0.5f, false, Vec2(880, 1780)}, std::tuple{0.05f, true, Vec2(150, 1450)}})
        {
            Sprite* mask = Sprite::create("glass.webp");
            mask->setPosition(at);
            ClippingNode* byAlpha = ClippingNode::create(mask);
            byAlpha->setAlphaThreshold(threshold);
            byAlpha->setInverted(inverted);
            Sprite* inside = whiteSquare(at + Vec2(30, 30));
            inside->setScale(0.25f);
            inside->setColor({200, 120, 0});
            byAlpha->addChild(inside);
            scene->addChild(byAlpha);
            p.alphaMask = mask;
        }
        for (Node* node :
             {static_cast<Node*>(p.white), static_cast<Node*>(p.glass), static_cast<Node*>(p.secondGlass),
              static_cast<Node*>(p.under), static_cast<Node*>(p.red), static_cast<Node*>(p.shaded),
              static_cast<Node*>(clip), static_cast<Node*>(p.own)})
            scene->addChild(node);
        return p;
    };
    const struct
    {
        const char* change;
        std::function<void(Parts&)> make;
    } cases[] = {
        {"a picture moves", [](Parts& p) { p.white->setPosition(p.white->getPosition() + Vec2(30, 20)); }},
        {"a see-through picture turns", [](Parts& p) { p.glass->setRotation(30); }},
        {"a see-through picture fades", [](Parts& p) { p.glass->setOpacity(60); }},
        {"one picture of a batch goes", [](Parts& p) { p.secondGlass->removeFromParent(); }},
        {"a picture behind an opaque one fades", [](Parts& p) { p.under->setOpacity(40); }},
        {"a picture goes", [](Parts& p) { p.red->removeFromParent(); }},
        {"a picture of another texture comes between two",
         [this](Parts&)
         {
             Sprite* added = Sprite::create("red.webp");
             added->setPosition(500, 900);
             scene->addChild(added, -1);
         }},
        {"a picture shows another texture",
         [](Parts& p) { p.white->setFrame(Sprite::create("red.webp")->getFrame()); }},
        // The new texture is likely made where the freed one was: the same place in the list,
        // the same vertices, the same address.
        {"a picture in its place whose texture takes a freed one's place",
         [&](Parts& p)
         {
             const Vec2 at = p.own->getPosition();
             p.own->removeFromParent();
             Sprite* again = ownPicture({200, 200, 0, 255});
             again->setPosition(at);
             scene->addChild(again);
         }},
        {"a program's uniform changes", [&tinted](Parts&) { tinted->setUniform("u_level", 0.25f); }},
        {"a mask moves", [](Parts& p) { p.mask->setPosition(p.mask->getPosition() + Vec2(-60, 40)); }},
        {"a mask by alpha moves",
         [](Parts& p) { p.alphaMask->setPosition(p.alphaMask->getPosition() + Vec2(20, -30)); }},
        {"what a clip holds goes", [](Parts& p) { p.clipped->removeFromParent(); }},
        {"what a clip holds changes",
         [](Parts& p) {
             p.clipped->setColor({160, 0, 160});
         }},
    };
    const auto drewNothing = [&]
    { return renderer.lastFrameRedrawn().empty() && harness.lastDrawCalls() == 0; };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        scene->removeAllChildren();
        Parts parts = build();
        harness.step();
        harness.step();
        EXPECT_TRUE(drewNothing()) << "an unchanged frame draws nothing";
        c.make(parts);
        harness.step();
        EXPECT_FALSE(renderer.lastFrameRedrawn().empty());
        EXPECT_FALSE(drewWholeView());
        const testsupport::Screenshot kept = harness.screenshot();
        EXPECT_TRUE(drewNothing());
        renderer.redrawWhole();
        const testsupport::Screenshot whole = harness.screenshot();
        EXPECT_TRUE(drewWholeView());
        EXPECT_EQ(differingBytes(kept, whole), 0u);
    }
    // A view that keeps nothing is drawn whole every frame.
    renderer.setKeepsPicture(false);
    harness.step();
    harness.step();
    EXPECT_TRUE(drewWholeView());
}

namespace
{

// Plain triangles of the node's own, drawn in the scene's units.
class Triangles : public Node
{
public:
    std::vector<Vertex> vertices;
    void draw(Renderer& renderer, const Transform& /*world*/) override
    {
        renderer.drawTriangles(nullptr, BlendMode::Normal, nullptr, vertices.data(), vertices.size());
    }
};

} // namespace

// Where a frame's draw list cannot place what changed, the kept frame draws again all that it
// could have changed and shows what a whole frame shows: a quad with a corner at no place (not a
// number, or without end) moves, or the view's drawable takes a new size about the same viewport,
// which leaves every pixel undefined and is drawn whole.
TEST_F(RenderTest, AKeptFrameShowsWhatAWholeFrameShowsWhereItsListCannotPlaceAChange)
{
    Renderer& renderer = Director::getInstance()->getRenderer();
    Director* director = Director::getInstance();
    const Size drawable = director->getDrawableSize();
    const Rect viewport = director->getViewport();
    // A quad of two triangles; the corner that goes astray takes its triangle with it, and the
    // other triangle still shows.
    const auto quad = [](Vec2 from, Vec2 to, float lostCorner)
    {
        const Vec2 corners[6] = {from, {to.x, from.y}, {from.x, to.y}, {from.x, to.y}, {to.x, from.y}, to};
        std::vector<Vertex> vertices;
        for (const Vec2& corner : corners)
            vertices.push_back({corner.x, corner.y, 0, 0, 0, 180, 220, 255});
        vertices[0].x = lostCorner;
        return vertices;
    };
    const struct
    {
        const char* change;
        float lostCorner;
        bool resized;
    } cases[] = {
        {"a quad with a corner that is not a number moves", std::nanf(""), false},
        {"a quad with a corner without end moves", -std::numeric_limits<float>::infinity(), false},
        {"the drawable takes a new size", 200, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        scene->removeAllChildren();
        scene->addChild(whiteSquare({540, 960}));
        Triangles* triangles = engine::create<Triangles>();
        triangles->vertices = quad({200, 300}, {700, 900}, c.lostCorner);
        scene->addChild(triangles);
        renderer.redrawWhole();
        harness.step();
        harness.step();
        EXPECT_TRUE(renderer.lastFrameRedrawn().empty());
        if (c.resized)
            director->setFrame(Size(drawable.width + 1, drawable.height), viewport);
        else
            triangles->vertices = quad({400, 500}, {900, 1100}, c.lostCorner);
        harness.step();
        EXPECT_FALSE(renderer.lastFrameRedrawn().empty());
        if (c.resized)
        {
            EXPECT_TRUE(drewWholeView());
        }
        const testsupport::Screenshot kept = harness.screenshot();
        renderer.redrawWhole();
        const testsupport::Screenshot whole = harness.screenshot();
        director->setFrame(drawable, viewport);
        EXPECT_EQ(differingBytes(kept, whole), 0u);
    }
}

namespace
{

// The harness's window as its driver shows it after a resize or a swap that reaches the driver
// before any event of the window's: the next frame finds a new, blank buffer, of a new size or of
// an age the driver cannot tell, while the window's events still give the last frame's size.
class DriverAheadView : public GameView
{
public:
    explicit DriverAheadView(GameView& window) : m_window(window) {}

    Size drawableSize() const override { return m_window.drawableSize(); }
    void present() override { m_window.present(); }
    bool keepsPicture() const override { return m_window.keepsPicture(); }
    BackBuffer backBuffer() const override
    {
        BackBuffer held = m_window.backBuffer();
        held.pixels.width += m_widened;
        if (m_handedOver)
            held.age = m_age;
        m_handedOver = false;
        return held;
    }

    // The driver's new buffer holds none of the last frame: a renderer of its own, which has
    // drawn nothing yet, clears it whole.
    void handOver(float widened, int age)
    {
        Renderer blank;
        const Director* director = Director::getInstance();
        blank.beginFrame(director->getVisibleRect(), director->getViewport());
        blank.endFrame();
        m_widened = widened;
        m_age = age;
        m_handedOver = true;
    }

private:
    GameView& m_window;
    float m_widened = 0;
    int m_age = 1;
    mutable bool m_handedOver = false;
};

} // namespace

// The kept frame after such a change shows what a whole frame shows: the driver is asked each
// frame, not the window's events.
TEST_F(RenderTest, AKeptFrameShowsWhatAWholeFrameShowsWhenTheDriverChangesTheBufferBeforeAnyEvent)
{
    Director* director = Director::getInstance();
    Renderer& renderer = director->getRenderer();
    GameView* window = director->getGameView();
    ASSERT_NE(window, nullptr);
    const struct
    {
        const char* change;
        float widened;
        int age;
    } cases[] = {
        {"the drawable grows before its event", 1, 1},
        {"the buffer handed back holds nothing the driver can tell", 0, 0},
        {"the buffer handed back holds a frame older than the renderer keeps", 0,
         Renderer::kOldestKeptAge + 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        DriverAheadView view(*window);
        director->setGameView(&view);
        scene->removeAllChildren();
        scene->addChild(ColorLayer::create({40, 60, 80, 255}));
        Sprite* moving = whiteSquare({300, 500});
        scene->addChild(moving);
        harness.step();
        harness.step();
        EXPECT_TRUE(renderer.lastFrameRedrawn().empty());
        moving->setPosition(360, 560);
        view.handOver(c.widened, c.age);
        harness.step();
        const testsupport::Screenshot kept = harness.screenshot();
        renderer.redrawWhole();
        const testsupport::Screenshot whole = harness.screenshot();
        EXPECT_EQ(differingBytes(kept, whole), 0u);
        director->setGameView(window);
    }
}

// Where the driver hands frames two or three buffers in turn, each frame draws again where any
// frame since its buffer's changed, and shows what a whole frame shows: over scenes of pictures
// of three kinds, a layer and a clip, changed at random from frame to frame. Most frames draw
// only in rectangles.
TEST_F(RenderTest, FramesOnBuffersInTurnDrawWhatChangedSinceTheirBufferAndShowWhatAWholeFrameShows)
{
    Director* director = Director::getInstance();
    GameView* window = director->getGameView();
    ASSERT_NE(window, nullptr);
    fixtures::writeSolid(root.file("red.webp"), 100, 100, {220, 30, 30, 255});
    fixtures::writeSolid(root.file("glass.webp"), 100, 100, {30, 30, 220, 160});
    constexpr int kFrames = 40;
    const char* const pictures[] = {"white.webp", "red.webp", "glass.webp"};
    for (const int count : {2, 3})
        for (const uint32_t seed : {1u, 2u, 3u})
        {
            SCOPED_TRACE(testing::Message() << count << " buffers, scene " << seed);
            std::mt19937 random(seed);
            const auto between = [&random](float low, float high)
            { return std::uniform_real_distribution<float>(low, high)(random); };
            RotatingBuffers buffers(*window, count);
            director->setGameView(&buffers);
            scene->removeAllChildren();
            scene->addChild(ColorLayer::create({70, 90, 60, 255}, 1080, between(400, 1600)), -2);
            std::vector<Sprite*> sprites;
            const auto add = [&](Node* parent)
            {
                Sprite* sprite = Sprite::create(pictures[random() % 3]);
                sprite->setPosition(between(0, 1080), between(0, 1920));
                sprite->setScale(between(0.1f, 1.2f));
                parent->addChild(sprite, static_cast<int>(random() % 5));
                sprites.push_back(sprite);
            };
            Sprite* mask = whiteSquare({between(200, 880), between(300, 1600)});
            ClippingNode* clip = ClippingNode::create(mask);
            scene->addChild(clip);
            for (int i = 0; i < 12; ++i)
                add(i % 4 == 0 ? static_cast<Node*>(clip) : static_cast<Node*>(scene));
            const std::function<void()> changes[] = {
                [&] { sprites[random() % sprites.size()]->setPosition(between(0, 1080), between(0, 1920)); },
                [&] { sprites[random() % sprites.size()]->setOpacity(static_cast<uint8_t>(random() % 256)); },
                [&] { sprites[random() % sprites.size()]->setRotation(between(0, 90)); },
                [&] {
                    sprites[random() % sprites.size()]->setColor({200, 120, static_cast<uint8_t>(random())});
                },
                [&]
                {
                    if (sprites.size() < 4)
                        return;
                    const size_t gone = random() % sprites.size();
                    sprites[gone]->removeFromParent();
                    sprites.erase(sprites.begin() + static_cast<long>(gone));
                },
                [&] { add(random() % 3 == 0 ? static_cast<Node*>(clip) : static_cast<Node*>(scene)); },
                [&] { mask->setPosition(mask->getPosition() + Vec2(between(-40, 40), between(-40, 40))); },
            };
            int inRectangles = 0;
            for (int frame = 0; frame < kFrames; ++frame)
            {
                SCOPED_TRACE(testing::Message() << "frame " << frame);
                // Some frames change nothing, so that what changed lies further back than one frame.
                for (int change = static_cast<int>(random() % 4); change-- > 1;)
                    changes[random() % std::size(changes)]();
                harness.step();
                const testsupport::Screenshot kept = buffers.lastFrame();
                ASSERT_EQ(differingBytes(kept, buffers.wholeFrame()), 0u);
                inRectangles += !drewWholeView();
            }
            EXPECT_GT(inRectangles, kFrames / 2) << "frames on buffers of a known age are drawn whole";
            director->setGameView(window);
        }
}

// A kept frame costs no more than a whole one where many pictures change a little in a few places
// (as breathing buttons do with their badges and numbers), or a few move over long batches: the
// first is drawn in rectangles about each place, not whole; the second sends only the pieces of
// the batches near what moved. Each shows what a whole frame shows.
TEST_F(RenderTest, AKeptFrameUnderManySpreadChangesDrawsLittleAndShowsWhatAWholeFrameShows)
{
    Renderer& renderer = Director::getInstance()->getRenderer();
    fixtures::writeSolid(root.file("glass.webp"), 16, 16, {30, 30, 220, 160});
    const struct
    {
        const char* change;
        int columns, rows;
        // Pictures on each place of the grid, a little apart, and their side in units.
        int layers;
        float side;
        // Every how many-th picture changes.
        int stride;
        std::function<void(Sprite&)> make;
    } cases[] = {
        {"eighty-one pictures in nine places each grow a little", 3, 3, 9, 16, 1,
         [](Sprite& s) { s.setScale(s.getScale() * 1.05f); }},
        {"sixteen pictures move over batches of five thousand", 50, 100, 1, 10, 5000 / 16,
         [](Sprite& s) { s.setPosition(s.getPosition() + Vec2(7, 5)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        scene->removeAllChildren();
        scene->addChild(ColorLayer::create({90, 90, 90, 255}), -1);
        std::vector<Sprite*> pictures;
        // The places reach from edge to edge of the screen, a margin in.
        constexpr float kMargin = 60;
        const Vec2 step((1080 - 2 * kMargin) / static_cast<float>(c.columns - 1),
                        (1920 - 2 * kMargin) / static_cast<float>(c.rows - 1));
        for (int row = 0; row < c.rows; ++row)
            for (int column = 0; column < c.columns; ++column)
                for (int layer = 0; layer < c.layers; ++layer)
                {
                    Sprite* picture = Sprite::create("glass.webp");
                    picture->setScale(c.side / 16);
                    picture->setPosition(kMargin + static_cast<float>(column) * step.x +
                                             layer * c.side * 0.5f,
                                         kMargin + static_cast<float>(row) * step.y + layer * c.side * 0.5f);
                    scene->addChild(picture);
                    pictures.push_back(picture);
                }
        renderer.redrawWhole();
        harness.step();
        const size_t wholeVertices = renderer.lastFrameVertices();
        harness.step();
        for (size_t i = static_cast<size_t>(c.stride) / 2; i < pictures.size();
             i += static_cast<size_t>(c.stride))
            c.make(*pictures[i]);
        harness.step();
        EXPECT_FALSE(renderer.lastFrameRedrawn().empty());
        EXPECT_FALSE(drewWholeView());
        // Each pass sends again the few draws under it, not every batch whole.
        EXPECT_LE(renderer.lastFrameVertices(), 2 * wholeVertices);
        const testsupport::Screenshot kept = harness.screenshot();
        renderer.redrawWhole();
        const testsupport::Screenshot whole = harness.screenshot();
        EXPECT_EQ(differingBytes(kept, whole), 0u);
    }
}

// A panel opaque but for its rounded corners, a soft edge and a see-through band along its top hides
// what changes behind its opaque part, at any size it is drawn: a square that moves within that
// part draws nothing again, and one that moves under the band and past the edge, where it shows
// through, is drawn where it shows, each kept frame what a whole frame shows.
TEST_F(RenderTest, APanelOpaqueWithinHidesWhatChangesBehindIt)
{
    Renderer& renderer = Director::getInstance()->getRenderer();
    constexpr int kSide = 300, kCorner = 40, kEdge = 6, kBand = 75;
    fixtures::writePicture(root.file("panel.webp"), kSide, kSide,
                           [](int x, int y)
                           {
                               const int dx = std::max({kCorner - x, x - (kSide - 1 - kCorner), 0});
                               const int dy = std::max({kCorner - y, y - (kSide - 1 - kCorner), 0});
                               const int fromEdge = std::min({x, y, kSide - 1 - x, kSide - 1 - y});
                               const bool outsideCorner = dx * dx + dy * dy > kCorner * kCorner;
                               const int edge = std::min(255, 40 + 215 * fromEdge / kEdge);
                               const auto alpha = static_cast<uint8_t>(
                                   outsideCorner ? 0 : std::min(edge, y < kBand ? 120 : 255));
                               return Color4B{230, 200, 150, alpha};
                           });
    fixtures::writeSolid(root.file("red.webp"), 40, 40, {220, 30, 30, 255});
    for (const float scale : {0.37f, 1.0f, 1.6f})
    {
        SCOPED_TRACE(scale);
        scene->removeAllChildren();
        scene->addChild(ColorLayer::create({40, 60, 80, 255}));
        Sprite* behind = Sprite::create("red.webp");
        behind->setPosition(kCentre);
        scene->addChild(behind);
        Sprite* panel = Sprite::create("panel.webp");
        panel->setScale(scale);
        panel->setPosition(kCentre);
        scene->addChild(panel);
        renderer.redrawWhole();
        harness.step();
        harness.step();
        behind->setPosition(kCentre + Vec2(3, 2));
        harness.step();
        if (scale >= 1)
        {
            EXPECT_TRUE(renderer.lastFrameRedrawn().empty()) << "a move within the opaque part";
        }
        const float half = kSide * scale / 2;
        for (float x = half - 30; x < half + 30; x += 1.5f)
        {
            behind->setPosition(kCentre + Vec2(x, x * 0.7f));
            harness.step();
            const testsupport::Screenshot kept = harness.screenshot();
            renderer.redrawWhole();
            const testsupport::Screenshot whole = harness.screenshot();
            ASSERT_EQ(differingBytes(kept, whole), 0u) << "at " << x;
        }
    }
}

// A picture drawn upright at about the size of one of its mipmap levels samples that level alone;
// sized halfway between or turned it picks a level for each pixel; each way it shows its colours.
TEST_F(RenderTest, PicturesAtTheSizeOfAMipmapLevelSampleThatLevel)
{
    constexpr Color4B kTeal{0, 150, 150, 255};
    fixtures::writeSolid(root.file("teal.webp"), 256, 256, kTeal);
    Sprite* sprite = Sprite::create("teal.webp");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(kCentre);
    scene->addChild(sprite);
    const Texture* texture = sprite->getTexture();
    harness.step();
    const int atOwnSize = texture->sampledLevel();
    ASSERT_GE(atOwnSize, 0);
    const struct
    {
        float scale, rotation;
        int level;
    } cases[] = {
        {0.5f, 0, atOwnSize + 1},
        {0.48f, 0, atOwnSize + 1},
        {0.25f, 0, atOwnSize + 2},
        {0.7f, 0, -1},
        {1, 30, -1},
        {1, 0, atOwnSize},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " turned " << c.rotation);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        harness.step();
        EXPECT_EQ(texture->sampledLevel(), c.level);
        expectPixel(kCentre, kTeal);
    }
}

// A picture at exactly the size of the level that it samples, its texels' centres on the pixels'
// centres, samples the nearest texel, which there is what filtering gives: every pixel shows the
// whole colour of the texel that lies on it, not of a neighbour. Moved by part of a pixel, grown or
// turned, it filters again.
TEST_F(RenderTest, APictureLaidTexelOnPixelSamplesTheNearestTexel)
{
    // Blocks of one colour, so that a texel of each of the first levels is one block's colour.
    constexpr int kSide = 256, kBlock = 8;
    const auto block = [](int x, int y)
    {
        return Color4B{static_cast<uint8_t>(x / kBlock * 8), static_cast<uint8_t>(y / kBlock * 8),
                       static_cast<uint8_t>(250 - x / kBlock * 4), 255};
    };
    fixtures::writePicture(root.file("blocks.webp"), kSide, kSide, block);
    Sprite* sprite = Sprite::create("blocks.webp");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    const Texture* texture = sprite->getTexture();
    Director* director = Director::getInstance();
    const float unitsPerPixel = 1 / director->getViewScale();
    // Whether every pixel that the picture covers shows one block's colour whole; own: the colour
    // of the block under the pixel's centre.
    const auto showsWholeTexels = [&](bool own)
    {
        const testsupport::Screenshot shot = harness.screenshot();
        const Rect drawn = sprite->getBoundingBox();
        const Vec2 origin = director->getVisibleOrigin();
        const float scale = director->getViewScale();
        const float left = (drawn.minX() - origin.x) * scale;
        const float top = static_cast<float>(shot.height) - (drawn.maxY() - origin.y) * scale;
        const float texelsPerPixel = kSide / (drawn.size.width * scale);
        const int x0 = static_cast<int>(std::ceil(left)) + 1;
        const int x1 = static_cast<int>((drawn.maxX() - origin.x) * scale) - 1;
        const int y0 = static_cast<int>(top) + 1;
        const int y1 = shot.height - static_cast<int>(std::ceil((drawn.minY() - origin.y) * scale)) - 1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const Color4B seen = shot.at(x, y);
                // Each block's colour says which block it is.
                if (seen != block(seen.r, seen.g) || seen.r % 8 != 0 || seen.g % 8 != 0)
                    return false;
                const auto under = [texelsPerPixel](int pixel, float edge)
                { return static_cast<int>((static_cast<float>(pixel) + 0.5f - edge) * texelsPerPixel); };
                if (own && seen != block(under(x, left), under(y, top)))
                    return false;
            }
        return x1 > x0 && y1 > y0;
    };

    sprite->setPosition(kCentre);
    harness.step();
    ASSERT_GE(texture->sampledLevel(), 0);
    EXPECT_TRUE(texture->samplesNearest());
    EXPECT_TRUE(showsWholeTexels(true));
    const struct
    {
        const char* change;
        Vec2 moved;
        float scale, rotation;
    } filtered[] = {
        {"moved a quarter pixel", {unitsPerPixel / 4, 0}, 1, 0},
        {"moved a third of a pixel up", {0, unitsPerPixel / 3}, 1, 0},
        {"grown a little", {}, 1.05f, 0},
        {"turned a quarter", {}, 1, 90},
    };
    for (const auto& c : filtered)
    {
        SCOPED_TRACE(c.change);
        sprite->setPosition(kCentre + c.moved);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        harness.step();
        EXPECT_FALSE(texture->samplesNearest());
    }
    sprite->setPosition(kCentre + Vec2(unitsPerPixel / 2, 0));
    sprite->setScale(1);
    sprite->setRotation(0);
    EXPECT_FALSE(showsWholeTexels(false)) << "half a pixel off, filtering mixes neighbouring texels";
}

// A picture drawn untinted leaves the tint out of its program; it shows exactly what the program
// that multiplies by the tint shows, over a picture whose every pixel differs in colour and
// opacity, at its own size and scaled; tinted or faded, it is drawn with its tint.
TEST_F(RenderTest, AnUntintedPictureShowsExactlyWhatTheTintingProgramShows)
{
    constexpr int kSide = 200;
    fixtures::writePicture(root.file("ramp.webp"), kSide, kSide,
                           [](int x, int y)
                           {
                               return Color4B{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                              static_cast<uint8_t>((x + y) / 2),
                                              static_cast<uint8_t>(40 + y)};
                           });
    scene->addChild(ColorLayer::create({90, 120, 60, 255}), -1);
    Sprite* own = Sprite::create("ramp.webp");
    ASSERT_NE(own, nullptr);
    own->setPosition(kCentre);
    Sprite* scaled = Sprite::create("ramp.webp");
    scaled->setPosition(kCentre + Vec2(0, 500));
    scaled->setScale(1.37f);
    scene->addChild(own);
    scene->addChild(scaled);
    const auto wholeFrame = [&]
    {
        Director::getInstance()->getRenderer().redrawWhole();
        return harness.screenshot().rgba;
    };
    const std::vector<uint8_t> untinted = wholeFrame();
    const Ref<ShaderProgram> tinting = ShaderProgram::createFromSource(
        ShaderProgram::standardVertexSource(), ShaderProgram::standardFragmentSource(), "tinting");
    ASSERT_NE(tinting, nullptr);
    own->setShaderProgram(tinting.get());
    scaled->setShaderProgram(tinting.get());
    const std::vector<uint8_t> throughTheTint = wholeFrame();
    ASSERT_EQ(untinted.size(), throughTheTint.size());
    EXPECT_TRUE(untinted == throughTheTint) << "an untinted picture shows other pixels without the tint";

    own->setShaderProgram(ShaderProgram::standard());
    scaled->setShaderProgram(ShaderProgram::standard());
    const Color4B plain = harness.pixelAt(kCentre), plainScaled = harness.pixelAt(kCentre + Vec2(0, 500));
    own->setColor({255, 0, 0});
    scaled->setOpacity(128);
    const Color4B red = harness.pixelAt(kCentre), faded = harness.pixelAt(kCentre + Vec2(0, 500));
    EXPECT_EQ(red.r, plain.r);
    EXPECT_LT(red.g, plain.g) << "a picture tinted red is drawn untinted";
    EXPECT_NE(faded, plainScaled) << "a faded picture is drawn unfaded";
}

// The smaller levels mean the pixels they cover weighed by their cover: a picture of opaque red
// stripes between half-clear blue ones shows, at half and a quarter of its size over white, the
// colour of the two mixed, not one where the blue counts as much as the red.
TEST_F(RenderTest, MipmapLevelsMeanThePixelsTheyCoverWeighedByTheirCover)
{
    constexpr Color4B kRed{255, 0, 0, 255};
    constexpr Color4B kClearBlue{0, 0, 255, 128};
    // Premultiplied, the mean is (128, 0, 64) at three quarters' cover, over white.
    constexpr Color4B kMixed{191, 63, 127, 255};
    fixtures::writePicture(root.file("columns.webp"), 256, 128,
                           [&](int x, int) { return x % 2 == 0 ? kRed : kClearBlue; });
    fixtures::writePicture(root.file("rows.webp"), 128, 256,
                           [&](int, int y) { return y % 2 == 0 ? kRed : kClearBlue; });
    Sprite* under = whiteSquare(kCentre);
    under->setScale(2);
    scene->addChild(under);
    for (const char* picture : {"columns.webp", "rows.webp"})
        for (const float scale : {0.5f, 0.25f})
        {
            SCOPED_TRACE(testing::Message() << picture << " at " << scale);
            Sprite* sprite = Sprite::create(picture);
            ASSERT_NE(sprite, nullptr);
            sprite->setPosition(kCentre);
            sprite->setScale(scale);
            scene->addChild(sprite);
            harness.step();
            EXPECT_GT(sprite->getTexture()->sampledLevel(), 0);
            expectPixel(kCentre, kMixed);
            sprite->removeFromParent();
        }
}

// A picture of odd width or height, black but for a white last column or row, keeps its light in
// the smaller levels, and in the memory counted for it: drawn at half or a quarter of its size, the
// column shows as bright as the share of a smaller texel that it covers.
TEST_F(RenderTest, OddSizedPicturesKeepTheirLastColumnAndRowInSmallerLevels)
{
    const struct
    {
        int wide, high;
        int shrink; // 2 or 4: drawn at a half or a quarter of its size, sampling level 1 or 2
    } cases[] = {
        {5, 64, 2}, {7, 64, 2}, {5, 64, 4}, {7, 64, 4}, {64, 5, 2}, {64, 7, 2}, {64, 7, 4},
    };
    scene->addChild(ColorLayer::create({0, 0, 0, 255}), -1);
    Director* director = Director::getInstance();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.wide << "x" << c.high << " at 1/" << c.shrink);
        const bool column = c.wide % 2 == 1;
        const std::string name =
            std::to_string(c.wide) + "x" + std::to_string(c.high) + "-" + std::to_string(c.shrink) + ".webp";
        fixtures::writePicture(root.file(name), c.wide, c.high,
                               [&](int x, int y)
                               {
                                   const bool last = column ? x == c.wide - 1 : y == c.high - 1;
                                   return last ? kWhite : Color4B{0, 0, 0, 255};
                               });
        const size_t memory = textureMemoryBytes();
        Sprite* sprite = Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        const Texture* texture = sprite->getTexture();
        size_t levelBytes = 0;
        for (int level = 0; level <= texture->getMipmapLevels(); ++level)
            levelBytes += size_t{4} * static_cast<size_t>(std::max(c.wide >> level, 1)) *
                          static_cast<size_t>(std::max(c.high >> level, 1));
        EXPECT_EQ(textureMemoryBytes() - memory, levelBytes);
        // Texels per pixel at scale 1, so that it can be drawn at exactly 1/shrink of its texels.
        const float texelsPerPixel =
            static_cast<float>(c.wide) / (sprite->getContentSize().width * director->getViewScale());
        sprite->setScale(texelsPerPixel / static_cast<float>(c.shrink));
        sprite->setPosition(kCentre);
        scene->addChild(sprite);
        harness.step();
        const int level = c.shrink == 2 ? 1 : 2;
        EXPECT_EQ(texture->sampledLevel(), level);
        // The last smaller texel covers all of the white column and the share of the others that
        // makes up its width: odd/(odd >> level) texels.
        const int odd = column ? c.wide : c.high;
        const int share = 255 * std::max(odd >> level, 1) / odd;
        const testsupport::Screenshot shot = harness.screenshot();
        int brightest = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                brightest = std::max<int>(brightest, shot.at(x, y).r);
        EXPECT_GE(brightest, share / 2) << "the white " << (column ? "column" : "row") << " left no trace";
        EXPECT_LE(brightest, share + 2);
        sprite->removeFromParent();
    }
}

// A program given a single number for its colour uniform makes GL refuse the uniform as it draws:
// a debug build logs the error with the step that drew, a release build asks GL nothing.
TEST_F(RenderTest, AGlErrorIsLoggedWithTheStepThatLeftItInDebugBuilds)
{
#ifdef NDEBUG
    constexpr bool kChecksGl = false;
#else
    constexpr bool kChecksGl = true;
#endif
    Ref<ShaderProgram> tinted(ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(),
                                                              "precision mediump float;\n"
                                                              "uniform vec4 u_tint;\n"
                                                              "void main() { gl_FragColor = u_tint; }\n",
                                                              "tint"));
    ASSERT_NE(tinted, nullptr);
    Sprite* sprite = whiteSquare(kCentre);
    sprite->setShaderProgram(tinted.get());
    scene->addChild(sprite);
    tinted->setUniform("u_tint", 0.0f, 0.5f, 0.0f, 1.0f);
    harness.step();
    EXPECT_FALSE(harness.logContains("error: GL_"));
    tinted->setUniform("u_tint", 0.5f);
    harness.step();
    EXPECT_EQ(harness.logContains("error: GL_INVALID_OPERATION (0x0502) after Renderer::draw"), kChecksGl);
    harness.clearLog();
}

TEST_F(RenderTest, DamagedFilesLogTheirNameAndGiveNull)
{
    testsupport::writeFile(root.file("broken.webp"), "RIFF0000WEBPnot really");
    testsupport::writeFile(root.file("broken.plist"), "<plist><dict><key>frames</key><dict>");
    testsupport::writeFile(root.file("broken.fnt"), "info face=\"x\"\nchar id=65 x=0\n");
    fixtures::writeSolid(root.file("tiny.webp"), 8, 8, kWhite);
    testsupport::writeFile(root.file("outside.fnt"),
                           "common lineHeight=10 base=8\npage id=0 file=\"tiny.webp\"\n"
                           "char id=65 x=0 y=0 width=50 height=50 xoffset=0 yoffset=0 xadvance=5\n");
    EXPECT_EQ(Sprite::create("broken.webp"), nullptr);
    EXPECT_TRUE(harness.logContains("broken.webp"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSheet("broken.plist"));
    EXPECT_TRUE(harness.logContains("broken.plist"));
    EXPECT_EQ(Label::createWithBitmapFont("broken.fnt", "A"), nullptr);
    EXPECT_TRUE(harness.logContains("broken.fnt"));
    EXPECT_EQ(Label::createWithBitmapFont("outside.fnt", "A"), nullptr);
    EXPECT_TRUE(harness.logContains("outside.fnt"));
    testsupport::writeFile(root.file("broken.ttf"), "not a font, only bytes");
    EXPECT_EQ(Label::createWithTrueType("A", "broken.ttf", 40), nullptr);
    EXPECT_TRUE(harness.logContains("broken.ttf"));
    EXPECT_EQ(Sprite::createFromFrame("nothing.png"), nullptr);
    EXPECT_TRUE(harness.logContains("nothing.png"));
}

// A thread with no GL context current builds no shader: the error is logged and frames draw nothing.
TEST_F(RenderTest, WithoutAProgramThatBuildsAFrameDrawsNothingAndDoesNotCrash)
{
    std::thread(
        []
        {
            Renderer renderer;
            EXPECT_EQ(renderer.standardProgram(), nullptr);
            Vertex corners[4] = {{0, 0, 0, 0, 255, 255, 255, 255},
                                 {100, 0, 1, 0, 255, 255, 255, 255},
                                 {0, 100, 0, 1, 255, 255, 255, 255},
                                 {100, 100, 1, 1, 255, 255, 255, 255}};
            for (int frame = 0; frame < 2; ++frame)
            {
                renderer.beginFrame(Rect(0, 0, 1080, 1920), Rect(0, 0, 540, 960));
                renderer.drawQuad(nullptr, BlendMode(), nullptr, corners);
                renderer.beginClip(0.5f, false);
                renderer.drawQuad(nullptr, BlendMode(), nullptr, corners);
                renderer.beginClippedContent();
                renderer.drawQuad(nullptr, BlendMode(), nullptr, corners);
                renderer.endClip();
                renderer.endFrame();
            }
            EXPECT_EQ(renderer.lastFrameDrawCalls(), 0);
        })
        .join();
    EXPECT_TRUE(harness.logContains("shader standard does not compile"));
}

TEST_F(RenderTest, PicturesAndLabelsPastTheLargestTextureAreRefusedWithAnError)
{
    Image wide;
    wide.width = Texture::getMaxSize() + 1;
    wide.height = 1;
    wide.pixels.assign(static_cast<size_t>(wide.width) * 4, 255);
    EXPECT_EQ(Texture::create(wide, "wide.webp"), nullptr);
    EXPECT_TRUE(harness.logContains("wide.webp"));

    const char* systemFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
    if (!std::filesystem::exists(systemFont))
        GTEST_SKIP() << "no TrueType font installed";
    std::filesystem::copy_file(systemFont, root.file("ui.ttf"));
    const std::string text(static_cast<size_t>(Texture::getMaxSize() / 20), 'W');
    Label* label = Label::createWithTrueType(text, "ui.ttf", 60);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, static_cast<float>(Texture::getMaxSize()) / 2);
    EXPECT_TRUE(harness.logContains("too large to draw"));
    scene->addChild(label);
    harness.screenshot();
}

TEST_F(RenderTest, AsyncLoadsCompleteOnTheMainThreadAlsoOnFailure)
{
    testsupport::writeFile(root.file("junk.webp"), "junk");
    std::vector<std::string> completions;
    TextureCache::getInstance()->addImageAsync("white.webp", [&](Texture* t)
                                               { completions.push_back(t ? "white" : "white failed"); });
    TextureCache::getInstance()->addImageAsync("junk.webp", [&](Texture* t)
                                               { completions.push_back(t ? "junk" : "junk failed"); });
    TextureCache::getInstance()->addImageAsync("missing.webp", [&](Texture* t)
                                               { completions.push_back(t ? "missing" : "missing failed"); });
    EXPECT_TRUE(completions.empty());
    TextureCache::getInstance()->waitForWorkers();
    EXPECT_TRUE(completions.empty());
    harness.step();
    EXPECT_EQ(completions, (std::vector<std::string>{"white", "junk failed", "missing failed"}));
    EXPECT_NE(TextureCache::getInstance()->getTexture("white.webp"), nullptr);
}

// A loading screen waits for decodes that take real time; a wait in game time must not run out
// while they are in flight, however fast the frames go and however busy the machine is.
TEST_F(RenderTest, GameTimeWaitsLetTheDecodesInFlightFinish)
{
    fixtures::writePicture(root.file("large.webp"), 512, 512,
                           [](int x, int y) {
                               return Color4B{uint8_t(x * 7 ^ y), uint8_t(x + y * 3), uint8_t(x * y), 255};
                           });
    // Shared: when the wait fails, the completion still arrives as the harness closes.
    auto loaded = std::make_shared<bool>(false);
    TextureCache::getInstance()->addImageAsync("large.webp",
                                               [loaded](Texture* t) { *loaded = t != nullptr; });
    EXPECT_TRUE(harness.runUntil([loaded] { return *loaded; }, 1.0f / 60)) << "one frame of game time";
}

TEST_F(RenderTest, APictureReachedByShortNameAndByFullPathIsLoadedOnce)
{
    auto* cache = TextureCache::getInstance();
    const int64_t before = Texture::live();
    Texture* byName = cache->addImage("white.webp");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(cache->addImage(root.file("white.webp")), byName);
    Texture* async = nullptr;
    cache->addImageAsync(root.file("white.webp"), [&](Texture* t) { async = t; });
    cache->waitForWorkers();
    harness.step();
    EXPECT_EQ(async, byName);
    EXPECT_EQ(cache->getTexture(root.file("white.webp")), byName);
    EXPECT_EQ(Texture::live(), before + 1);
    cache->removeTexture(root.file("white.webp"));
    EXPECT_EQ(cache->getTexture("white.webp"), nullptr);
}

TEST_F(RenderTest, FrameAnimationShowsEveryFrameInTurnAndShadersArePerSprite)
{
    fixtures::writePicture(root.file("boom.webp"), 96, 32,
                           [](int x, int) {
                               return x < 32   ? Color4B{255, 0, 0, 255}
                                      : x < 64 ? Color4B{0, 255, 0, 255}
                                               : Color4B{0, 0, 255, 255};
                           });
    fixtures::writeSheet(
        root.file("boom.plist"), "boom.webp", 96, 32,
        {{"boom_1.png", 0, 0, 32, 32}, {"boom_2.png", 32, 0, 32, 32}, {"boom_3.png", 64, 0, 32, 32}});
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSheet("boom.plist"));
    Animation* animation = Animation::createFromPattern("boom_%d.png", 1, 0.1f);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getFrames().size(), 3u);
    Sprite* sprite = Sprite::createFromFrame("boom_1.png");
    sprite->setScale(8);
    sprite->setPosition(kCentre);
    scene->addChild(sprite);
    sprite->runAction(Animate::create(animation));
    const Color4B seen[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (const Color4B& colour : seen)
    {
        harness.step(3);
        expectPixel(kCentre, colour);
        harness.step(3);
    }

    ShaderProgram* red =
        ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(),
                                        "precision mediump float;\n"
                                        "uniform float u_level;\n"
                                        "void main() { gl_FragColor = vec4(u_level, 0.0, 0.0, 1.0); }\n");
    ASSERT_NE(red, nullptr);
    red->setUniform("u_level", 0.5f);
    Sprite* plain = Sprite::createFromFrame("boom_2.png");
    plain->setScale(8);
    plain->setPosition(kCentre + Vec2(0, 400));
    scene->addChild(plain);
    sprite->setShaderProgram(red);
    harness.step();
    expectPixel(kCentre, {128, 0, 0, 255});
    expectPixel(kCentre + Vec2(0, 400), {0, 255, 0, 255});
    EXPECT_EQ(ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(),
                                              "void main() { nonsense }", "broken.fsh"),
              nullptr);
    EXPECT_TRUE(harness.logContains("broken.fsh"));
}
