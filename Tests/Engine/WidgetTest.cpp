// The scroll view and the page view under a finger.
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/Touch.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/widget/PageView.h"
#include "Engine/widget/ScrollView.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::EngineHarness;

namespace
{

// Counts the notifications, so that a test can tell a view at rest from one that still moves, even
// where the offset looks the same.
struct CountingDelegate : ScrollViewDelegate
{
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

// A vertical view 1920 high over content 5000 high, which leaves 3080 to scroll. Bouncing is off,
// so a test that wants it turns it on itself.
class ScrollTest : public ::testing::Test
{
protected:
    ScrollTest()
    {
        scene = Scene::create();
        harness.runScene(scene);
        container = Node::create();
        container->setContentSize(Size(1080, 5000));
        view = ScrollView::create(Size(1080, 1920), container);
        view->setDirection(ScrollDirection::Vertical);
        view->setBounceable(false);
        view->setDelegate(&delegate);
        scene->addChild(view);
        // The map's view starts at the top.
        view->setContentOffset(Vec2(0, -3000));
        // Placing the content may already have notified the delegate; from here on the count holds
        // only what the test causes.
        delegate.scrolls = 0;
        harness.step();
    }

    // Borrowed by the view, so it outlives the harness that tears the view down.
    CountingDelegate delegate;
    // Members are destroyed in reverse order, so standing below the delegate is what makes the
    // harness go first. It is also ready before the constructor's body, which needs it to run the
    // scene.
    EngineHarness harness{[]
                          {
                              EngineHarness::Options o;
                              o.draw = false;
                              return o;
                          }()};
    Scene* scene = nullptr;
    Node* container = nullptr;
    ScrollView* view = nullptr;
};

} // namespace

TEST_F(ScrollTest, DragThatBeginsOnAButtonScrollsAndTheButtonStillHearsIt)
{
    Node* button = Node::create();
    container->addChild(button);
    std::vector<std::string> heard;
    TouchListener* press = TouchListener::create();
    press->onBegan = [&heard](Touch*)
    {
        heard.push_back("began");
        // The button claims the touch by returning true, and the view has to scroll all the same.
        return true;
    };
    press->onEnded = [&heard](Touch*) { heard.push_back("ended"); };
    Director::getInstance()->getEventDispatcher().addListener(press, button);

    harness.drag(Vec2(540, 600), Vec2(540, 900), 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));
    EXPECT_GT(delegate.scrolls, 0);
    // The finger travels 300, and at least 250 of that must reach the content; the rest is slack
    // for movement spent before the drag takes hold.
    EXPECT_GT(view->getContentOffset().y, -3000 + 250);
    EXPECT_EQ(view->getContentOffset().x, 0);
}

TEST_F(ScrollTest, TapAndJitterDoNotScrollOrNotify)
{
    harness.tap(Vec2(540, 960));
    // 5 across and 6 up is a path of about 7.8, which must still count as a tap.
    harness.drag(Vec2(540, 960), Vec2(545, 966), 4);
    harness.runFor(0.5f);
    EXPECT_EQ(delegate.scrolls, 0);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -3000));
}

TEST_F(ScrollTest, FlingGlidesOnAndStopsAtTheEndWithoutBounce)
{
    harness.drag(Vec2(540, 600), Vec2(540, 1000), 4);
    // Taken right after the release, so whatever is added later comes from the glide and not from
    // the finger.
    const float released = view->getContentOffset().y;
    harness.runFor(0.3f);
    EXPECT_GT(view->getContentOffset().y, released + 50);
    harness.runFor(3.0f);
    const int settled = delegate.scrolls;
    harness.runFor(0.5f);
    // An unchanged count over another half second shows that the glide has ended, not merely
    // slowed.
    EXPECT_EQ(delegate.scrolls, settled);
    // A hard fling past the top stays at the limit.
    for (int i = 0; i < 4; ++i)
        harness.drag(Vec2(540, 200), Vec2(540, 1800), 3);
    harness.runFor(3.0f);
    // Four drags of 1600 make 6400, more than the whole height of the content, so the limit is
    // surely reached; without bounce the match is exact.
    EXPECT_EQ(view->getContentOffset().y, view->maxContainerOffset().y);
}

