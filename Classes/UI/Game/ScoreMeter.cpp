/*
 * Turns scores into places on a radial meter and spaces the mission boxes. Star angles and the
 * fill both go through shareOfRange, so the fill reaches a star's mark exactly at that star's
 * threshold.
 */
#include "UI/Game/ScoreMeter.h"

#include <cmath>
#include <numbers>

namespace
{

constexpr float kFullTurn = 360;
constexpr float kPercent = 100;
// The gap between mission boxes, as a share of a box.
constexpr float kMissionBoxGap = 0.4f;

float percentOfTurn(float degrees)
{
    return degrees / kFullTurn * kPercent;
}

} // namespace

ScoreMeter::ScoreMeter(int oneStar, int twoStar, int threeStar)
    : thresholds{oneStar, twoStar, threeStar},
      meterRange(static_cast<float>(threeStar) * kRangeOverThreeStars)
{
}

float ScoreMeter::starAngle(int star) const
{
    return kStartAngle + (kEndAngle - kStartAngle) * shareOfRange(threshold(star));
}

engine::Vec2 ScoreMeter::starMarkPosition(int star, engine::Vec2 centre) const
{
    const float radians = starAngle(star) * std::numbers::pi_v<float> / 180;
    // Angles run clockwise from the top, so sine gives x and cosine y: 90 degrees lies straight to
    // the right.
    return centre + engine::Vec2(kStarMarkRadius * std::sin(radians), kStarMarkRadius * std::cos(radians));
}

float ScoreMeter::percentFor(int score) const
{
    const float start = percentOfTurn(kStartAngle), end = percentOfTurn(kEndAngle);
    // A score of 0 gives about 47.3 percent and a score equal to the range about 74.1.
    return start + (end - start) * shareOfRange(score);
}

// A level without a three-star score has no range: everything stands at the meter's start.
float ScoreMeter::shareOfRange(int value) const
{
    return meterRange > 0 ? static_cast<float>(value) / meterRange : 0;
}

int ScoreMeter::starsLitBy(int score) const
{
    int lit = 0;
    // The comparison is strict: with thresholds 100, 200 and 300, a score of 200 lights one star.
    while (lit < 3 && score > thresholds[static_cast<size_t>(lit)])
        ++lit;
    return lit;
}

float missionBoxX(float centreX, int count, int index, float boxWidth)
{
    const float step = boxWidth * (1 + kMissionBoxGap);
    // Three boxes of width 100 have a step of 140 and stand at -140, 0 and +140 from the centre.
    return centreX - (count - 1) * step * 0.5f + index * step;
}
