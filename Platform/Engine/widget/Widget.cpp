/*
 * Turns raw touches into a highlight state, the widget's own reaction and then a single user
 * callback. A touch is taken only if it begins on a visible, enabled widget, and it then runs
 * through moves to an end or a cancel. Subclasses hook in through virtual methods that run before
 * the callback, so the callback already sees their new state. The same base places pictures as
 * centred children and applies percentage positions, and the horizontal box builds on it to set
 * children side by side.
 */
#include "Engine/widget/Widget.h"

#include "Engine/base/Log.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/input/Touch.h"
#include "Engine/render/Sprite.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"

#include <algorithm>

namespace engine::ui
{

Widget::~Widget() = default;

bool Widget::init()
{
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return Node::init();
}

Sprite* Widget::makePicture(const std::string& name, TextureResType type)
{
    if (name.empty())
        return nullptr;
    return type == TextureResType::Plist ? Sprite::createFromFrame(name) : Sprite::create(name);
}

void Widget::replacePicture(Sprite*& slot, Sprite* picture, int z)
{
    if (slot)
        removeChild(slot);
    slot = picture;
    if (!picture)
        return;
    // Only a widget with neither width nor height takes the picture's size, so the first picture
    // loaded fixes the size and later ones are centred in it.
    if (getContentSize().width <= 0 && getContentSize().height <= 0)
        setContentSize(picture->getContentSize());
    picture->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(picture, z);
}

void Widget::addTouchEventListener(TouchCallback callback)
{
    m_touchCallback = std::move(callback);
    setTouchEnabled(true);
}

void Widget::setTouchEnabled(bool enabled)
{
    m_touchEnabled = enabled;
    if (!enabled || m_listener)
        return;
    // One listener is made and then kept. Switching touches off leaves it registered, and the flag
    // tested in onBegan turns new touches away.
    m_listener = TouchListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onBegan = [this](Touch* touch)
    {
        if (!m_touchEnabled || !m_enabled || !isVisible() || !hitTest(touch->getLocation()))
            return false;
        m_highlighted = true;
        onPressStateChanged();
        report(TouchEventType::Began);
        return true;
    };
    m_listener->onMoved = [this](Touch* touch)
    {
        // Sliding off drops the highlight and sliding back restores it, but Moved is reported for
        // every move, inside or not.
        const bool inside = hitTest(touch->getLocation());
        if (inside != m_highlighted)
        {
            m_highlighted = inside;
            onPressStateChanged();
        }
        onTouchMovedInside(touch);
        report(TouchEventType::Moved);
    };
    m_listener->onEnded = [this](Touch* touch)
    {
        m_highlighted = false;
        onPressStateChanged();
        const bool inside = hitTest(touch->getLocation());
        // The widget reacts before the callback, so a check box has already flipped when its
        // listener reads it. Lifting the finger outside counts as Canceled.
        if (inside)
            onTouchEndedInside(touch);
        report(inside ? TouchEventType::Ended : TouchEventType::Canceled);
    };
    m_listener->onCancelled = [this](Touch*)
    {
        m_highlighted = false;
        onPressStateChanged();
        report(TouchEventType::Canceled);
    };
    Director::getInstance()->getEventDispatcher().addListener(m_listener.get(), this);
}

void Widget::report(TouchEventType type)
{
    // The callback may remove this widget from its parent; the extra reference keeps it alive
    // until the call returns.
    Ref<Widget> keep(this);
    if (m_touchCallback)
    {
        // Calling a copy lets the callback replace m_touchCallback without destroying the function
        // that is still running.
        auto callback = m_touchCallback;
        callback(this, type);
    }
}

void Widget::setEnabled(bool enabled)
{
    m_enabled = enabled;
    onEnabledChanged();
}

bool Widget::hitTest(Vec2 world) const
{
    const Vec2 local = convertToNodeSpace(world);
    const Size size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void Widget::setPositionType(PositionType type)
{
    m_positionType = type;
    applyPercent();
}

void Widget::setPositionPercent(Vec2 percent)
{
    m_percent = percent;
    applyPercent();
}

void Widget::applyPercent()
{
    // Without a parent there is nothing to take a fraction of; onEnter tries again once the widget
    // is in a scene.
    if (m_positionType == PositionType::Percent && getParent())
        setNormalizedPosition(m_percent);
}

void Widget::onEnter()
{
    applyPercent();
    Node::onEnter();
}

void HBox::doLayout()
{
    float x = 0;
    float height = 0;
    sortChildrenIfNeeded();
    for (const auto& child : getChildren())
    {
        const Rect box = child->getBoundingBox();
        const Vec2 anchor = child->getAnchorPointInPoints();
        // A position places the anchor, so the anchor's scaled distance is added to reach it from
        // the left edge. At x = 40, an unscaled child 100 wide with its anchor at 50 goes to 90,
        // and the next starts at 140.
        child->setPosition(x + anchor.x * child->getScaleX(), anchor.y * child->getScaleY());
        x += box.size.width;
        height = std::max(height, box.size.height);
    }
    Widget::setContentSize(Size(x, height));
}

void HBox::onEnter()
{
    doLayout();
    Layout::onEnter();
}

} // namespace engine::ui
