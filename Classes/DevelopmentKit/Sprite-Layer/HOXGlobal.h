// The visible area of the screen as it was when first asked for, and a swept hit test of a moving
// point against a moving, turned ellipse.
#pragma once

#include "Engine/scene/Node.h"

class HOXGlobal : public engine::Node
{
public:
    static constexpr float kReferenceWidth = 1365.0f;

    static HOXGlobal* shared();
    bool init() override;

    // Whether the point meets the ellipse (semi-axes a and b along its own axes, turned by
    // angleDegrees) during the unit interval in which both move by their moves; hitTime gets when.
    static bool movingPointHitMovingEllipse(const engine::Vec2& pointStart, const engine::Vec2& pointMove,
                                            const engine::Vec2& ellipseCentre, float a, float b,
                                            float angleDegrees, const engine::Vec2& ellipseMove,
                                            float& hitTime);

    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    engine::Vec2 visibleCentre;
    float scale = 1;
};
