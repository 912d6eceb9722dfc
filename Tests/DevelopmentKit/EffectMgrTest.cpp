// The effect sequencer: delays, followers, gestures, conditions and its own removal.
#include "DevelopmentKit/Effect/EffectMgr.h"
#include "DevelopmentKit/Sprite-Layer/NodeHelpers.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/action/Actions.h"
#include "KitFixture.h"

#include <utility>

using engine::Vec2;

class EffectMgrTest : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        manager = EffectMgr::create();
        scene->addChild(manager);
    }
    engine::Node* box(Vec2 at, engine::Size size = {100, 100})
    {
        auto* node = engine::Node::create();
        node->setContentSize(size);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(at);
        scene->addChild(node);
        return node;
    }
    // Ticks until the manager's clock passes `seconds`.
    void tickUntil(float seconds)
    {
        harness->runUntil([&] { return manager->elapsed() >= seconds; }, seconds + 1);
    }
    EffectMgr* manager = nullptr;
};

TEST_F(EffectMgrTest, ADelayEffectWaitsForItsTimeAndForItsNodeToShow)
{
    engine::Node* node = box({300, 300});
    node->setVisible(false);
    int starts = 0, ends = 0;
    EffectInfo* record = manager->addEffect(
        node, engine::MoveBy::create(0.1f, {50, 0}), 0.2f, [&] { ++starts; }, [&] { ++ends; });
    EXPECT_EQ(starts, 1); // once at registration
    tickUntil(0.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 300);
    node->setVisible(true);
    harness->runFor(0.1f);
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(manager->isEffectRunning(record));
    harness->runFor(0.4f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 350);
    EXPECT_EQ(manager->effectCount(), 0u); // not repeatable: dropped once done
}

// An arc move has no copy: the record runs its own action, and a repeat restarts it.
TEST_F(EffectMgrTest, AnActionWithoutACopyStillRunsEveryTimeItsEffectStarts)
{
    engine::Node* node = box({600, 960});
    int ends = 0;
    bool armed = true;
    const auto fireOnce = [&] { return std::exchange(armed, false); };
    manager->addEffect(
        node, CircleMoveTo::create(0.2f, Vec2(540, 960), 90), fireOnce, true, nullptr, [&] { ++ends; },
        false);
    harness->runFor(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(node->getPositionY(), 900, 0.01);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    node->setPosition(600, 960);
    node->setRotation(0);
    armed = true;
    harness->runFor(0.5f);
    EXPECT_EQ(ends, 2);
    EXPECT_NEAR(node->getPositionY(), 900, 0.01);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);

    // A composite holding it has no copy either, rather than a copy that leaves it out.
    engine::Ref<engine::Action> sequence(
        engine::Sequence::create({engine::Delay::create(0.1f), CircleMoveTo::create(1, Vec2(), 10)}));
    EXPECT_EQ(sequence->clone(), nullptr);
    engine::Ref<engine::Action> spawn(
        engine::Spawn::create({engine::Delay::create(0.1f), CircleMoveTo::create(1, Vec2(), 10)}));
    EXPECT_EQ(spawn->clone(), nullptr);
}

TEST_F(EffectMgrTest, AZeroDelayStartsNoEarlierThanTheSecondTick)
{
    engine::Node* node = box({300, 300});
    int starts = 0;
    manager->addEffect(
        node, engine::Delay::create(0.05f), 0.0f, [&] { ++starts; }, nullptr);
    manager->updateEffect(0.05f);
    EXPECT_EQ(starts, 1);
    manager->updateEffect(0.05f);
    EXPECT_EQ(starts, 2);
}

TEST_F(EffectMgrTest, FollowersStartWithTheirLeaderAfterTheirOwnDelay)
{
    engine::Node* leader = box({300, 300});
    engine::Node* follower = box({600, 300});
    int followerStarts = 0;
    EffectInfo* record = manager->addEffect(leader, engine::Delay::create(0.05f), 0.0f, nullptr, nullptr);
    manager->addFollowEffect(
        record, follower, engine::MoveBy::create(0.1f, {0, 100}), 0.5f, [&] { ++followerStarts; }, nullptr);
    EXPECT_EQ(followerStarts, 0); // not at registration
    tickUntil(0.15f);
    EXPECT_EQ(followerStarts, 1);
    harness->runFor(0.3f);
    EXPECT_FLOAT_EQ(follower->getPositionY(), 300); // still in its delay
    EXPECT_EQ(manager->effectCount(), 1u);          // the leader waits for its follower
    harness->runFor(0.5f);
    EXPECT_FLOAT_EQ(follower->getPositionY(), 400);
    harness->runFor(0.2f);
    EXPECT_EQ(manager->effectCount(), 0u);
}

