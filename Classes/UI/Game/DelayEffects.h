#pragma once
// Line and bomb effects queued to show on the board after a delay. The queue is counted down by
// the level's frame, also while the level is paused.
#include "Engine/base/Types.h"

#include <functional>
#include <vector>

enum DelayShowEffectEnum
{
    DelayShowEffectRowLine = 1,
    DelayShowEffectColumnLine = 2,
    DelayShowEffectBomb = 3,
};

struct ShowEffectDelay
{
    ShowEffectDelay(DelayShowEffectEnum kind_, bool playSound_, float delay_, engine::Vec2 position_)
        : kind(kind_), playSound(playSound_), delay(delay_), position(position_)
    {
    }

    // Set by the effect once shown; the queue then drops the entry.
    bool done = false;
    DelayShowEffectEnum kind;
    bool playSound;
    // Seconds left before the effect shows.
    float delay;
    engine::Vec2 position;
};

// Counts every entry down by dt and hands those whose delay has run out to show, in queue order;
// entries that show marks done leave the queue, the others keep their order. Entries that show
// appends are counted in the same frame.
void stepDelayEffects(std::vector<ShowEffectDelay>& queue, float dt,
                      const std::function<void(ShowEffectDelay&)>& show);
