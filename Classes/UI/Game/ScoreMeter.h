#pragma once
// The arithmetic of the heads-up display: where the star marks sit on the radial score meter, how
// full the meter is, which stars a score lights, and where the mission boxes stand.
#include "Engine/base/Types.h"

#include <array>

class ScoreMeter
{
public:
    // Angles clockwise from twelve o'clock, the radial progress timer's convention.
    static constexpr float kStartAngle = 170.25f;
    static constexpr float kEndAngle = 266.93f;
    static constexpr float kStarMarkRadius = 139.0f;
    // The meter is full at this share above the three-star score.
    static constexpr float kRangeOverThreeStars = 1.2f;

    ScoreMeter(int oneStar, int twoStar, int threeStar);

    float range() const { return meterRange; }
    // The angle of star k's threshold (k = 1 to 3).
    float starAngle(int star) const;
    // The position of star k's mark about the meter's centre.
    engine::Vec2 starMarkPosition(int star, engine::Vec2 centre) const;
    // The meter's fill for a score, in percent of a full turn; not limited.
    float percentFor(int score) const;
    // Stars lit by a score: a star lights only above its threshold, and only after the ones below.
    int starsLitBy(int score) const;
    int threshold(int star) const { return thresholds[static_cast<size_t>(star - 1)]; }

private:
    float shareOfRange(int value) const;

    std::array<int, 3> thresholds;
    float meterRange;
};

// The x of mission box i of count boxes of width boxWidth, centred on centreX.
float missionBoxX(float centreX, int count, int index, float boxWidth);