TEST_F(EffectMgrTest, GesturesStartTheFirstEffectThatTheyHitAndEveryTimeAgain)
{
    engine::Node* under = box({540, 960}, {300, 300});
    engine::Node* over = box({540, 960}, {300, 300});
    int first = 0, second = 0, lefts = 0, rights = 0;
    manager->addEffect(
        under, engine::Delay::create(0.01f), TriggerClick, [&] { ++first; }, nullptr);
    manager->addEffect(
        over, engine::Delay::create(0.01f), TriggerClick, [&] { ++second; }, nullptr);
    manager->addEffect(
        over, engine::Delay::create(0.01f), TriggerDragLeft, [&] { ++lefts; }, nullptr);
    manager->addEffect(
        over, engine::Delay::create(0.01f), TriggerDragRight, [&] { ++rights; }, nullptr);
    first = second = lefts = rights = 0;

    harness->tap({540, 960});
    harness->runFor(0.2f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    harness->tap({540, 960});
    harness->runFor(0.2f);
    EXPECT_EQ(first, 2); // repeatable

    const struct
    {
        float dx;
        int left, right, click;
    } drags[] = {
        {-15, 1, 0, 0}, {15, 0, 1, 0}, {10, 0, 0, 0}, {-10, 0, 0, 0}, {5, 0, 0, 1},
    };
    for (const auto& d : drags)
    {
        first = lefts = rights = 0;
        harness->drag({540, 960}, {540 + d.dx, 960}, 2);
        harness->runFor(0.2f);
        EXPECT_EQ(lefts, d.left) << d.dx;
        EXPECT_EQ(rights, d.right) << d.dx;
        EXPECT_EQ(first, d.click) << d.dx;
    }
}

TEST_F(EffectMgrTest, ATapThatTravelsIsStillAClickOnAButtonWhenItEndsInside)
{
    addFrames({"effect_button.png"}, 200, 200);
    KVZButton* button = KVZButton::create("effect_button.png", "", "", true);
    button->setPosition(300, 1500);
    scene->addChild(button);
    engine::Node* plain = box({800, 1500}, {200, 200});
    manager->setLocalZOrder(100); // drawn above, so it sees the touches before the button takes them
    int buttonClicks = 0, plainClicks = 0;
    manager->addEffect(button, engine::Delay::create(0.01f), TriggerClick, nullptr, [&] { ++buttonClicks; });
    manager->addEffect(plain, engine::Delay::create(0.01f), TriggerClick, nullptr, [&] { ++plainClicks; });
    harness->drag({290, 1500}, {305, 1500}, 2);
    harness->runFor(0.2f);
    harness->drag({790, 1500}, {805, 1500}, 2);
    harness->runFor(0.2f);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(plainClicks, 0);
}

TEST_F(EffectMgrTest, ConditionsAndAnUnsetTestNeverCrash)
{
    engine::Node* node = box({300, 300});
    bool ready = false;
    int starts = 0;
    manager->addEffect(
        node, engine::Delay::create(0.05f), [&] { return ready; }, true, [&] { ++starts; }, nullptr, false);
    manager->addEffect(node, engine::Delay::create(0.05f), static_cast<TriggerType>(4), nullptr,
                       nullptr); // no test
    starts = 0;
    harness->tap({300, 300});
    harness->runFor(0.3f);
    EXPECT_EQ(starts, 0);
    ready = true;
    harness->runFor(0.06f);
    EXPECT_GE(starts, 1);
    harness->runFor(0.3f);
    EXPECT_GE(starts, 3); // repeats while the condition holds
}

TEST_F(EffectMgrTest, AFinishedRecordWithRemoveParentTakesTheManagersParentAway)
{
    auto* holder = engine::Node::create();
    scene->addChild(holder);
    manager->removeFromParent();
    manager = EffectMgr::create();
    holder->addChild(manager);
    engine::Node* node = box({300, 300});
    manager->addEffect(
        node, engine::Delay::create(0.05f), [] { return true; }, false, nullptr, nullptr, true);
    harness->runFor(0.5f);
    EXPECT_EQ(scene->getChildren().end(),
              std::find_if(scene->getChildren().begin(), scene->getChildren().end(),
                           [holder](const auto& child) { return child.get() == holder; }));
}

TEST_F(EffectMgrTest, AnActionThatOutlivesItsManagerFinishesSafely)
{
    engine::Node* node = box({300, 300});
    int ends = 0;
    manager->addEffect(node, engine::MoveBy::create(0.3f, {10, 0}), 0.0f, nullptr, [&] { ++ends; });
    harness->runFor(0.15f);
    manager->removeFromParent(); // its records go; the action runs on
    manager = nullptr;
    harness->runFor(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 310);
}

// Callbacks run inside the tick may register more effects; the pass goes on over the grown list.
TEST_F(EffectMgrTest, ConditionAndStartCallbacksMayAddEffectsDuringTheTick)
{
    engine::Node* node = box({300, 300});
    int added = 0;
    const auto addMany = [&]
    {
        for (int i = 0; i < 40; ++i, ++added)
            manager->addEffect(node, engine::Delay::create(0.01f), 1.0f, nullptr, nullptr);
    };
    // From a condition, then from a start callback.
    bool conditionArmed = true, startArmed = false;
    manager->addEffect(
        node, engine::Delay::create(0.01f),
        [&]
        {
            if (std::exchange(conditionArmed, false))
                addMany();
            return true;
        },
        true,
        [&]
        {
            if (std::exchange(startArmed, false))
                addMany();
        },
        nullptr, false);
    startArmed = true;
    manager->updateEffect(0.05f);
    EXPECT_EQ(added, 80);
    EXPECT_EQ(manager->effectCount(), 81u);
}

// A start callback that takes the manager off the screen empties its list mid-pass; the pass ends
// there without touching the freed records.
TEST_F(EffectMgrTest, AStartCallbackMayRemoveTheManagerDuringTheTick)
{
    engine::Node* node = box({300, 300});
    for (int i = 0; i < 3; ++i)
        manager->addEffect(node, engine::Delay::create(0.01f), 1.0f, nullptr, nullptr);
    engine::Ref<EffectMgr> keep(manager);
    int starts = 0;
    manager->addEffect(
        node, engine::Delay::create(0.01f), [] { return true; }, true,
        [&]
        {
            if (++starts == 2)
                manager->removeFromParent();
        },
        nullptr, false);
    manager->updateEffect(0.05f);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(manager->effectCount(), 0u);
    EXPECT_EQ(manager->getParent(), nullptr);
}
