#include "UI/Game/DelayEffects.h"

void stepDelayEffects(std::vector<ShowEffectDelay>& queue, float dt,
                      const std::function<void(ShowEffectDelay&)>& show)
{
    // Indexes, not iterators: showing an effect may queue another one.
    for (size_t i = 0; i < queue.size(); ++i)
    {
        queue[i].delay -= dt;
        if (queue[i].delay <= 0)
        {
            // A copy: showing may queue more effects and move the entries.
            ShowEffectDelay effect = queue[i];
            show(effect);
            queue[i].done = effect.done;
        }
        if (queue[i].done)
        {
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
        }
    }
}
