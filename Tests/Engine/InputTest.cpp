// Touch order, claiming and swallowing; keys; custom events.
#include "Engine/host/Host.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/Touch.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::EngineHarness;

namespace
{

struct Recorder
{
    std::vector<std::string> events;

    TouchListener* listener(const std::string& name, bool claim, bool swallow)
    {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onBegan = [this, name, claim](Touch*)
        {
            events.push_back(name + " began");
            return claim;
        };
        l->onMoved = [this, name](Touch*) { events.push_back(name + " moved"); };
        l->onEnded = [this, name](Touch*) { events.push_back(name + " ended"); };
        return l;
    }
};

EventDispatcher& dispatcher()
{
    return Director::getInstance()->getEventDispatcher();
}

} // namespace

TEST(Touches, NegativeFixedPrioritiesFirstThenTopmostDrawnThenPositive)
{
    EngineHarness harness;
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Node* below = Node::create();
    Node* above = Node::create();
    Node* hidden = Node::create();
    scene->addChild(above, 5);
    scene->addChild(below, 1);
    scene->addChild(hidden, 3);
    hidden->setVisible(false);
    Recorder r;
    dispatcher().addListener(r.listener("below", false, false), below);
    dispatcher().addListener(r.listener("above", false, false), above);
    dispatcher().addListener(r.listener("hidden", false, false), hidden);
    dispatcher().addListener(r.listener("late", false, false), 10);
    dispatcher().addListener(r.listener("first", false, false), -20);
    dispatcher().addListener(r.listener("second", false, false), -5);
    harness.tap(Vec2(10, 10));
    EXPECT_EQ(r.events, (std::vector<std::string>{"first began", "second began", "above began",
                                                  "hidden began", "below began", "late began"}));
}

TEST(Touches, OrderFollowsTheTreeAsItChangesBetweenTouches)
{
    EngineHarness harness;
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    const Ref<Node> keep(c);
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    Recorder r;
    dispatcher().addListener(r.listener("a", false, false), a);
    dispatcher().addListener(r.listener("b", false, false), b);
    dispatcher().addListener(r.listener("c", false, false), c);
    const auto touch = [&]
    {
        r.events.clear();
        harness.tap(Vec2(10, 10));
        return r.events;
    };
    EXPECT_EQ(touch(), (std::vector<std::string>{"b began", "a began"}));
    a->setLocalZOrder(3);
    EXPECT_EQ(touch(), (std::vector<std::string>{"a began", "b began"}));
    // A child drawn behind its parent comes after it; one in front, before it.
    b->addChild(c, -1);
    EXPECT_EQ(touch(), (std::vector<std::string>{"a began", "b began", "c began"}));
    c->setLocalZOrder(1);
    EXPECT_EQ(touch(), (std::vector<std::string>{"a began", "c began", "b began"}));
    c->removeFromParent();
    a->addChild(c);
    EXPECT_EQ(touch(), (std::vector<std::string>{"c began", "a began", "b began"}));
}

TEST(Touches, ClaimingAndSwallowingAreSeparateAndSwallowIsReadAfterBegan)
{
    EngineHarness harness;
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Node* top = Node::create();
    Node* middle = Node::create();
    Node* bottom = Node::create();
    scene->addChild(bottom, 1);
    scene->addChild(middle, 2);
    scene->addChild(top, 3);
    Recorder r;
    dispatcher().addListener(r.listener("top", true, false), top);
    TouchListener* switching = r.listener("middle", true, false);
    switching->onBegan = [&r, switching](Touch*)
    {
        r.events.push_back("middle began");
        switching->setSwallowTouches(true);
        return true;
    };
    dispatcher().addListener(switching, middle);
    dispatcher().addListener(r.listener("bottom", true, true), bottom);

    harness.drag(Vec2(5, 5), Vec2(50, 5), 1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"top began", "middle began", "top moved", "middle moved",
                                                  "top ended", "middle ended"}));

    // A listener that does not claim sees only its began, and cannot swallow.
    r.events.clear();
    switching->setSwallowTouches(false);
    switching->onBegan = [&r](Touch*)
    {
        r.events.push_back("middle began");
        return false;
    };
    switching->setSwallowTouches(true);
    harness.tap(Vec2(5, 5));
    EXPECT_EQ(r.events, (std::vector<std::string>{"top began", "middle began", "bottom began", "top ended",
                                                  "bottom ended"}));
}

