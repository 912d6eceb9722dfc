// When actions start, how they step through long frames, and the stock actions' arithmetic.
#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::EngineHarness;

namespace
{

class ActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = Scene::create();
        harness.runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    // As a member, the harness is constructed before SetUp runs, so the engine is up when the
    // scene and node are created. Drawing is off because the tests look only at node state.
    EngineHarness harness{[]
                          {
                              EngineHarness::Options o;
                              o.draw = false;
                              return o;
                          }()};
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Counts calls of the uniform scale setter, which a button overrides.
class ScaleWatcher : public Node
{
public:
    int uniformCalls = 0;
    void setScale(float s) override
    {
        ++uniformCalls;
        Node::setScale(s);
    }
};

// A custom action: sets the x position to 1000 x progress.
class Sweep : public TimedAction
{
public:
    static Sweep* create(float seconds) { return engine::create<Sweep>(seconds); }
    bool init(float seconds) { return initDuration(seconds); }
    // The copy is built from the duration alone, which is all the state this action has; it starts
    // unplayed and without a target.
    Sweep* clone() const override { return create(getDuration()); }
    // Progress is used as it comes, so the node's x position shows directly which value an easing
    // handed on.
    void update(float progress) override { getTarget()->setPositionX(1000 * progress); }
};

} // namespace

TEST_F(ActionTest, WaitsUntilTheNodeIsOnScreenAndReadsStartValuesAtItsFirstTick)
{
    // The node has no parent yet, so this reference is what keeps it alive during the frames
    // before it is added.
    Ref<Node> offstage(Node::create());
    offstage->runAction(MoveTo::create(0.5f, Vec2(100, 0)));
    harness.step(10);
    EXPECT_EQ(offstage->getPosition(), Vec2());
    offstage->setPosition(50, 0);
    scene->addChild(offstage.get());
    harness.step(15);
    // The 0.5 s move takes 30 frames. Half-way from the start value 50, read at the first tick on
    // screen, to 100 is 75; a start value read in runAction would have been 0 and given 50.
    EXPECT_NEAR(offstage->getPositionX(), 75, 0.01);
    harness.step(15);
    EXPECT_NEAR(offstage->getPositionX(), 100, 0.01);
}

TEST_F(ActionTest, InstantActionRunsOnTheNextFrame)
{
    int calls = 0;
    node->runAction(Call::create([&calls] { ++calls; }));
    // Even an action without duration is not run inside runAction; it waits for the next frame.
    EXPECT_EQ(calls, 0);
    harness.step();
    EXPECT_EQ(calls, 1);
    harness.step();
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, LongFrameSkipsNoStep)
{
    std::vector<int> order;
    node->runAction(
        Sequence::create({Delay::create(0.1f), Call::create([&] { order.push_back(1); }),
                          MoveBy::create(0.2f, Vec2(10, 0)), Call::create([&] { order.push_back(2); })}));
    node->runAction(Repeat::create(
        Sequence::create({Delay::create(0.05f), Call::create([&] { order.push_back(3); })}), 3));
    // One frame of a whole second has to carry both actions to their end: the first needs 0.1 +
    // 0.2 = 0.3 s, the second 3 x 0.05 = 0.15 s.
    Director::getInstance()->setAnimationInterval(1.0);
    harness.step();
    Director::getInstance()->setAnimationInterval(1.0 / 60.0);
    // The frame is worked through action by action, not in order of time: the first finishes with
    // 1 and 2 before the second begins, though by the clock its first 3, due at 0.05 s, comes
    // before the 1 at 0.1 s.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MovesByAddUp)
{
    node->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 40)));
    node->runAction(JumpBy::create(0.5f, Vec2(20, 0), 30, 2));
    harness.runFor(0.6f);
    // Each action adds its own change to the position instead of writing an absolute place: x gets
    // 100 + 20 and y gets 40, while the jump's height of 30 is back at 0 when it lands.
    EXPECT_NEAR(node->getPositionX(), 120, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
}

