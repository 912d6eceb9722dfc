/*
 * Builds the actions that bring nodes on and off the screen, mostly by combining engine moves,
 * scales, fades and eases in a Spawn (together) or a Sequence (one after another). Where a factory
 * has several stages, their shares of d add up to d. GameEffectEaseBounceOut bends the progress of
 * an inner action through bounceNewTime. The two endless actions ignore progress and take one
 * fixed step per update, so their pace follows the frame rate.
 */
#include "DevelopmentKit/Sprite-Layer/GameEffects.h"

#include "Engine/base/Random.h"
#include "Engine/scene/Node.h"

#include <cmath>

using engine::Eased;
using engine::Easing;

namespace
{

// Progress at which the bounce curve turns from fall to rebound. GameEffectBounceIn ends its first
// scale stage here too, so that the squeeze begins as the node lands.
constexpr double kBounceSeam = 0.3542;
constexpr double kBounceInSqueeze = 0.3229;
constexpr double kSpinSecond = 0.33;
constexpr double kSpinThird = 0.17;
constexpr double kFrameSecondsDouble = 0.016666666666666666;
// The endless actions run a thousand times their nominal length.
constexpr float kEndlessFactor = 1000.0f;
constexpr float kRestartDistance = 300.0f;
constexpr double kQElasticAmplitude = 0.01;
constexpr double kQElasticStep = 0.05235987755982988; // pi / 60

float scaled(float d, double factor)
{
    return static_cast<float>(d * factor);
}

// Every 32-bit value alike: a float scaled up would leave the low bits always zero.
uint32_t random32()
{
    return engine::Random::bits();
}

float randomBetween(float low, float high)
{
    return low + engine::Random::unit() * (high - low);
}

} // namespace

// A fall and one shallow rebound: before the seam 8t² climbs from 0 to about 1.004, after it a
// parabola dips to 0.9584 at t = 0.6768 and climbs back. At t = 0.5 it gives 0.4 * 0.03126 +
// 0.9584 = 0.9709.
float bounceNewTime(float t)
{
    if (static_cast<double>(t) < kBounceSeam)
        return t * 8 * t;
    const double shifted = t - 0.6768;
    return static_cast<float>(0.4 * shifted * shifted + 0.9584);
}

engine::TimedAction* GameEffectFadeScaleOut::create(float d, float scale)
{
    return engine::Spawn::create({engine::FadeOut::create(d), engine::ScaleTo::create(d, scale)});
}

// BackOut carries the node a little past position before it settles there.
engine::TimedAction* GameEffectDownIn::create(float d, engine::Vec2 position)
{
    return engine::Sequence::create({Eased::create(engine::MoveTo::create(d, position), Easing::BackOut)});
}

engine::TimedAction* GameEffectUpOut::create(float d, engine::Vec2 position)
{
    return engine::Sequence::create({Eased::create(engine::MoveTo::create(d, position), Easing::BackIn)});
}

engine::TimedAction* GameEffectLargenIn::create(float d, float scale)
{
    return engine::Sequence::create({Eased::create(engine::ScaleTo::create(d, scale), Easing::BackOut)});
}

engine::TimedAction* GameEffectDropIn::create(float d)
{
    return engine::Spawn::create(
        {engine::FadeIn::create(d), Eased::create(engine::ScaleTo::create(d, 1.0f), Easing::BackOut)});
}

// The squash shares 0.3542 + 0.3229 + 0.3229 make 1, which keeps it in step with the bounce: the
// height is least, 0.9, at 0.6771, almost where the curve dips.
engine::TimedAction* GameEffectBounceIn::create(float d, engine::Vec2 position)
{
    auto* squash = engine::Sequence::create({
        engine::ScaleTo::create(scaled(d, kBounceSeam), 1.0f, 1.0f),
        engine::ScaleTo::create(scaled(d, kBounceInSqueeze), 1.0f, 0.9f),
        engine::ScaleTo::create(scaled(d, kBounceInSqueeze), 1.0f, 1.0f),
    });
    return engine::Spawn::create(
        {squash, GameEffectEaseBounceOut::create(engine::MoveTo::create(d, position))});
}

// Stretches wide, then tall by a third as much, then settles at 1. With s = 1.3, k is 1.1 and the
// scales run (1.3, 0.77), (0.91, 1.1), (1, 1). s must not be 0, as it is a divisor.
engine::TimedAction* GameEffectExtendIn::create(float d, float s)
{
    const float k = (s - 1) / 3 + 1;
    return engine::Sequence::create({
        Eased::create(engine::ScaleTo::create(d * 0.5f, s, 1 / s), Easing::SineIn),
        Eased::create(engine::ScaleTo::create(d * 0.375f, 1 / k, k), Easing::SineIn),
        engine::ScaleTo::create(d * 0.125f, 1.0f, 1.0f),
    });
}

// The turns 20 - 40 + 30 - 10 cancel out, so the node ends at the angle it had before. The first
// takes no time and sets the starting tilt.
engine::TimedAction* GameEffectSpinIn::create(float d, float scale)
{
    auto* spin = engine::Sequence::create({
        engine::RotateBy::create(0, 20),
        Eased::create(engine::RotateBy::create(d * 0.5f, -40), Easing::SineIn),
        Eased::create(engine::RotateBy::create(scaled(d, kSpinSecond), 30), Easing::SineIn),
        Eased::create(engine::RotateBy::create(scaled(d, kSpinThird), -10), Easing::SineIn),
    });
    return engine::Spawn::create(
        {engine::FadeIn::create(d), Eased::create(engine::ScaleTo::create(d, scale), Easing::BackOut), spin});
}

