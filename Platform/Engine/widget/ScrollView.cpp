/*
 * Shows a container node through a clipped window and scrolls by changing the container's
 * position, which is the content offset. Drags, the wheel, setContentOffset() and the per-frame
 * update() all end in moveContainer(), the one place that tells the delegate. update() handles one
 * state at a time, in this order: finger down, animated move, glide, spring back into range. With
 * bounce on, drags and glides may leave the range and are pulled back later; with it off, each
 * move is clamped.
 */
#include "Engine/widget/ScrollView.h"

#include "Engine/input/EventDispatcher.h"
#include "Engine/input/Touch.h"
#include "Engine/render/Renderer.h"
#include "Engine/scene/Director.h"
#include "Engine/widget/ViewClip.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

// Share of the speed kept after one second of gliding.
constexpr float kGlideKeptPerSecond = 0.05f;
// Below this speed (units a second) gliding stops.
constexpr float kStopSpeed = 10.0f;
// Beyond the ends, a drag moves the content by this share of the finger's movement.
constexpr float kOverPull = 0.5f;
// Share of the remaining distance covered per second when springing back or moving animated.
constexpr float kSpringRate = 12.0f;
constexpr float kSettled = 0.5f;
// Weight of the newest movement in the measured speed.
constexpr float kSpeedSmoothing = 0.6f;

} // namespace

bool ScrollView::init(Size viewSize, Node* container)
{
    m_container = container ? container : Node::create();
    // With the anchor at the corner, the position is the content's lower left corner in the view,
    // so the offset limits need no correction for the anchor.
    m_container->setAnchorPoint(Vec2());
    m_container->setPosition(Vec2());
    addChild(m_container);
    setViewSize(viewSize);

    m_listener = TouchListener::create();
    m_listener->onBegan = [this](Touch* t) { return touchBegan(t); };
    m_listener->onMoved = [this](Touch* t) { touchMoved(t); };
    m_listener->onEnded = [this](Touch* t) { touchEnded(t); };
    m_listener->onCancelled = [this](Touch* t) { touchEnded(t); };
    m_wheel = WheelListener::create();
    m_wheel->onScroll = [this](Vec2 at, Vec2 delta)
    {
        // Returning false leaves the wheel movement unclaimed when the pointer is outside the
        // view.
        if (!containsWorld(at))
            return false;
        scrollBy(delta);
        return true;
    };
    return true;
}

void ScrollView::setViewSize(Size size)
{
    m_viewSize = size;
    setContentSize(size);
}

void ScrollView::onEnter()
{
    Node::onEnter();
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher.addListener(m_listener.get(), this);
    dispatcher.addListener(m_wheel.get(), this);
    scheduleUpdate();
}

void ScrollView::onExit()
{
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher.removeListener(m_listener.get());
    dispatcher.removeListener(m_wheel.get());
    // A touch still down when the view leaves would otherwise make touchBegan() refuse new ones
    // and hold update() in its touching branch.
    m_touching = m_dragging = false;
    Node::onExit();
}

Vec2 ScrollView::getContentOffset() const
{
    return m_container->getPosition();
}

Vec2 ScrollView::minContainerOffset() const
{
    const Size content = m_container->getContentSize();
    // A view 300 wide over content 1000 wide at scale 1 gives -700. Content smaller than the view
    // gives 0, so it stays at the origin; this also keeps low from exceeding high, as std::clamp
    // requires.
    return Vec2(std::min(0.0f, m_viewSize.width - content.width * m_container->getScaleX()),
                std::min(0.0f, m_viewSize.height - content.height * m_container->getScaleY()));
}

Vec2 ScrollView::maxContainerOffset() const
{
    return Vec2();
}

