// The touch button: one finger at a time across the program, press and release, the click and its
// report path, the hit area, and the breathing depth.
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/scene/Director.h"
#include "ToolkitFixture.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace
{

class ButtonTest : public toolkit::ToolkitFixture, public ::testing::Test
{
protected:
    ButtonTest()
    {
        writeRowSheet("buttons", {"btn.png", "wide.png"}, 165, 100);
        engine::SpriteFrameCache::getInstance()->addSheet("buttons.plist");
        KVZButton::m_bTouchedFalg = false;
        // Whatever no button claims lands here.
        below = engine::TouchListener::create();
        below->onBegan = [this](engine::Touch*)
        {
            ++belowTouches;
            return false;
        };
        engine::Director::getInstance()->getEventDispatcher().addListener(below, 100);
    }

    KVZButton* button(Vec2 at, std::vector<int>* events)
    {
        KVZButton* b = KVZButton::create("btn.png", "", "", true);
        b->setPosition(at);
        if (events)
            b->AddTouchEventListener([events](engine::Node*, KVZButton::TouchEventType type)
                                     { events->push_back(type); });
        scene->addChild(b);
        return b;
    }

    engine::TouchListener* below = nullptr;
    int belowTouches = 0;
};

} // namespace

TEST_F(ButtonTest, ATapInsideIsAClickAndAReleaseOutsideIsNothing)
{
    std::vector<int> events;
    KVZButton* b = button({540, 960}, &events);
    harness.tap({540, 960});
    EXPECT_EQ(events, (std::vector<int>{KVZButton::Began, KVZButton::Released}));

    events.clear();
    harness.touchDown({540, 960});
    harness.step();
    EXPECT_TRUE(b->isPressedLook());
    harness.touchMove({900, 960});
    harness.step();
    EXPECT_FALSE(b->isPressedLook());
    harness.touchMove({545, 960});
    EXPECT_TRUE(b->isPressedLook());
    harness.touchMove({900, 960});
    harness.touchUp({900, 960});
    harness.step();
    EXPECT_EQ(events,
              (std::vector<int>{KVZButton::Began, KVZButton::Moved, KVZButton::Moved, KVZButton::Moved}));
    EXPECT_FALSE(KVZButton::m_bTouchedFalg);
}

TEST_F(ButtonTest, OnlyOneButtonIsPressedAtATime)
{
    std::vector<int> first, second;
    button({300, 960}, &first);
    button({800, 960}, &second);
    harness.touchDown({300, 960}, 0);
    harness.touchDown({800, 960}, 1);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(belowTouches, 1); // refused, so it went on to the listeners below
    harness.touchUp({300, 960}, 0);
    harness.touchUp({800, 960}, 1);
    harness.tap({800, 960});
    EXPECT_EQ(second, (std::vector<int>{KVZButton::Began, KVZButton::Released}));
}

TEST_F(ButtonTest, AButtonLeavingTheScreenWhileHeldFreesTheOthers)
{
    std::vector<int> events;
    KVZButton* leaving = button({300, 960}, nullptr);
    button({800, 960}, &events);
    harness.touchDown({300, 960});
    ASSERT_TRUE(KVZButton::m_bTouchedFalg);
    leaving->removeFromParent();
    EXPECT_FALSE(KVZButton::m_bTouchedFalg);
    harness.touchUp({300, 960});
    harness.tap({800, 960});
    EXPECT_EQ(events, (std::vector<int>{KVZButton::Began, KVZButton::Released}));
}

TEST_F(ButtonTest, DisabledOrHiddenButtonsRefuseAndLeaveTheFlagClear)
{
    std::vector<int> events;
    KVZButton* b = button({540, 960}, &events);
    b->SetEnable(false);
    harness.tap({540, 960});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(KVZButton::m_bTouchedFalg);

    b->SetEnable(true);
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);
    b->retain();
    b->removeFromParent();
    layer->addChild(b);
    b->release();
    layer->setVisible(false);
    harness.tap({540, 960});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(KVZButton::m_bTouchedFalg);

    // Disabled while held: no click, but the end still frees the flag.
    layer->setVisible(true);
    harness.touchDown({540, 960});
    b->SetEnable(false);
    harness.touchUp({540, 960});
    EXPECT_EQ(events, (std::vector<int>{KVZButton::Began}));
    EXPECT_FALSE(KVZButton::m_bTouchedFalg);
}

