// Named callback lists and the touch mask.
#include "DevelopmentKit/Listener/ManagerListener.h"
#include "DevelopmentKit/Sprite-Layer/LayerMask.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/scene/Director.h"
#include "KitFixture.h"

#include <string>

namespace
{

// Callbacks that write their letter to a shared trace and may run extra steps once.
struct Callbacks
{
    std::string trace;
    std::map<char, ListenerCallback> byLetter;
    std::map<char, std::function<void()>> onceAfter;
    ListenerCallback* operator[](char letter)
    {
        auto& callback = byLetter[letter];
        if (!callback)
            callback = [this, letter](void*)
            {
                trace += letter;
                if (auto step = onceAfter.find(letter); step != onceAfter.end())
                {
                    auto run = step->second;
                    onceAfter.erase(step);
                    run();
                }
            };
        return &callback;
    }
};

} // namespace

TEST(ListenerList, RequestsMadeDuringARunWaitForItsEnd)
{
    struct Case
    {
        const char* what;
        std::function<void(Listener&, Callbacks&)> during; // run by A in the first run
        const char* firstRun;
        const char* secondRun;
    };
    const Case cases[] = {
        {"nothing", [](Listener&, Callbacks&) {}, "ABC", "ABC"},
        {"A removes B", [](Listener& l, Callbacks& c) { l.unregisterListener(c['B']); }, "ABC", "AC"},
        {"A adds D", [](Listener& l, Callbacks& c) { l.registerListener(c['D']); }, "ABC", "ABCD"},
        {"A adds and removes D",
         [](Listener& l, Callbacks& c)
         {
             l.registerListener(c['D']);
             l.unregisterListener(c['D']);
         },
         "ABC", "ABC"},
        {"A adds A again and E",
         [](Listener& l, Callbacks& c)
         {
             l.registerListener(c['A']);
             l.registerListener(c['E']);
         },
         "ABC", "ABCE"},
        {"A removes itself", [](Listener& l, Callbacks& c) { l.unregisterListener(c['A']); }, "ABC", "BC"},
    };
    for (const Case& c : cases)
    {
        Listener list;
        Callbacks callbacks;
        for (char letter : std::string("ABC"))
            list.registerListener(callbacks[letter]);
        list.registerListener(callbacks['A']); // twice: still once
        callbacks.onceAfter['A'] = [&] { c.during(list, callbacks); };
        list.runListener(nullptr);
        EXPECT_EQ(callbacks.trace, c.firstRun) << c.what;
        callbacks.trace.clear();
        list.runListener(nullptr);
        EXPECT_EQ(callbacks.trace, c.secondRun) << c.what;
    }
}

TEST(ListenerList, ANestedRunOfTheSameListIsSafeAndAppliesRequestsAtTheOuterEnd)
{
    Listener list;
    Callbacks callbacks;
    list.registerListener(callbacks['A']);
    list.registerListener(callbacks['B']);
    callbacks.onceAfter['A'] = [&]
    {
        list.runListener(nullptr); // nested: A, B
        list.registerListener(callbacks['C']);
        list.unregisterListener(callbacks['B']);
    };
    list.runListener(nullptr);
    EXPECT_EQ(callbacks.trace, "AABB");
    callbacks.trace.clear();
    list.runListener(nullptr);
    EXPECT_EQ(callbacks.trace, "AC");
}

TEST(ListenerList, TheManagerRunsListsByName)
{
    Callbacks callbacks;
    ManagerListener* manager = ManagerListener::getInstance();
    manager->runListener("toolkit.none", nullptr); // no list: nothing
    manager->unregisterListener("toolkit.none", callbacks['A']);
    EXPECT_EQ(manager->find("toolkit.none"), nullptr);
    int data = 7;
    int seen = 0;
    ListenerCallback read = [&seen](void* p) { seen = *static_cast<int*>(p); };
    manager->registerListener("toolkit.read", &read);
    manager->registerListener("toolkit.other", callbacks['A']);
    manager->runListener("toolkit.read", &data);
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(callbacks.trace.empty());
    manager->unregisterListener("toolkit.read", &read);
    manager->unregisterListener("toolkit.other", callbacks['A']);
}

class LayerMaskTest : public ToolkitTest
{
};

TEST_F(LayerMaskTest, AMaskOnScreenKeepsEveryTouchFromTheOthersUntilItLeaves)
{
    int seen = 0;
    auto* node = engine::Node::create();
    node->setContentSize({1080, 1920});
    scene->addChild(node, 100); // drawn above the mask
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [&seen](engine::Touch*)
    {
        ++seen;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher().addListener(listener, node);
    auto* fixedLate = engine::TouchListener::create();
    fixedLate->onBegan = [&seen](engine::Touch*)
    {
        ++seen;
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher().addListener(fixedLate, 5);

    engine::Ref<CLayerMask> mask = CLayerMask::create();
    mask->setContentSize({10, 10});
    scene->addChild(mask.get(), -5);
    harness->step();
    harness->tap({540, 960});
    EXPECT_EQ(seen, 0);

    mask->removeFromParent();
    harness->tap({540, 960});
    EXPECT_EQ(seen, 1);
    scene->addChild(mask.get()); // back again, it no longer blocks
    harness->step();
    harness->tap({540, 960});
    EXPECT_EQ(seen, 2);
}
