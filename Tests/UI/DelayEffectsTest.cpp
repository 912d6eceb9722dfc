// Queued line and bomb effects show once their delay has run out, in queue order.
#include "UI/Game/DelayEffects.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Shown
{
    std::vector<int> kinds;
    void operator()(ShowEffectDelay& effect)
    {
        kinds.push_back(effect.kind);
        effect.done = true;
    }
};

TEST(DelayEffects, EffectsDueInTheSameFrameShowTogetherInQueueOrder)
{
    std::vector<ShowEffectDelay> queue = {
        {DelayShowEffectBomb, true, 0.05f, {1, 1}},
        {DelayShowEffectRowLine, false, 0.5f, {2, 2}},
        {DelayShowEffectColumnLine, true, 0.04f, {3, 3}},
    };
    Shown shown;
    stepDelayEffects(queue, 0.03f, std::ref(shown));
    EXPECT_TRUE(shown.kinds.empty());
    stepDelayEffects(queue, 0.03f, std::ref(shown));
    EXPECT_EQ(shown.kinds, (std::vector<int>{DelayShowEffectBomb, DelayShowEffectColumnLine}));
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].kind, DelayShowEffectRowLine);
    EXPECT_NEAR(queue[0].delay, 0.44f, 1e-5f);
}

TEST(DelayEffects, AnEffectQueuedWhileShowingIsCountedInTheSameFrame)
{
    std::vector<ShowEffectDelay> queue = {{DelayShowEffectBomb, true, 0, {0, 0}}};
    std::vector<int> kinds;
    stepDelayEffects(queue, 0.1f,
                     [&](ShowEffectDelay& effect)
                     {
                         kinds.push_back(effect.kind);
                         // Queueing moves the entries; the effect being shown must still be marked.
                         for (int i = 0; i < 8 && effect.kind == DelayShowEffectBomb; ++i)
                             queue.push_back({DelayShowEffectRowLine, false, 0.05f, {0, 0}});
                         effect.done = true;
                     });
    // The bomb showed; the lines it queued were counted down in the same pass and showed too.
    EXPECT_EQ(kinds.size(), 9u);
    EXPECT_TRUE(queue.empty());
}

TEST(DelayEffects, AnEffectThatDoesNotFinishStaysQueued)
{
    std::vector<ShowEffectDelay> queue = {{DelayShowEffectBomb, true, 0.01f, {0, 0}}};
    int calls = 0;
    stepDelayEffects(queue, 0.1f, [&](ShowEffectDelay&) { ++calls; });
    stepDelayEffects(queue, 0.1f, [&](ShowEffectDelay&) { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(queue.size(), 1u);
}

} // namespace
