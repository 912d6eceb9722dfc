// Shows part of a sprite: a bar that grows from a midpoint, or a radial sweep clockwise from
// twelve o'clock around a midpoint. Percentages are kept within 0..100.
#pragma once

#include "Engine/action/Action.h"
#include "Engine/render/Sprite.h"
#include "Engine/scene/Node.h"

namespace engine
{

enum class ProgressType
{
    Radial,
    Bar,
};

class ProgressTimer : public Node
{
public:
    static ProgressTimer* create(Sprite* sprite) { return engine::create<ProgressTimer>(sprite); }
    using Node::init;
    bool init(Sprite* sprite);

    void setType(ProgressType type) { m_type = type; }
    void setPercentage(float percent);
    float getPercentage() const { return m_percent; }
    // In the sprite's unit square: the bar's fixed point or the sweep's centre.
    void setMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    // Bar only: which axes grow (1) and which show whole (0).
    void setBarChangeRate(Vec2 rate) { m_barRate = rate; }
    // Radial only: anticlockwise instead.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }

    void draw(Renderer& renderer, const Transform& world) override;

private:
    void drawBar(Renderer& renderer, const Transform& world);
    void drawRadial(Renderer& renderer, const Transform& world);

    Ref<Sprite> m_sprite;
    ProgressType m_type = ProgressType::Radial;
    float m_percent = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barRate{1, 1};
    bool m_reverse = false;
};

// Moves a progress timer's percentage.
class ProgressFromTo : public TimedAction
{
public:
    static ProgressFromTo* create(float seconds, float from, float to)
    {
        return engine::create<ProgressFromTo>(seconds, from, to);
    }
    bool init(float seconds, float from, float to);
    ProgressFromTo* clone() const override { return create(getDuration(), m_from, m_to); }
    ProgressFromTo* reverse() const override { return create(getDuration(), m_to, m_from); }
    void update(float progress) override;

private:
    float m_from = 0, m_to = 100;
};

} // namespace engine