TEST_F(ActionTest, EasedProgressOvershootsUnclampedAndScaleUsesAxisSetters)
{
    auto* watcher = engine::create<ScaleWatcher>();
    scene->addChild(watcher);
    watcher->runAction(Eased::create(ScaleTo::create(0.5f, 2.0f), Easing::BackOut));
    float highest = 0;
    for (int i = 0; i < 40; ++i)
    {
        harness.step();
        highest = std::max(highest, watcher->getScaleX());
    }
    // The scale runs from 1 to 2, so a value above 2.05 means a progress above 1.05 got through
    // unclamped. It then has to settle on exactly 2.
    EXPECT_GT(highest, 2.05f);
    EXPECT_FLOAT_EQ(watcher->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(watcher->getScaleY(), 2.0f);
    // The action goes through the setters for each axis, so a node that overrides the uniform
    // setter does not see an animation as calls to it.
    EXPECT_EQ(watcher->uniformCalls, 0);
}

TEST_F(ActionTest, EasingCurvesMeetTheirEnds)
{
    for (Easing e : {Easing::Linear, Easing::SineIn, Easing::SineOut, Easing::SineInOut, Easing::BackIn,
                     Easing::BackOut, Easing::BackInOut, Easing::ElasticIn, Easing::ElasticOut,
                     Easing::ElasticInOut, Easing::BounceIn, Easing::BounceOut, Easing::BounceInOut})
    {
        // Whatever a curve does in between, it must begin at 0 and end at 1, or an eased action
        // would miss its start or target value.
        EXPECT_NEAR(ease(e, 0), 0, 1e-4) << static_cast<int>(e);
        EXPECT_NEAR(ease(e, 1), 1, 1e-4) << static_cast<int>(e);
    }
    // Between the ends the curves may leave the range: BackIn dips below 0 first, and ElasticOut
    // shoots past 1 early on.
    EXPECT_LT(ease(Easing::BackIn, 0.2f), 0);
    EXPECT_GT(ease(Easing::ElasticOut, 0.2f, 0.3f), 1);
}

TEST_F(ActionTest, TagsCopiesReversesAndSubclasses)
{
    // Kept: a finished action is dropped by the director.
    Ref<Action> move(MoveBy::create(0.25f, Vec2(40, 0)));
    move->setTag(7);
    node->runAction(move.get());
    EXPECT_EQ(node->getActionByTag(7), move.get());
    harness.runFor(0.3f);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // The clone adds 40 to the 40 already reached, and the reverse takes 40 away after the delay.
    // The check at 0.3 s falls inside the delay, between 0.25 and 0.45 s, and sees 80; the one at
    // 0.8 s comes after the end at 0.7 s and sees 40.
    node->runAction(Sequence::create({static_cast<TimedAction*>(move->clone()), Delay::create(0.2f),
                                      static_cast<TimedAction*>(move->reverse())}));
    harness.runFor(0.3f);
    EXPECT_NEAR(node->getPositionX(), 80, 1e-3);
    harness.runFor(0.5f);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);

    Action* tagged = RepeatForever::create(RotateBy::create(1, 90));
    tagged->setTag(101);
    node->runAction(tagged);
    // Stopping takes effect at once: the count is 0 without another frame.
    node->stopActionByTag(101);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(Eased::create(Sweep::create(0.5f), Easing::SineIn));
    harness.runFor(0.25f);
    // After half the duration the inner action receives the eased value of 0.5, not 0.5 itself.
    EXPECT_NEAR(node->getPositionX(), 1000 * ease(Easing::SineIn, 0.5f), 1);
    harness.runFor(0.3f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1000);
}

TEST_F(ActionTest, SpawnFadeRotateAndRepeatForever)
{
    node->setOpacity(0);
    node->runAction(Spawn::create({FadeIn::create(0.5f), RotateTo::create(0.25f, 350)}));
    harness.runFor(0.6f);
    EXPECT_EQ(node->getOpacity(), 255);
    // The short way round from 0 to 350 is 10 degrees anticlockwise.
    EXPECT_NEAR(node->getRotation(), -10, 1e-3);
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({Delay::create(0.1f), Call::create([&rounds] { ++rounds; })})));
    // The extra 0.05 s puts the end midway between the tenth round at 1.0 s and the eleventh at
    // 1.1 s, so rounding of frame times cannot change the count.
    harness.runFor(1.05f);
    EXPECT_EQ(rounds, 10);
}

TEST_F(ActionTest, PerFrameIntervalAndOneShotSchedules)
{
    int frames = 0, intervals = 0, once = 0;
    // An interval of 0 means every frame: 1.1 s at 60 frames a second gives 66 calls. The 0.25 s
    // timer fires at 0.25, 0.5, 0.75 and 1.0, four times.
    node->schedule([&frames](float) { ++frames; }, 0, "frame");
    node->schedule([&intervals](float) { ++intervals; }, 0.25f, "interval");
    node->scheduleOnce([&once](float) { ++once; }, 0.5f, "once");
    harness.runFor(1.1f);
    EXPECT_EQ(frames, 66);
    EXPECT_EQ(intervals, 4);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    // The same key again replaces the timer.
    node->scheduleOnce([&once](float) { once += 10; }, 0.1f, "again");
    node->scheduleOnce([&once](float) { once += 100; }, 0.1f, "again");
    node->unschedule("frame");
    harness.runFor(0.5f);
    // The count was 1 and the second timer adds 100. Had the first one survived under the same
    // key, the sum would be 111.
    EXPECT_EQ(once, 101);
    EXPECT_EQ(frames, 66);
}

TEST_F(ActionTest, StoppedDirectorFreezesTimeWithoutAJump)
{
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    harness.step(30);
    Director::getInstance()->stopAnimation();
    // These 100 frames must leave no trace, neither now nor as time to be made up later.
    harness.step(100);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    Director::getInstance()->startAnimation();
    harness.step(1);
    // The first frame after the restart moves the node by one frame's share, 60 / 60 = 1 unit,
    // from 30 to 31; counting the stopped frames would have carried it to its end at 60.
    EXPECT_NEAR(node->getPositionX(), 31, 1e-3);
}