TEST(Touches, HandlerMayRemoveItsOwnNodeAndOffscreenNodesHearNothing)
{
    EngineHarness harness;
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    bool ended = false;
    TouchListener* listener = TouchListener::create();
    listener->onBegan = [node](Touch*)
    {
        node->removeFromParent();
        return node->getParent() == nullptr;
    };
    listener->onEnded = [&ended](Touch*) { ended = true; };
    dispatcher().addListener(listener, node);
    harness.step();
    harness.tap(Vec2(1, 1));
    // The node went with its listener; the claimed touch's end reached no one.
    EXPECT_FALSE(ended);

    Ref<Node> offscreen(Node::create());
    bool heard = false;
    TouchListener* quiet = TouchListener::create();
    quiet->onBegan = [&heard](Touch*) { return heard = true; };
    dispatcher().addListener(quiet, offscreen.get());
    harness.tap(Vec2(1, 1));
    EXPECT_FALSE(heard);
    scene->addChild(offscreen.get());
    harness.tap(Vec2(1, 1));
    EXPECT_TRUE(heard);
}

TEST(Keys, ReleaseReachesKeyListenersWithBackAsSix)
{
    EngineHarness harness;
    Scene* scene = Scene::create();
    harness.runScene(scene);
    std::vector<int> released;
    KeyListener* keys = KeyListener::create();
    keys->onKeyReleased = [&released](KeyCode key) { released.push_back(static_cast<int>(key)); };
    dispatcher().addListener(keys, scene);
    harness.pressKey(KeyCode::Back);
    EXPECT_EQ(released, std::vector<int>{6});
}

TEST(CustomEvents, NamedEventsReachTheirListenersUntilRemoved)
{
    EngineHarness harness;
    std::vector<std::string> heard;
    dispatcher().addCustomListener(
        "UPDATE_FINISHED", [&heard] { heard.push_back("finished a"); }, 2);
    dispatcher().addCustomListener(
        "UPDATE_FINISHED", [&heard] { heard.push_back("finished b"); }, 1);
    dispatcher().addCustomListener("UPDATE_FAILED", [&heard] { heard.push_back("failed"); });
    dispatcher().dispatchCustomEvent("UPDATE_FINISHED");
    dispatcher().removeCustomListeners("UPDATE_FINISHED");
    dispatcher().dispatchCustomEvent("UPDATE_FINISHED");
    dispatcher().dispatchCustomEvent("UPDATE_FAILED");
    EXPECT_EQ(heard, (std::vector<std::string>{"finished b", "finished a", "failed"}));
}

TEST(Harness, ScriptedHostAnswersItsTableAndRecordsCalls)
{
    EngineHarness harness;
    harness.host().answerValue("org/example/Host", "canPlay", "()I", 1);
    Host* host = getHost();
    ASSERT_EQ(host, &harness.host());
    auto canPlay = host->findStaticMethod("org/example/Host", "canPlay", "()I");
    ASSERT_TRUE(canPlay);
    EXPECT_EQ(std::get<int>((*canPlay)({})), 1);
    EXPECT_FALSE(host->findStaticMethod("org/example/Host", "canPlay", "()Z"));
    EXPECT_EQ(harness.host().countCalls("canPlay"), 1);
    harness.host().forget("org/example/Host", "canPlay", "()I");
    EXPECT_FALSE(host->findStaticMethod("org/example/Host", "canPlay", "()I"));
}