TEST_F(ButtonTest, TheHitAreaIsTheSizeTimesTheRestingScale)
{
    std::vector<int> events;
    KVZButton* b = button({540, 960}, &events);
    b->setScale(0.5f); // 82.5 x 50 around the position
    harness.tap({540 + 45, 960});
    EXPECT_TRUE(events.empty());
    harness.tap({540 + 40, 960 + 24});
    EXPECT_EQ(events.size(), 2u);
    b->setScale(0);
    events.clear();
    harness.tap({541, 961});
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(b->getRestingScaleX(), 0);
}

TEST_F(ButtonTest, WithoutAListenerAButtonStillPressesButReportsNothing)
{
    KVZButton* b = button({540, 960}, nullptr);
    harness.touchDown({540, 960});
    EXPECT_TRUE(b->isPressedLook());
    harness.touchUp({540, 960});
    EXPECT_FALSE(b->isPressedLook());
    EXPECT_FALSE(KVZButton::m_bTouchedFalg);
}

TEST_F(ButtonTest, BreathingIsTheSameDepthWhateverThePictureSize)
{
    KVZButton* b = button({540, 960}, nullptr);
    EXPECT_FLOAT_EQ(b->getBounceAmplitude(), 0.02f);
    writeRowSheet("big", {"big.png"}, 660, 200);
    engine::SpriteFrameCache::getInstance()->addSheet("big.plist");
    EXPECT_FLOAT_EQ(KVZButton::create("big.png", "", "", true)->getBounceAmplitude(), 0.005f);
    harness.step(3);
    EXPECT_GE(b->getScaleX(), 1.0f);
    EXPECT_LE(b->getScaleX(), 1.04f);
    EXPECT_FLOAT_EQ(b->getRestingScaleX(), 1.0f);
}

TEST_F(ButtonTest, APressShrinksToTheZoomScaleAndBreathingResumesAtPhaseEleven)
{
    KVZButton* b = button({540, 960}, nullptr);
    harness.touchDown({540, 960});
    harness.runFor(0.6f);
    EXPECT_NEAR(b->getScaleX(), 0.8f, 0.05f);
    // Breathing goes on from phase 11 around the pressed scale.
    EXPECT_GT(b->getPhase(), 11.0f);
    EXPECT_LT(b->getPhase(), 11.0f + 5.1f * 0.35f);
    EXPECT_EQ(b->getDisplayedColor(), engine::Color3B::Grey);
    harness.touchUp({540, 960});
    harness.runFor(0.6f);
    EXPECT_NEAR(b->getScaleX(), 1.0f, 0.05f);
    EXPECT_EQ(b->getColor(), engine::Color3B::White);
}

TEST(ButtonNames, ThePathRunsFromTheOutermostNamedAncestorAndLosesItsExtension)
{
    engine::Ref<engine::Node> scene = engine::Node::create();
    engine::Node* layer = engine::Node::create();
    engine::Node* same = engine::Node::create();
    engine::Node* button = engine::Node::create();
    scene->addChild(layer);
    layer->addChild(same);
    same->addChild(button);
    layer->setName("LayerRate");
    same->setName("LayerRate");
    button->setName("close.png");
    EXPECT_EQ(KVZButton::getButtonFullName(button), "LayerRate/close.png");
    button->setName("");
    EXPECT_EQ(KVZButton::getButtonFullName(button), "LayerRate/");

    const struct
    {
        const char* name;
        const char* cut;
    } cases[] = {
        {"game_map_icon_return.png", "game_map_icon_return"},
        {"a.png.webp", "a"},
        {"x.webp.png", "x.webp"},
        {"photo.jpeg", "photo"},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVZButton::cutPostfix(c.name), c.cut) << c.name;
}
