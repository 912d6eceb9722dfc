// Node helpers shared by the screens and the piece sprite, on the real engine.
#include "UI/Game/PiecesSprite.h"
#include "ZollyMatchCommon.h"

#include "Engine/action/Actions.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/render/Image.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

using testsupport::EngineHarness;

namespace
{

engine::Scene* startScene(EngineHarness& harness)
{
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    return scene;
}

// A small picture registered under each frame name, so sprites can show them without the package.
void addFrames(std::initializer_list<const char*> names)
{
    engine::Image image;
    image.width = image.height = 4;
    // 4 x 4 pixels of four bytes each, 64 bytes in all, every one at 255.
    image.pixels.assign(4 * 4 * 4, 255);
    for (const char* name : names)
    {
        // Every name gets a texture and a frame of its own, so comparing frame pointers tells the
        // pictures apart.
        engine::Texture* texture = engine::Texture::create(image, name);
        engine::SpriteFrameCache::getInstance()->addFrame(name, engine::SpriteFrame::create(texture));
    }
}

// Hands back the cache's own frame object; the sprite tests compare it by pointer with the frame a
// sprite shows.
engine::SpriteFrame* frame(const char* name)
{
    return engine::SpriteFrameCache::getInstance()->getFrame(name);
}

// The node starts at (110, 110) on the screen. Under the new parent, at (50, 0) with scale 2, the
// same spot is local (30, 55), so the switch has to convert the position and cannot just carry it
// over.
TEST(ZollyMatchCommon, SwitchingParentsKeepsTheScreenPositionAndTheActions)
{
    EngineHarness harness;
    engine::Scene* scene = startScene(harness);
    engine::Node* from = engine::Node::create();
    engine::Node* to = engine::Node::create();
    from->setPosition(100, 100);
    to->setPosition(50, 0);
    to->setScale(2);
    scene->addChild(from);
    scene->addChild(to);
    engine::Node* node = engine::Node::create();
    node->setPosition(10, 10);
    from->addChild(node, 7);
    node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    // One frame runs first, so the move is already under way when the parent changes.
    harness.step();

    const engine::Vec2 before = node->convertToWorldSpace({0, 0});
    ZollyMatchCommon::switchNodeParent(node, to);
    EXPECT_EQ(node->getParent(), to);
    const engine::Vec2 after = node->convertToWorldSpace({0, 0});
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // About half of the 60-unit move takes place in this time, which is well over the 20 asked
    // for; a move lost or paused by the switch would leave the node where it was.
    harness.runFor(0.5f);
    EXPECT_GT(node->convertToWorldSpace({0, 0}).x, after.x + 20);

    // Its own parent: nothing moves, nothing is re-added.
    const engine::Vec2 local = node->getPosition();
    ZollyMatchCommon::switchNodeParent(node, to);
    // Compared exactly, as a needless conversion to the screen and back could already shift the
    // value by rounding.
    EXPECT_EQ(node->getPosition(), local);
    EXPECT_EQ(node->getLocalZOrder(), 7);
}

TEST(ZollyMatchCommon, SwallowingLayerBlocksTouchesBelowIt)
{
    EngineHarness harness;
    engine::Scene* scene = startScene(harness);
    engine::Node* below = engine::Node::create();
    scene->addChild(below, 0);
    int touchesBelow = 0;
    auto* listener = engine::TouchListener::create();
    listener->onBegan = [&](engine::Touch*)
    {
        ++touchesBelow;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher().addListener(listener, below);
    harness.step();
    // This first tap proves that the listener hears touches at all; without it the unchanged count
    // further down would prove nothing.
    harness.tap({300, 300});
    EXPECT_EQ(touchesBelow, 1);

    engine::Node* layer = engine::Node::create();
    scene->addChild(layer, 1);
    ZollyMatchCommon::addTouchSwallow(layer);
    harness.step();
    harness.tap({300, 300});
    // A second spot close to the edge: the layer was given no size, yet it has to block the whole
    // view.
    harness.tap({10, 1900});
    EXPECT_EQ(touchesBelow, 1);
}

TEST(PiecesSprite, ShowsThePictureOfItsTypesAndRefreshes)
{
    EngineHarness harness;
    startScene(harness);
    // Only two pictures are registered, which is what makes type 5 with effect 4 the missing one
    // at the end.
    addFrames({"game_screen_icon_lemon_vertical.png", "game_screen_icon_apricot_boom.png"});
    PiecesSprite* sprite = PiecesSprite::create(2, 2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getFrame(), frame("game_screen_icon_lemon_vertical.png"));
    sprite->updateDisplay(3, 4);
    EXPECT_EQ(sprite->getFrame(), frame("game_screen_icon_apricot_boom.png"));
    EXPECT_EQ(sprite->getPiecesType(), 3);
    EXPECT_EQ(sprite->getEffectType(), 4);
    // A missing picture is reported by name.
    harness.clearLog();
    sprite->updateDisplay(5, 4);
    EXPECT_TRUE(harness.logContains("game_screen_icon_apple_boom.png"));
}

} // namespace
