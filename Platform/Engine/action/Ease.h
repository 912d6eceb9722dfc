// Easing: an inner timed action driven through a curve. Progress outside 0..1 (back and elastic
// curves overshoot) reaches the inner action unclamped.
#pragma once

#include "Engine/action/Action.h"

namespace engine
{

enum class Easing
{
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// The curve at progress t; period is used by the elastic curves only.
float ease(Easing curve, float t, float period = 0.3f);
// The curve that plays the same motion backwards.
Easing reversedEasing(Easing curve);

class Eased : public TimedAction
{
public:
    static constexpr float kDefaultPeriod = 0.3f;

    static Eased* create(TimedAction* inner, Easing curve, float period = kDefaultPeriod)
    {
        return engine::create<Eased>(inner, curve, period);
    }
    bool init(TimedAction* inner, Easing curve, float period);
    Eased* clone() const override;
    Eased* reverse() const override;
    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;

    TimedAction* getInner() const { return m_inner.get(); }

private:
    Ref<TimedAction> m_inner;
    Easing m_curve = Easing::Linear;
    float m_period = kDefaultPeriod;
};

} // namespace engine
