// Ready-made actions for nodes that appear on or leave the screen, and three actions of their own:
// a bounce ease with its own curve, an endless drift across the screen, an endless small breathing.
#pragma once

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"

// The curve of GameEffectEaseBounceOut: it overshoots slightly at the end (1.000183 at t = 1).
float bounceNewTime(float t);

struct GameEffectFadeScaleOut
{
    static engine::TimedAction* create(float d, float scale);
};
struct GameEffectDownIn
{
    static engine::TimedAction* create(float d, engine::Vec2 position);
};
struct GameEffectUpOut
{
    static engine::TimedAction* create(float d, engine::Vec2 position);
};
struct GameEffectLargenIn
{
    static engine::TimedAction* create(float d, float scale);
};
struct GameEffectDropIn
{
    static engine::TimedAction* create(float d);
};
struct GameEffectBounceIn
{
    static engine::TimedAction* create(float d, engine::Vec2 position);
};
struct GameEffectExtendIn
{
    static engine::TimedAction* create(float d, float s);
};
struct GameEffectSpinIn
{
    static engine::TimedAction* create(float d, float scale);
};

class GameEffectEaseBounceOut : public engine::Eased
{
public:
    static GameEffectEaseBounceOut* create(engine::TimedAction* inner);
    bool init(engine::TimedAction* inner)
    {
        return Eased::init(inner, engine::Easing::BounceOut, kDefaultPeriod);
    }
    GameEffectEaseBounceOut* clone() const override;
    // The engine's standard bounce-in around the inner action's reverse.
    engine::Eased* reverse() const override;
    void update(float progress) override;
};

class GameEffectRandomMove : public engine::TimedAction
{
public:
    static GameEffectRandomMove* create(float startX, float endX, float maxY, float minY, float maxSeconds,
                                        float minSeconds);
    bool init(float startX, float endX, float maxY, float minY, float maxSeconds, float minSeconds)
    {
        return initWithDuration(startX, endX, maxY, minY, maxSeconds, minSeconds);
    }
    bool initWithDuration(float startX, float endX, float maxY, float minY, float maxSeconds,
                          float minSeconds);
    GameEffectRandomMove* clone() const override;
    void start(engine::Node* target) override;
    // One step per frame; the progress is not used.
    void update(float progress) override;

private:
    float m_currentY = 0;
    float m_crossingSeconds = 1;
    float m_startX = 0, m_endX = 0;
    float m_maxY = 0, m_minY = 0;
    float m_maxSeconds = 0, m_minSeconds = 0;
    float m_scale = 1.0f;
    float m_minScale = 0.96f;
    float m_maxScale = 1.04f;
    float m_scaleStep = 0.001f;
    int m_frameCount = 0;
    float m_stepFraction = 0;
};

class GameEffectQElastic : public engine::TimedAction
{
public:
    static GameEffectQElastic* create(float d);
    bool init(float d) { return initWithDuration(d); }
    bool initWithDuration(float d);
    GameEffectQElastic* clone() const override;
    void update(float progress) override;

private:
    float m_phase = 0;
    float m_duration = 0;
};
