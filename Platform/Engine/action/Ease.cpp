/*
 * Bends the progress of a timed action through a curve. Eased takes over the duration of its inner
 * action and, on each update, hands it the eased progress; start and stop are passed on. Reversing
 * needs two changes together: the inner action is reversed and the curve is swapped for its mirror
 * image.
 */
#include "Engine/action/Ease.h"

#include <cmath>
#include <numbers>

namespace engine
{
namespace
{

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Four parabolas that meet at height 1: at t = 1 / 2.75 the first reaches 1, and the second starts
// there at 0.25 + 0.75. The offsets subtracted from t are the low points of the later arcs, at
// heights 0.75, 0.9375 and 0.984375.
float bounceOut(float t)
{
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f)
    {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f)
    {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period)
{
    // The ends are returned exactly because the decaying sine has not quite died out: with period
    // 0.3 the formula gives about 1.0005 at t = 1.
    if (t == 0 || t == 1)
        return t;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}

float elasticIn(float t, float period)
{
    if (t == 0 || t == 1)
        return t;
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}

} // namespace

float ease(Easing curve, float t, float period)
{
    switch (curve)
    {
    case Easing::Linear:
        return t;
    case Easing::SineIn:
        return 1 - std::cos(t * kPi / 2);
    case Easing::SineOut:
        return std::sin(t * kPi / 2);
    case Easing::SineInOut:
        return -0.5f * (std::cos(kPi * t) - 1);
    case Easing::BackIn:
        // Dips below 0 before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Easing::BackOut:
        t -= 1;
        return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
    case Easing::BackInOut:
        t *= 2;
        if (t < 1)
            return t * t * ((kBackInOutOvershoot + 1) * t - kBackInOutOvershoot) / 2;
        t -= 2;
        return (t * t * ((kBackInOutOvershoot + 1) * t + kBackInOutOvershoot) + 2) / 2;
    case Easing::ElasticIn:
        return elasticIn(t, period);
    case Easing::ElasticOut:
        return elasticOut(t, period);
    case Easing::ElasticInOut:
        return t < 0.5f ? elasticIn(t * 2, period) / 2 : elasticOut(t * 2 - 1, period) / 2 + 0.5f;
    case Easing::BounceIn:
        return 1 - bounceOut(1 - t);
    case Easing::BounceOut:
        return bounceOut(t);
    case Easing::BounceInOut:
        return t < 0.5f ? (1 - bounceOut(1 - t * 2)) / 2 : bounceOut(t * 2 - 1) / 2 + 0.5f;
    }
    return t;
}

// The mirror of a curve f is 1 - f(1 - t), which turns an In curve into its Out curve. Linear and
// the InOut curves are their own mirrors, so the default case returns them unchanged.
Easing reversedEasing(Easing curve)
{
    switch (curve)
    {
    case Easing::SineIn:
        return Easing::SineOut;
    case Easing::SineOut:
        return Easing::SineIn;
    case Easing::BackIn:
        return Easing::BackOut;
    case Easing::BackOut:
        return Easing::BackIn;
    case Easing::ElasticIn:
        return Easing::ElasticOut;
    case Easing::ElasticOut:
        return Easing::ElasticIn;
    case Easing::BounceIn:
        return Easing::BounceOut;
    case Easing::BounceOut:
        return Easing::BounceIn;
    default:
        return curve;
    }
}

bool Eased::init(TimedAction* inner, Easing curve, float period)
{
    if (!inner)
        return false;
    m_inner = inner;
    m_curve = curve;
    m_period = period;
    return initDuration(inner->getDuration());
}

Eased* Eased::clone() const
{
    return create(static_cast<TimedAction*>(m_inner->clone()), m_curve, m_period);
}

Eased* Eased::reverse() const
{
    Action* back = m_inner->reverse();
    // An inner action that cannot be reversed makes the whole reverse null.
    return back ? create(static_cast<TimedAction*>(back), reversedEasing(m_curve), m_period) : nullptr;
}

void Eased::start(Node* target)
{
    TimedAction::start(target);
    // The inner action needs its own start: Animate, for one, notes the original frame and resets
    // its shown index there.
    m_inner->start(target);
}

void Eased::update(float progress)
{
    m_inner->update(ease(m_curve, progress, m_period));
}

void Eased::stop()
{
    m_inner->stop();
}

} // namespace engine