Vec2 ScrollView::clamp(Vec2 offset) const
{
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    return Vec2(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

Vec2 ScrollView::alongAxes(Vec2 delta) const
{
    return Vec2(m_direction == ScrollDirection::Vertical ? 0 : delta.x,
                m_direction == ScrollDirection::Horizontal ? 0 : delta.y);
}

void ScrollView::updateInset()
{
    // With bounce on nothing is done here, because update() springs the content back by itself.
    if (!m_bounce)
        moveContainer(clamp(getContentOffset()));
}

void ScrollView::moveContainer(Vec2 offset)
{
    // An unchanged offset returns early, so the delegate hears only of real movement.
    if (offset == m_container->getPosition())
        return;
    m_container->setPosition(offset);
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    // With bounce on, an offset out of range is accepted; update() then brings the content back.
    if (!m_bounce)
        offset = clamp(offset);
    m_velocity = Vec2();
    if (animated)
    {
        m_animateTarget = offset;
        m_animating = true;
        return;
    }
    m_animating = false;
    moveContainer(offset);
}

void ScrollView::scrollBy(Vec2 delta)
{
    // The wheel takes over from a running animation or glide, and it stops at the ends even with
    // bounce on.
    m_animating = false;
    m_velocity = Vec2();
    moveContainer(clamp(getContentOffset() + alongAxes(delta)));
}

bool ScrollView::containsWorld(Vec2 world) const
{
    return Rect(Vec2(), m_viewSize).contains(convertToNodeSpace(world));
}

bool ScrollView::touchBegan(Touch* touch)
{
    // A second finger is refused while one is down, so m_touchId names the single finger that
    // drags.
    if (m_touching || !isVisible() || !containsWorld(touch->getLocation()))
        return false;
    m_touchId = touch->getId();
    m_touching = true;
    m_dragging = false;
    m_animating = false;
    m_velocity = Vec2();
    return true;
}

void ScrollView::touchMoved(Touch* touch)
{
    if (!m_touching || touch->getId() != m_touchId)
        return;
    const Vec2 delta = alongAxes(touch->getDelta());
    if (!m_dragging)
    {
        // A tap or a jitter never moves the content.
        if (alongAxes(touch->getLocation() - touch->getStartLocation()).length() <= kDragThreshold)
            return;
        m_dragging = true;
    }
    const Vec2 current = getContentOffset();
    Vec2 next = current + delta;
    if (m_bounce)
    {
        // Past an end the content follows at half the pace: at offset 0, a drag of 20 moves it to
        // 10. The test is on the full step, so the step that crosses the end is halved as a whole.
        if (clamp(next) != next)
            next = current + delta * kOverPull;
    }
    else
        next = clamp(next);
    const float dt = static_cast<float>(Director::getInstance()->getAnimationInterval());
    // A running average, so one uneven frame does not set the glide speed. From rest, 12 units in
    // 1/60 s measure 720 units a second, of which 432 are stored.
    m_velocity = m_velocity * (1 - kSpeedSmoothing) + (delta / dt) * kSpeedSmoothing;
    moveContainer(next);
}

void ScrollView::touchEnded(Touch* touch)
{
    if (!m_touching || touch->getId() != m_touchId)
        return;
    m_touching = false;
    // A touch that never became a drag leaves no speed, so a tap does not start a glide.
    if (!m_dragging)
        m_velocity = Vec2();
    m_dragging = false;
}

void ScrollView::update(float dt)
{
    if (m_touching)
    {
        // A finger that rests lets the speed die away.
        m_velocity = m_velocity * (1 - kSpeedSmoothing);
        return;
    }
    const Vec2 offset = getContentOffset();
    if (m_animating)
    {
        // The step is capped at the whole remaining distance, so a long frame lands on the target
        // instead of passing it.
        const Vec2 step = (m_animateTarget - offset) * std::min(1.0f, kSpringRate * dt);
        if ((m_animateTarget - offset).length() < kSettled)
        {
            m_animating = false;
            moveContainer(m_animateTarget);
        }
        else
            moveContainer(offset + step);
        return;
    }
    if (m_velocity.length() > kStopSpeed)
    {
        Vec2 next = offset + m_velocity * dt;
        // Raising to the power of dt makes the decay independent of the frame rate: 1000 units a
        // second fall to 50 after one second, however many frames that took.
        m_velocity = m_velocity * std::pow(kGlideKeptPerSecond, dt);
        if (!m_bounce || clamp(next) != next)
        {
            const Vec2 limited = clamp(next);
            if (!m_bounce)
            {
                // Only the axis that hit its end loses its speed; the other one glides on.
                if (limited.x != next.x)
                    m_velocity.x = 0;
                if (limited.y != next.y)
                    m_velocity.y = 0;
                next = limited;
            }
            else
                m_velocity = m_velocity * (1 - kOverPull);
        }
        moveContainer(next);
        return;
    }
    m_velocity = Vec2();
    // Reached once neither a finger, an animation nor a glide moves the content. Inside the range
    // clamp() changes nothing and the view rests.
    const Vec2 limited = clamp(offset);
    if (limited != offset)
    {
        const Vec2 back = offset + (limited - offset) * std::min(1.0f, kSpringRate * dt);
        // The approach shrinks with the distance and would never quite arrive, so the last half
        // unit is taken in one step.
        moveContainer((limited - back).length() < kSettled ? limited : back);
    }
}

void ScrollView::visit(Renderer& renderer, const Transform& parentTransform, bool parentDirty)
{
    if (!m_visible)
        return;
    // The clip has to surround the drawing of the container and its children, and is closed before
    // the next node is drawn.
    beginRectClip(renderer, parentTransform * nodeToParentTransform(), m_viewSize);
    Node::visit(renderer, parentTransform, parentDirty);
    renderer.endClip();
}

} // namespace engine
