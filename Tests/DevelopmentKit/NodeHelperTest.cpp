// Node helpers, entry actions and screen helpers: the arc move, the breathing sprite, the touch
// swallowing layer, the bounce curve, the endless breathing action and the text splitting.
#include "DevelopmentKit/Sprite-Layer/GameEffects.h"
#include "DevelopmentKit/Sprite-Layer/NodeHelpers.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/scene/Director.h"
#include "ToolkitFixture.h"

#include <gtest/gtest.h>

#include <set>

using engine::Vec2;

namespace
{

class NodeHelperTest : public toolkit::ToolkitFixture, public ::testing::Test
{
protected:
    // Base classes are built before this body runs, so the fixture's helpers are ready here. Of
    // the numbered frames only 1 to 3 exist; the tests of missing frames depend on line_4.png
    // staying absent.
    NodeHelperTest()
    {
        writeRowSheet("fx", {"line_1.png", "line_2.png", "line_3.png"}, 10, 10);
        engine::SpriteFrameCache::getInstance()->addSheet("fx.plist");
    }
};

} // namespace

TEST_F(NodeHelperTest, AnArcMoveTurnsItsNodeWithTheArc)
{
    engine::Node* node = engine::Node::create();
    node->setPosition(600, 960);
    scene->addChild(node);
    // The radius is the node's own distance from the centre, 600 - 540 = 60, so a quarter turn
    // ends at 960 - 60 = 900.
    node->runAction(CircleMoveTo::create(0.5f, Vec2(540, 960), 90));
    // Runs a little past the action's 0.5 seconds, so the checks see its final state and not its
    // last frame but one.
    harness.runFor(0.6f);
    // Clockwise on screen: from the right of the centre to below it.
    EXPECT_NEAR(node->getPositionX(), 540, 0.01);
    EXPECT_NEAR(node->getPositionY(), 900, 0.01);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    // The remaining 270 degrees close the circle. Rotation adds up from 90 to 360 and is not
    // wrapped back to 0.
    node->runAction(CircleMoveTo::create(0.5f, Vec2(540, 960), 270));
    harness.runFor(0.6f);
    EXPECT_NEAR(node->getPositionX(), 600, 0.01);
    EXPECT_NEAR(node->getPositionY(), 960, 0.01);
    EXPECT_FLOAT_EQ(node->getRotation(), 360);
    // This action cannot be copied: clone() gives null, which a caller has to expect.
    EXPECT_EQ(CircleMoveTo::create(1, Vec2(), 10)->clone(), nullptr);
}

TEST_F(NodeHelperTest, AnElasticSpriteBreathesAboveItsBaseScale)
{
    ElasticSprite* sprite = ElasticSprite::createWithSpriteFrameName("line_1.png");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    harness.step();
    // The height swells twice as far as the width: 3 percent against 1.5 percent.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.015f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.03f);
    // A scale set from outside becomes the new base, and the breathing multiplies it: the width
    // stays between 2 and 2 * 1.015 = 2.03.
    sprite->setScale(2);
    harness.runFor(2);
    EXPECT_GE(sprite->getScaleX(), 2.0f);
    EXPECT_LE(sprite->getScaleX(), 2.03f);
    // Switching the bounce off leaves the sprite at the scale it had reached and does not return
    // it to the base; only the phase goes back to 0.
    sprite->setBounceEnable(false);
    const float frozen = sprite->getScaleY();
    harness.step(5);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), frozen);
    EXPECT_FLOAT_EQ(sprite->getPhase(), 0);
    EXPECT_EQ(ElasticSprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

TEST_F(NodeHelperTest, ASwallowLayerLetsThroughOnlyTouchesInsideItsRectangle)
{
    int below = 0;
    engine::TouchListener* listener = engine::TouchListener::create();
    // Counts the touch and then returns false, so the listener sees each touch that reaches it
    // without claiming it.
    listener->onBegan = [&below](engine::Touch*) { return ++below, false; };
    engine::Director::getInstance()->getEventDispatcher().addListener(listener, 50);
    // With no size the rectangle is the single point at the origin, so the tap at 300, 300 is
    // outside and gets swallowed.
    SwallowTouchLayer* zero = SwallowTouchLayer::create(engine::Size(0, 0));
    scene->addChild(zero);
    harness.tap({300, 300});
    EXPECT_EQ(below, 0);
    harness.tap({0, 0}); // exactly on its origin counts as inside
    EXPECT_EQ(below, 1);
    zero->setContentSize(engine::Size(1080, 1920));
    // The far corner belongs to the rectangle too. This tap and the next one raise the count from
    // 1 to 3.
    harness.tap({1080, 1920});
    harness.tap({500, 500});
    EXPECT_EQ(below, 3);
}

TEST(GameEffects, TheBounceCurveAndTheBreathingAction)
{
    // The curve rises, dips and rises again: 0.97090 at 0.5, 0.9584 at 0.6768, 0.97833 at 0.9. It
    // ends at 1.000183 instead of 1, and the tolerance of 1e-5 is narrow enough to hold that small
    // excess.
    const struct
    {
        float t;
        float value;
    } cases[] = {{0, 0},           {0.25f, 0.5f}, {0.5f, 0.97090f}, {0.6768f, 0.9584f},
                 {0.9f, 0.97833f}, {1, 1.000183f}};
    for (const auto& c : cases)
        EXPECT_NEAR(bounceNewTime(c.t), c.value, 1e-5) << c.t;
    // The float nearest 0.3542 lies just above the double constant: the second branch.
    EXPECT_NEAR(bounceNewTime(0.3542f), 1.0000283f, 1e-6);
}

TEST_F(NodeHelperTest, EntryActionsEndWhereTheySay)
{
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    // The actions run one after another on the same node, so each starts from what the last one
    // left. Every run lasts 0.2 seconds longer than the duration passed to create().
    node->runAction(GameEffectSpinIn::create(0.5f, 1.2f));
    harness.runFor(0.7f);
    EXPECT_NEAR(node->getRotation(), 0, 1e-3);
    EXPECT_NEAR(node->getScaleX(), 1.2f, 1e-3);
    // Here the 1.3 is not the final scale: the node ends at exactly 1, whereas the spin above ends
    // at the scale it was given.
    node->runAction(GameEffectExtendIn::create(0.4f, 1.3f));
    harness.runFor(0.6f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1);
    node->runAction(GameEffectDownIn::create(0.3f, Vec2(100, 200)));
    harness.runFor(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 200));

    engine::Node* breathing = engine::Node::create();
    scene->addChild(breathing);
    breathing->runAction(GameEffectQElastic::create(2));
    harness.step(); // its first step
    // The first step already separates the axes: the width is still at 1 while the height has
    // grown by a hundredth.
    EXPECT_NEAR(breathing->getScaleX(), 1.0f, 1e-6);
    EXPECT_NEAR(breathing->getScaleY(), 1.01f, 1e-6);
}

