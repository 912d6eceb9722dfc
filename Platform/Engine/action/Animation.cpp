/*
 * Plays a list of sprite frames as a timed action on a sprite. Animation holds the frames and
 * their timing; Animate runs it, with start resetting the playback state, update turning progress
 * into a frame index, and stop putting the earlier frame back when the animation asks for it.
 */
#include "Engine/action/Animation.h"

#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"

#include <algorithm>
#include <cstdio>

namespace engine
{

bool Animation::init(const std::vector<SpriteFrame*>& frames, float secondsPerFrame, unsigned loops)
{
    // Null entries are dropped and add no time, since getDuration counts the kept frames.
    for (SpriteFrame* frame : frames)
        if (frame)
            m_frames.emplace_back(frame);
    m_secondsPerFrame = secondsPerFrame;
    // At least one loop is kept, so a list with frames gives Animate::update at least one step.
    m_loops = std::max(loops, 1u);
    return !m_frames.empty();
}

Animation* Animation::createFromPattern(const std::string& pattern, int first, float secondsPerFrame,
                                        unsigned loops)
{
    std::vector<SpriteFrame*> frames;
    char name[256];
    for (int i = first;; ++i)
    {
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getFrame(name);
        if (!frame)
            break;
        frames.push_back(frame);
    }
    return create(frames, secondsPerFrame, loops);
}

bool Animate::init(Animation* animation)
{
    if (!animation)
        return false;
    m_animation = animation;
    return initDuration(animation->getDuration());
}

Animate* Animate::reverse() const
{
    std::vector<SpriteFrame*> frames;
    for (auto it = m_animation->getFrames().rbegin(); it != m_animation->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* backwards =
        Animation::create(frames, m_animation->getSecondsPerFrame(), m_animation->getLoops());
    return backwards ? create(backwards) : nullptr;
}

void Animate::start(Node* target)
{
    TimedAction::start(target);
    // No frame has index -1, so the first update after a start sets the frame even if the last run
    // ended on the same index.
    m_shown = -1;
    if (auto* sprite = dynamic_cast<Sprite*>(target))
        m_original = sprite->getFrame();
}

void Animate::update(float progress)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = m_animation->getFrames();
    if (!sprite || frames.empty())
        return;
    const int count = static_cast<int>(frames.size());
    const int total = count * static_cast<int>(m_animation->getLoops());
    // With 3 frames and 2 loops total is 6: progress 0.5 gives step 3, which is frame 0 again, and
    // progress 1 gives 6, clamped to 5, the last frame. The clamp also absorbs progress outside
    // 0..1 from an easing curve.
    const int step = std::clamp(static_cast<int>(progress * static_cast<float>(total)), 0, total - 1);
    const int index = step % count;
    if (index != m_shown)
    {
        sprite->setFrame(frames[index].get());
        m_shown = index;
    }
}

void Animate::stop()
{
    if (m_animation->getRestoreOriginalFrame() && m_original)
        if (auto* sprite = dynamic_cast<Sprite*>(getTarget()))
            sprite->setFrame(m_original.get());
}

} // namespace engine