GameEffectEaseBounceOut* GameEffectEaseBounceOut::create(engine::TimedAction* inner)
{
    return engine::create<GameEffectEaseBounceOut>(inner);
}

GameEffectEaseBounceOut* GameEffectEaseBounceOut::clone() const
{
    return create(static_cast<engine::TimedAction*>(getInner()->clone()));
}

// Null when the inner action has no reverse, so the caller has to check.
Eased* GameEffectEaseBounceOut::reverse() const
{
    auto* reversed = static_cast<engine::TimedAction*>(getInner()->reverse());
    return reversed ? Eased::create(reversed, Easing::BounceIn) : nullptr;
}

void GameEffectEaseBounceOut::update(float progress)
{
    // The curve passes 1 slightly, so the inner action must accept progress above 1.
    getInner()->update(bounceNewTime(progress));
}

GameEffectRandomMove* GameEffectRandomMove::create(float startX, float endX, float maxY, float minY,
                                                   float maxSeconds, float minSeconds)
{
    return engine::create<GameEffectRandomMove>(startX, endX, maxY, minY, maxSeconds, minSeconds);
}

bool GameEffectRandomMove::initWithDuration(float startX, float endX, float maxY, float minY,
                                            float maxSeconds, float minSeconds)
{
    // Narrower ranges than one unit and one second would leave nothing to draw from.
    const auto ySpan = static_cast<uint32_t>(std::max(1, static_cast<int>(maxY - minY)));
    // Whole-number draws: minSeconds 4 and maxSeconds 9 give a span of 5 and a crossing of 4 to 8
    // seconds.
    const auto tSpan = static_cast<uint32_t>(std::max(1, static_cast<int>(maxSeconds - minSeconds)));
    m_currentY = minY + static_cast<float>(random32() % ySpan);
    m_crossingSeconds = minSeconds + static_cast<float>(random32() % tSpan);
    // The crossing time is a divisor below and must stay above zero.
    if (m_crossingSeconds <= 0)
        m_crossingSeconds = 1;
    if (!initDuration(m_crossingSeconds * kEndlessFactor))
        return false;
    m_startX = startX;
    m_endX = endX;
    m_maxY = maxY;
    m_minY = minY;
    m_maxSeconds = maxSeconds;
    m_minSeconds = minSeconds;
    // Share of the way covered per update: a crossing of 5 seconds gives 1/300, so 300 updates at
    // sixty a second.
    m_stepFraction = static_cast<float>(kFrameSecondsDouble / m_crossingSeconds);
    return true;
}

GameEffectRandomMove* GameEffectRandomMove::clone() const
{
    return create(m_startX, m_endX, m_maxY, m_minY, m_maxSeconds, m_minSeconds);
}

void GameEffectRandomMove::start(engine::Node* target)
{
    TimedAction::start(target);
    target->setPosition(m_startX, m_currentY);
}

void GameEffectRandomMove::update(float)
{
    engine::Node* target = getTarget();
    if (!target)
        return;
    // Computed from the frame count, not added to the last position, so rounding errors do not
    // pile up.
    target->setPositionX(m_startX + m_stepFraction * static_cast<float>(m_frameCount) * (m_endX - m_startX));
    target->setScale(m_scale);
    // The scale swings around 1 and replaces whatever scale the node had. One value just past a
    // limit is shown; the flipped step then leads back inside.
    if (m_scale > m_maxScale || m_scale < m_minScale)
        m_scaleStep = -m_scaleStep;
    m_scale += m_scaleStep;
    // Starts a new crossing at a new height and speed once the node is 300 units beyond endX. The
    // test looks only to the right, so startX has to lie left of endX.
    if (target->getPositionX() - kRestartDistance > m_endX)
    {
        m_currentY = randomBetween(m_minY, m_maxY);
        target->setPosition(m_startX, m_currentY);
        m_crossingSeconds = randomBetween(m_minSeconds, m_maxSeconds);
        m_stepFraction = static_cast<float>(kFrameSecondsDouble / m_crossingSeconds);
        m_frameCount = 0;
    }
    ++m_frameCount;
}

GameEffectQElastic* GameEffectQElastic::create(float d)
{
    return engine::create<GameEffectQElastic>(d);
}

bool GameEffectQElastic::initWithDuration(float d)
{
    if (!initDuration(d * kEndlessFactor))
        return false;
    // Keeps the plain d, because clone passes it to create, which applies the endless factor
    // again.
    m_duration = d;
    return true;
}

GameEffectQElastic* GameEffectQElastic::clone() const
{
    return create(m_duration);
}

void GameEffectQElastic::update(float)
{
    engine::Node* target = getTarget();
    if (!target)
        return;
    // Sine and cosine are a quarter turn apart, so width and height peak in turn, each within 1%
    // of 1. One cycle takes 120 updates.
    target->setScaleX(static_cast<float>(1 + kQElasticAmplitude * std::sin(static_cast<double>(m_phase))));
    target->setScaleY(static_cast<float>(1 + kQElasticAmplitude * std::cos(static_cast<double>(m_phase))));
    m_phase = static_cast<float>(m_phase + kQElasticStep);
}
