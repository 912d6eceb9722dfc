/*
 * Takes the visible area from the director once, when the shared node is first asked for, and
 * derives the centre and the scale against the reference width from it. The ellipse test is static
 * and uses none of that state.
 */
#include "DevelopmentKit/Sprite-Layer/HOXGlobal.h"

#include "Engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kNoMotion = 0.000001;

} // namespace

HOXGlobal* HOXGlobal::shared()
{
    // The static initialiser runs init a single time, so later changes of the visible area do not
    // reach these fields.
    static HOXGlobal* instance = []
    {
        auto* node = new HOXGlobal();
        node->init();
        return node;
    }();
    return instance;
}

bool HOXGlobal::init()
{
    auto* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    scale = visibleSize.width / kReferenceWidth;
    visibleCentre = {visibleSize.width / 2 + visibleOrigin.x, visibleSize.height / 2 + visibleOrigin.y};
    return true;
}

bool HOXGlobal::movingPointHitMovingEllipse(const engine::Vec2& pointStart, const engine::Vec2& pointMove,
                                            const engine::Vec2& ellipseCentre, float a, float b,
                                            float angleDegrees, const engine::Vec2& ellipseMove,
                                            float& hitTime)
{
    hitTime = 0;
    const float theta = static_cast<float>(angleDegrees * kPi / 180.0);
    const float s = std::sin(theta), c = std::cos(theta);
    // Taking the ellipse's move off the point's leaves a fixed ellipse; turning by -theta then
    // lines its axes up with x and y.
    const float dvx = pointMove.x - ellipseMove.x, dvy = pointMove.y - ellipseMove.y;
    const float dpx = pointStart.x - ellipseCentre.x, dpy = pointStart.y - ellipseCentre.y;
    const float vx = dvx * c + dvy * s, vy = -dvx * s + dvy * c;
    const float px = dpx * c + dpy * s, py = -dpx * s + dpy * c;
    const float a2 = a * a, b2 = b * b;
    const float qa = vx * vx * b2 + vy * vy * a2;
    const float qb = 2 * (px * vx * b2 + py * vy * a2);
    const float qc = px * px * b2 + py * py * a2 - a2 * b2;
    // Without relative motion the quadratic has no usable roots, so only the starting position
    // decides.
    if (std::fabs(static_cast<double>(qa)) <= kNoMotion)
        return px * px / a2 + py * py / b2 <= 1;
    const float d = qb * qb - 4 * qa * qc;
    if (d < 0)
        return false;
    const float root = std::sqrt(d);
    const float r1 = (root - qb) / 2 / qa;
    const float r2 = (-qb - root) / 2 / qa;
    // Roots on both sides of 0 mean the point starts inside; hitTime stays 0.
    if ((r1 <= 0 && r2 >= 0) || (r2 <= 0 && r1 >= 0))
        return true;
    if ((r1 >= 0 && r1 <= 1) || (r2 >= 0 && r2 <= 1))
    {
        // The smaller root is the entry. From (-3, 0) moving (4, 0) at a unit circle the roots are
        // 1 and 0.5, so hitTime is 0.5.
        hitTime = std::min(r1, r2);
        return true;
    }
    return false;
}
