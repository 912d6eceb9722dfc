/*
 * Lays the pages in a row on one strip node and shows a page by moving the strip left by that many
 * view widths. A touch drags the strip directly; letting go picks the current page or a neighbour
 * and hands it to scrollToPage(). That sets a target which update() then approaches frame by
 * frame. Touches are heard only between onEnter() and onExit(), and one finger is followed at a
 * time.
 */
#include "Engine/widget/PageView.h"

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

// Movement before a touch counts as a page drag.
constexpr float kDragStart = 10.0f;
constexpr float kSpringRate = 12.0f;
constexpr float kSettled = 0.5f;
// A finger leaving faster than this (units a second) turns the page whatever the distance.
constexpr float kFlickSpeed = 1500.0f;

} // namespace

bool PageView::init()
{
    m_strip = Node::create();
    addChild(m_strip);
    m_touch = TouchListener::create();
    m_touch->onBegan = [this](Touch* t)
    {
        if (m_touchId >= 0 || !isVisible() || m_pages.empty() ||
            !Rect(Vec2(), m_contentSize).contains(convertToNodeSpace(t->getLocation())))
            return false;
        m_touchId = t->getId();
        m_dragging = false;
        m_settling = false;
        m_speed = 0;
        // A new touch stops any settling, so the drag starts from wherever the strip is at that
        // moment.
        m_dragStart = m_strip->getPositionX();
        return true;
    };
    m_touch->onMoved = [this](Touch* t)
    {
        if (t->getId() != m_touchId)
            return;
        const float dx = t->getLocation().x - t->getStartLocation().x;
        // The threshold holds only until the drag starts; afterwards the finger may return close
        // to its start and the strip still follows.
        if (!m_dragging && std::fabs(dx) <= kDragStart)
            return;
        m_dragging = true;
        // Movement per frame turned into units a second: 30 units at an interval of 1/60 s give
        // 1800, enough for a flick.
        m_speed = t->getDelta().x / static_cast<float>(Director::getInstance()->getAnimationInterval());
        m_strip->setPositionX(m_dragStart + dx);
    };
    const auto release = [this](Touch* t)
    {
        if (t->getId() != m_touchId)
            return;
        m_touchId = -1;
        const float dx = t->getLocation().x - t->getStartLocation().x;
        size_t target = m_current;
        // The strip moves left to reveal the next page, so forward means a negative distance or
        // speed.
        const bool forward = dx < -m_threshold || m_speed < -kFlickSpeed;
        const bool back = dx > m_threshold || m_speed > kFlickSpeed;
        if (m_dragging && forward && m_current + 1 < m_pages.size())
            ++target;
        else if (m_dragging && back && m_current > 0)
            --target;
        m_dragging = false;
        // Also called with an unchanged target: the strip then springs back and the listener hears
        // nothing.
        scrollToPage(target, true);
    };
    m_touch->onEnded = release;
    m_touch->onCancelled = release;
    return true;
}

void PageView::addPage(Node* page)
{
    if (!page)
        return;
    m_pages.push_back(page);
    m_strip->addChild(page);
    layoutPages();
}

Node* PageView::getPage(size_t index) const
{
    return index < m_pages.size() ? m_pages[index] : nullptr;
}

float PageView::offsetOfPage(size_t index) const
{
    return -static_cast<float>(index) * m_contentSize.width;
}

void PageView::layoutPages()
{
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        m_pages[i]->setAnchorPoint(Vec2());
        m_pages[i]->setPosition(static_cast<float>(i) * m_contentSize.width, 0);
    }
    // Puts the strip straight on the current page, since a new width changes the offset of each
    // page but the first.
    m_strip->setPositionX(offsetOfPage(m_current));
}

void PageView::setContentSize(Size size)
{
    Node::setContentSize(size);
    // The strip does not exist until init() has run, and a size may be set before that.
    if (m_strip)
        layoutPages();
}

void PageView::scrollToPage(size_t index, bool animated)
{
    if (m_pages.empty())
        return;
    // Past the end means the last page: index 9 of 3 pages becomes 2. The empty check above keeps
    // the subtraction from wrapping.
    index = std::min(index, m_pages.size() - 1);
    const bool changed = index != m_current;
    m_current = index;
    m_target = offsetOfPage(index);
    if (animated)
        m_settling = true;
    else
        m_strip->setPositionX(m_target);
    if (changed && m_listener)
    {
        // The listener may release the view; this holds it until the call returns.
        Ref<Node> keep(this);
        m_listener(this, PageViewEvent::Turning);
    }
}

void PageView::onEnter()
{
    Node::onEnter();
    Director::getInstance()->getEventDispatcher().addListener(m_touch.get(), this);
    scheduleUpdate();
}

void PageView::onExit()
{
    Director::getInstance()->getEventDispatcher().removeListener(m_touch.get());
    // A touch cut off by leaving would otherwise keep its id here, and onBegan would refuse later
    // touches.
    m_touchId = -1;
    Node::onExit();
}

void PageView::update(float dt)
{
    if (!m_settling)
        return;
    const float x = m_strip->getPositionX();
    if (std::fabs(m_target - x) < kSettled)
    {
        m_strip->setPositionX(m_target);
        m_settling = false;
        return;
    }
    // At 1/60 s a step covers 12/60 = 0.2 of the remaining distance. The cap at 1 stops a long
    // frame from overshooting.
    m_strip->setPositionX(x + (m_target - x) * std::min(1.0f, kSpringRate * dt));
}

void PageView::visit(Renderer& renderer, const Transform& parentTransform, bool parentDirty)
{
    if (!m_visible)
        return;
    beginRectClip(renderer, parentTransform * nodeToParentTransform(), m_contentSize);
    Node::visit(renderer, parentTransform, parentDirty);
    renderer.endClip();
}

} // namespace engine
