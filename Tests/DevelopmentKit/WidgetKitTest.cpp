// The loading bar, the switch button, the click report and the screen node.
#include "DevelopmentKit/Sprite-Layer/HOXGlobal.h"
#include "DevelopmentKit/Widget/ClickReport.h"
#include "DevelopmentKit/Widget/KVZLoadingBar.h"
#include "DevelopmentKit/Widget/KVZSwitchButton.h"
#include "Engine/action/Actions.h"
#include "Engine/scene/Director.h"
#include "KitFixture.h"

#include <cmath>

using engine::Vec2;

class WidgetKitTest : public ToolkitTest
{
};

TEST_F(WidgetKitTest, LoadingBarCutsItsBarToTheProgress)
{
    addFrames({"bar_back.png", "bar_fill.png"}, 200, 40);
    KVZLoadingBar* bar = KVZLoadingBar::create("bar_back.png", "bar_fill.png", true);
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    // The full width is read from the bar itself, so the cases can be given as fractions: at a
    // width of 200, a progress of 0.25 leaves 50.
    const float full = bar->getBar()->getContentSize().width;
    ASSERT_GT(full, 0);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, full);
    const struct
    {
        float progress;
        float shown;
    } cases[] = {{0.25f, 0.25f}, {-1, 0}, {1, 1}, {0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        bar->SetProcess(c.progress);
        EXPECT_FLOAT_EQ(bar->getBar()->getContentSize().width, full * c.shown) << c.progress;
    }
    // An empty fill name still gives a loading bar, but one whose getBar() is null, and setting
    // its progress must cope with that.
    KVZLoadingBar* empty = KVZLoadingBar::create("bar_back.png", "", true);
    empty->SetProcess(0.3f); // nothing to cut
    EXPECT_EQ(empty->getBar(), nullptr);
}

TEST_F(WidgetKitTest, SwitchFlipsOnEveryReleaseOfATouchThatBeganOnItsOpenPicture)
{
    // The two pictures differ in size on purpose, so that a touch can fall inside one and outside
    // the other.
    addFrames({"switch_on.png"}, 100, 100);
    addFrames({"switch_off.png"}, 200, 200);
    KVZSwitchButton* button = KVZSwitchButton::create("switch_on.png", "switch_off.png");
    ASSERT_NE(button, nullptr);
    button->setPosition(540, 960);
    scene->addChild(button);
    std::vector<int> events;
    // Event types are kept as numbers; in the sequence below a press gives 0, a move 1 and a
    // release 2.
    button->AddTouchEventListener([&events](KVZSwitchButton*, KVZSwitchButton::TouchEventType type)
                                  { events.push_back(type); });
    harness->step();
    // The switch is as large as the close picture (200 units), centred on 540, 960; the open
    // picture's area (100 units) is its lower left part.
    const Vec2 origin(540 - 100, 960 - 100);
    harness->touchDown(origin + Vec2(20, 20));
    harness->step();
    // The finger leaves the switch altogether before it lifts. The switch still flips, because
    // only the place where the touch began decides.
    harness->touchMove(Vec2(1000, 100));
    harness->step();
    harness->touchUp(Vec2(1000, 100));
    harness->step();
    EXPECT_FALSE(button->isOpen());
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2}));

    events.clear();
    // The switch is now closed and shows the larger picture, but the touch area remains that of
    // the open one: 150 lies beyond its 100 units, so no event is sent.
    harness->tap(origin + Vec2(150, 150)); // inside the close picture only
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(button->isOpen());

    // A tap has no move between press and release, so event 1 is missing, and the second flip
    // opens the switch again.
    harness->tap(origin + Vec2(10, 10));
    EXPECT_TRUE(button->isOpen());
    EXPECT_EQ(events, (std::vector<int>{0, 2}));
}