// The first crossing's height is a whole-unit offset drawn from all 32 bits, so every offset of
// the range turns up, the low ones included.
TEST_F(NodeHelperTest, ADriftStartsAtHeightsSpreadOverItsWholeRange)
{
    std::set<int> heights;
    // With 200 even draws from 256 heights about 139 different ones are expected, so more than 100
    // leaves room for chance. That no draw falls below 16 has a probability of (240/256)^200,
    // about 3 in a million.
    for (int i = 0; i < 200; ++i)
    {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        node->runAction(GameEffectRandomMove::create(0, 1000, 256, 0, 3, 1));
        // The start height is read after one step, once the action has placed the node.
        harness.step();
        heights.insert(static_cast<int>(node->getPositionY()));
        node->removeFromParent();
    }
    EXPECT_GT(heights.size(), 100u);
    EXPECT_LT(*heights.begin(), 16);
    EXPECT_GE(*heights.begin(), 0);
    EXPECT_LT(*heights.rbegin(), 256);
}

TEST_F(NodeHelperTest, FrameAnimationsRunEitherWayAndSkipMissingFrames)
{
    engine::Animate* up = VisibleRect::createAnimate("line_%d.png", 1, 4, 0.025f);
    EXPECT_EQ(up->getAnimation()->getFrames().size(), 3u); // line_4.png is missing
    EXPECT_FLOAT_EQ(up->getAnimation()->getSecondsPerFrame(), 0.025f);
    // A first number above the last counts downwards, and a frame time of 0 selects the default of
    // a twelfth of a second.
    engine::Animate* down = VisibleRect::createAnimate("line_%d.png", 3, 1, 0);
    // Has to stop the test on failure, as the next check reads element 0.
    ASSERT_EQ(down->getAnimation()->getFrames().size(), 3u);
    EXPECT_EQ(down->getAnimation()->getFrames()[0].get(),
              engine::SpriteFrameCache::getInstance()->getFrame("line_3.png"));
    EXPECT_FLOAT_EQ(down->getAnimation()->getSecondsPerFrame(), 1.0f / 12.0f);
    const engine::Vec2 centre = VisibleRect::center();
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    EXPECT_FLOAT_EQ(centre.x, visible.midX());
    // The y axis points up, so the bottom edge is minY.
    EXPECT_EQ(VisibleRect::rightBottom(), Vec2(visible.maxX(), visible.minY()));
}

TEST(VisibleRect, SplittingTextsAtSeparators)
{
    // The 9 is there to be overwritten: each call replaces the vector's contents and does not
    // append. Empty pieces between, before or after separators are dropped.
    std::vector<int> ints{9};
    VisibleRect::stringToIntVector(",12,,34,", ints, ",");
    EXPECT_EQ(ints, (std::vector<int>{12, 34}));
    // Every character of the last argument is a separator by itself, not the string as a whole.
    VisibleRect::stringToIntVector("1;2,3", ints, ";,");
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 3}));
    // A piece is read up to its first non-digit: "a1" has no leading number and gives 0, "7px"
    // gives 7.
    VisibleRect::stringToIntVector("a1,7px", ints, ",");
    EXPECT_EQ(ints, (std::vector<int>{0, 7}));
    VisibleRect::stringToIntVector("", ints, ",");
    EXPECT_TRUE(ints.empty());
    std::vector<std::string> words;
    // Spaces around a piece are kept; nothing is trimmed.
    VisibleRect::stringToStringVector(" a ; b", words, ";");
    EXPECT_EQ(words, (std::vector<std::string>{" a ", " b"}));
    std::vector<float> floats;
    VisibleRect::stringToFloatVector("0.1,2", floats, ",");
    EXPECT_EQ(floats, (std::vector<float>{0.1f, 2.0f}));
}
