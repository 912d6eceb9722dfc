// Frame animations: a list of sprite frames shown one after another on a sprite.
#pragma once

#include "Engine/action/Action.h"
#include "Engine/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine
{

class Animation : public Object
{
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float secondsPerFrame,
                             unsigned loops = 1)
    {
        return engine::create<Animation>(frames, secondsPerFrame, loops);
    }
    // Frames named by printf pattern with a counter from `first` (e.g. "boom_%02d.png"), taken from
    // the frame cache until the first missing one; null when there is none.
    static Animation* createFromPattern(const std::string& pattern, int first, float secondsPerFrame,
                                        unsigned loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float secondsPerFrame, unsigned loops);

    const std::vector<Ref<SpriteFrame>>& getFrames() const { return m_frames; }
    float getSecondsPerFrame() const { return m_secondsPerFrame; }
    unsigned getLoops() const { return m_loops; }
    // With restore, the sprite gets back the frame it showed before the animation.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    float getDuration() const { return m_secondsPerFrame * static_cast<float>(m_frames.size() * m_loops); }

private:
    std::vector<Ref<SpriteFrame>> m_frames;
    float m_secondsPerFrame = 0;
    unsigned m_loops = 1;
    bool m_restore = false;
};

// Runs an animation on a Sprite, showing the frame of the current time.
class Animate : public TimedAction
{
public:
    static Animate* create(Animation* animation) { return engine::create<Animate>(animation); }
    bool init(Animation* animation);
    Animate* clone() const override { return create(m_animation.get()); }
    Animate* reverse() const override;
    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;

    Animation* getAnimation() const { return m_animation.get(); }

private:
    Ref<Animation> m_animation;
    Ref<SpriteFrame> m_original;
    int m_shown = -1;
};

} // namespace engine