TEST_F(WidgetKitTest, AClickReportGoesStraightToTheHostUnderTheNodePath)
{
    std::vector<engine::HostValue> sent;
    // The answer must be registered before the click is reported. The signature takes a string and
    // an int and returns void, hence the empty host value.
    harness->host().answer("org/gridloom/cpp/AppActivity", "buttonEvent", "(Ljava/lang/String;I)V",
                           [&sent](const std::vector<engine::HostValue>& arguments)
                           {
                               sent = arguments;
                               return engine::HostValue{};
                           });
    engine::Node* dialog = engine::Node::create();
    dialog->setName("LayerRate");
    engine::Node* button = engine::Node::create();
    button->setName("btn_ok.png");
    dialog->addChild(button);
    scene->addChild(dialog);

    reportButtonClick(button, 123);
    ASSERT_EQ(sent.size(), 2u);
    // The path starts at the named dialog, not at the scene above it, and the image ending is cut:
    // the full name LayerRate/btn_ok.png is sent as LayerRate/btn_ok.
    EXPECT_EQ(std::get<std::string>(sent[0]), "LayerRate/btn_ok");
    EXPECT_EQ(std::get<int>(sent[1]), 123);

    sent.clear();
    reportButtonClick(engine::Delay::create(1), 5); // a counted object that is not a node
    reportButtonClick(nullptr, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(cutImagePostfix("icon.webp"), "icon");
    EXPECT_EQ(getNodeFullName(button), "LayerRate/btn_ok.png");
}

TEST_F(WidgetKitTest, ScreenNodeRecordsTheVisibleAreaOnce)
{
    HOXGlobal* global = HOXGlobal::shared();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The scale is the visible width over 1365, so a view 1365 units wide gives exactly 1.
    EXPECT_FLOAT_EQ(global->scale, visible.width / 1365.0f);
    EXPECT_FLOAT_EQ(global->visibleCentre.x, visible.width / 2 + global->visibleOrigin.x);
    EXPECT_EQ(HOXGlobal::shared(), global);
}

TEST(EllipseSweep, MovingPointAgainstMovingEllipse)
{
    // The time is the fraction of the move at first contact, and the angle is in degrees. Head on,
    // the point covers 20 of its 40 units to reach the edge at -10, giving 0.5; grazing, it
    // touches the top at x = 0 after 30 of 40, giving 0.75. Turned by 90, the half-axis of 20
    // stands upright and is met after 10 of 25, giving 0.4; unturned it is 5, met after 25 of 25,
    // so the very end of a move still counts.
    const struct
    {
        const char* what;
        Vec2 start, move, centre;
        float a, b, angle;
        Vec2 ellipseMove;
        bool hit;
        float time;
    } cases[] = {
        {"starts inside, still", {1, 1}, {0, 0}, {0, 0}, 10, 10, 0, {0, 0}, true, 0},
        {"starts inside, moving", {1, 1}, {50, 0}, {0, 0}, 10, 10, 0, {0, 0}, true, 0},
        {"moving together outside", {30, 0}, {5, 5}, {0, 0}, 10, 10, 0, {5, 5}, false, 0},
        {"head on, arrives at half", {-30, 0}, {40, 0}, {0, 0}, 10, 10, 0, {0, 0}, true, 0.5f},
        {"head on, too short", {-30, 0}, {15, 0}, {0, 0}, 10, 10, 0, {0, 0}, false, 0},
        {"passed through before", {30, 0}, {40, 0}, {0, 0}, 10, 10, 0, {0, 0}, false, 0},
        {"grazing", {-30, 10}, {40, 0}, {0, 0}, 10, 10, 0, {0, 0}, true, 0.75f},
        {"turned a quarter: long axis upright", {0, -30}, {0, 25}, {0, 0}, 20, 5, 90, {0, 0}, true, 0.4f},
        {"unturned: short axis upright", {0, -30}, {0, 25}, {0, 0}, 20, 5, 0, {0, 0}, true, 1.0f},
    };
    for (const auto& c : cases)
    {
        // Starts at -1, a value no case expects, so the misses also check that the function writes
        // 0 when nothing is hit.
        float time = -1;
        EXPECT_EQ(HOXGlobal::movingPointHitMovingEllipse(c.start, c.move, c.centre, c.a, c.b, c.angle,
                                                         c.ellipseMove, time),
                  c.hit)
            << c.what;
        EXPECT_NEAR(time, c.time, 1e-3) << c.what;
    }
}