TEST_F(ScrollTest, BounceLetsTheContentPastTheEndAndBack)
{
    view->setBounceable(true);
    // At 0 the content stands at its upper end, so every move upwards from here pulls it past the
    // limit.
    view->setContentOffset(Vec2(0, 0));
    harness.touchDown(Vec2(540, 900));
    for (int i = 1; i <= 10; ++i)
    {
        harness.touchMove(Vec2(540, 900.0f + 40.0f * static_cast<float>(i)));
        harness.step();
    }
    // The finger is still down after travelling 400, so nothing has sprung back yet; asking for
    // just 100 allows for the content lagging behind the finger.
    EXPECT_GT(view->getContentOffset().y, 100);
    harness.touchUp(Vec2(540, 1300));
    harness.runFor(2.0f);
    EXPECT_NEAR(view->getContentOffset().y, 0, 0.5);
}

TEST_F(ScrollTest, WheelOverTheViewScrolls)
{
    Director::getInstance()->getEventDispatcher().wheelScrolled(Vec2(540, 960), Vec2(0, 120));
    // The wheel's 120 is added to the offset at once, -3000 + 120 = -2880, with no frame run in
    // between.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -2880));
    // A height of 5000 is far above the view's 1920, so this turn of the wheel must change
    // nothing.
    Director::getInstance()->getEventDispatcher().wheelScrolled(Vec2(540, 5000), Vec2(0, 120));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -2880));
}

TEST(PageViewTest, DragPastTheThresholdTurnsOnePageOtherwiseSnapsBack)
{
    EngineHarness harness;
    Scene* scene = Scene::create();
    harness.runScene(scene);
    PageView* pages = PageView::create();
    pages->setContentSize(Size(814, 679));
    pages->setPosition(100, 600);
    pages->setTurnThreshold(50);
    for (int i = 0; i < 3; ++i)
    {
        Node* page = Node::create();
        page->setContentSize(Size(814, 679));
        pages->addPage(page);
    }
    std::vector<size_t> turns;
    pages->setEventListener([&turns](PageView* view, PageViewEvent)
                            { turns.push_back(view->getCurrentPageIndex()); });
    scene->addChild(pages);
    harness.step();

    // 30 is short of the threshold of 50, and spread over five steps it is too slow for a flick.
    harness.drag(Vec2(600, 900), Vec2(570, 900), 5);
    harness.runFor(0.5f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
    EXPECT_TRUE(turns.empty());
    // The view stands at x 100, so a page whose left edge is there has settled fully into place.
    EXPECT_NEAR(pages->getPage(0)->convertToWorldSpace(Vec2()).x, 100, 1);

    harness.drag(Vec2(600, 900), Vec2(400, 900), 5);
    harness.runFor(0.5f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    EXPECT_NEAR(pages->getPage(1)->convertToWorldSpace(Vec2()).x, 100, 1);
    harness.drag(Vec2(600, 900), Vec2(400, 900), 5);
    harness.drag(Vec2(600, 900), Vec2(400, 900), 5);
    harness.runFor(0.5f);
    // The last of the three drags starts from the final page, index 2, and so must add no third
    // entry.
    EXPECT_EQ(turns, (std::vector<size_t>{1, 2}));
    turns.clear();
    // A quick flick back turns a page though it is short.
    harness.drag(Vec2(600, 900), Vec2(640, 900), 1);
    harness.runFor(0.5f);
    // The flick covered 40, still under the threshold of 50, so its speed turned the page.
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    // Outside the view nothing happens.
    harness.drag(Vec2(50, 100), Vec2(900, 100), 5);
    // The drag ran at height 100, below the view's lower edge at 600.
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
}
