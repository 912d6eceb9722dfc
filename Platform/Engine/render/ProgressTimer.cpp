/*
 * Draws part of a sprite by cutting a shape out of its quad in the unit square and mapping each
 * point back to screen and texture. The percentage, set directly or by the timed action, is only
 * stored; each draw works the geometry out anew, as a smaller quad for a bar or a fan of triangles
 * for a sweep. The sprite supplies texture, blending and program, the timer the tint.
 */
#include "Engine/render/ProgressTimer.h"

#include "Engine/render/Renderer.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine
{
namespace
{

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kFullPercent = 100.0f;

// The sprite's quad, read as a map from the unit square to screen and texture.
struct QuadMap
{
    // Three corners fix the map; the fourth is taken to complete a parallelogram.
    Vertex bl, br, tl;

    Vertex at(float s, float t) const
    {
        Vertex v = bl;
        v.x = bl.x + (br.x - bl.x) * s + (tl.x - bl.x) * t;
        v.y = bl.y + (br.y - bl.y) * s + (tl.y - bl.y) * t;
        v.u = bl.u + (br.u - bl.u) * s + (tl.u - bl.u) * t;
        v.v = bl.v + (br.v - bl.v) * s + (tl.v - bl.v) * t;
        return v;
    }
};

// Clockwise from straight up, in [0, 2 pi).
float clockwiseAngle(Vec2 from, Vec2 to)
{
    // Passing x before y puts zero at straight up and makes the angle grow clockwise: a point to
    // the right gives pi/2, one to the left -pi/2, which becomes 3 pi/2.
    float angle = std::atan2(to.x - from.x, to.y - from.y);
    return angle < 0 ? angle + kTwoPi : angle;
}

// Where the ray from m at the clockwise angle leaves the unit square.
Vec2 edgePoint(Vec2 m, float angle)
{
    // The nearest side the ray heads for wins; near-zero components are left out, as they would be
    // divisors. From (0.5, 0.5) at angle 0 only the top counts: t is 0.5 and the point is (0.5,
    // 1).
    const float dx = std::sin(angle), dy = std::cos(angle);
    float t = 1e9f;
    constexpr float kTiny = 1e-6f;
    if (dx > kTiny)
        t = std::min(t, (1 - m.x) / dx);
    if (dx < -kTiny)
        t = std::min(t, -m.x / dx);
    if (dy > kTiny)
        t = std::min(t, (1 - m.y) / dy);
    if (dy < -kTiny)
        t = std::min(t, -m.y / dy);
    return Vec2(m.x + dx * t, m.y + dy * t);
}

} // namespace

bool ProgressTimer::init(Sprite* sprite)
{
    if (!sprite)
        return false;
    m_sprite = sprite;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percent)
{
    m_percent = std::clamp(percent, 0.0f, kFullPercent);
}

void ProgressTimer::draw(Renderer& renderer, const Transform& world)
{
    if (!m_sprite || !m_sprite->getFrame() || m_percent <= 0)
        return;
    if (m_type == ProgressType::Bar)
        drawBar(renderer, world);
    else
        drawRadial(renderer, world);
}

void ProgressTimer::drawBar(Renderer& renderer, const Transform& world)
{
    Vertex quad[4];
    m_sprite->fillQuad(world, quad);
    const QuadMap map{quad[0], quad[1], quad[2]};
    const float alpha = m_percent / kFullPercent;
    // Rate 1 scales an axis with the percentage, rate 0 keeps it whole. At 25 percent with rate 1
    // and midpoint 0.5, fx is 0.25 and s0 is 0.375, so the bar spans 0.375 to 0.625.
    const float fx = m_barRate.x * alpha + (1 - m_barRate.x);
    const float fy = m_barRate.y * alpha + (1 - m_barRate.y);
    const float s0 = m_midpoint.x * (1 - fx), t0 = m_midpoint.y * (1 - fy);
    Vertex corners[4] = {map.at(s0, t0), map.at(s0 + fx, t0), map.at(s0, t0 + fy), map.at(s0 + fx, t0 + fy)};
    for (Vertex& v : corners)
        setTint(v, m_displayedColor, m_displayedOpacity);
    renderer.drawQuad(m_sprite->getTexture(), m_sprite->getBlendMode(), m_sprite->getShaderProgram(),
                      corners);
}

void ProgressTimer::drawRadial(Renderer& renderer, const Transform& world)
{
    Vertex quad[4];
    m_sprite->fillQuad(world, quad);
    const QuadMap map{quad[0], quad[1], quad[2]};
    // Anticlockwise is the clockwise sweep of the mirrored square.
    const auto mirror = [this](Vec2 p) { return m_reverse ? Vec2(1 - p.x, p.y) : p; };
    const Vec2 mid = mirror(m_midpoint);
    const float end = kTwoPi * m_percent / kFullPercent;

    std::vector<std::pair<float, Vec2>> rim{{0.0f, edgePoint(mid, 0)}};
    // The outline bends only at corners already swept past. From the centre at 30 percent, end is
    // 108 degrees, so only (1, 1) at 45 degrees joins and two triangles result.
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)})
    {
        const float angle = clockwiseAngle(mid, corner);
        if (angle > 0 && angle < end)
            rim.emplace_back(angle, corner);
    }
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rim.emplace_back(end, edgePoint(mid, end));

    std::vector<Vertex> triangles;
    // The second mirroring restores the midpoint as set. Rim points are mirrored back too, so
    // reversing changes which part shows, not the picture's orientation.
    const Vec2 m = mirror(mid);
    for (size_t i = 0; i + 1 < rim.size(); ++i)
    {
        const Vec2 a = mirror(rim[i].second), b = mirror(rim[i + 1].second);
        for (Vec2 p : {m, a, b})
        {
            Vertex v = map.at(p.x, p.y);
            setTint(v, m_displayedColor, m_displayedOpacity);
            triangles.push_back(v);
        }
    }
    renderer.drawTriangles(m_sprite->getTexture(), m_sprite->getBlendMode(), m_sprite->getShaderProgram(),
                           triangles.data(), triangles.size());
}

bool ProgressFromTo::init(float seconds, float from, float to)
{
    m_from = from;
    m_to = to;
    return initDuration(seconds);
}

void ProgressFromTo::update(float progress)
{
    // Other kinds of target are left alone. From 20 to 80, progress 0.5 sets 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(m_from + (m_to - m_from) * progress);
}

} // namespace engine
