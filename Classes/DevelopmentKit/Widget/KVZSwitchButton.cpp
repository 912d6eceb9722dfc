/*
 * Keeps two pictures as children and shows one of them according to the state. The touch callbacks
 * registered in init() lead through the virtual event methods to the one stored listener, and the
 * release step also flips the state. create() must load both pictures before it sets the first
 * state, since ChangeState() can only hide pictures that exist.
 */
#include "DevelopmentKit/Widget/KVZSwitchButton.h"

#include "Engine/input/EventDispatcher.h"
#include "Engine/input/Touch.h"
#include "Engine/scene/Director.h"

KVZSwitchButton* KVZSwitchButton::create(const std::string& open, const std::string& close)
{
    KVZSwitchButton* button = engine::create<KVZSwitchButton>();
    if (!button)
        return nullptr;
    button->SetOpenButton(open);
    button->SetCloseButton(close);
    button->ChangeState(true);
    button->setAnchorPoint({0.5f, 0.5f});
    return button;
}

bool KVZSwitchButton::init()
{
    if (!Node::init())
        return false;
    auto* listener = engine::TouchListener::create();
    // A touch that OnTouchBegan() claims is kept from the listeners behind this one.
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return OnTouchBegan(touch); };
    listener->onMoved = [this](engine::Touch* touch) { OnTouchMove(touch); };
    listener->onEnded = [this](engine::Touch* touch) { OnTouchEnd(touch); };
    listener->onCancelled = [this](engine::Touch* touch) { OnTouchCancel(touch); };
    engine::Director::getInstance()->getEventDispatcher().addListener(listener, this);
    return true;
}

engine::Sprite* KVZSwitchButton::makeState(const std::string& name)
{
    engine::Sprite* sprite = KVZSprite::createWithSpriteFrameName(name);
    if (!sprite)
        return nullptr;
    const engine::Size size = sprite->getContentSize();
    // Each picture sets the node's size, so after create() the size is that of the last one made.
    setContentSize(size);
    sprite->setPosition(size.width / 2, size.height / 2);
    sprite->setAnchorPoint({0.5f, 0.5f});
    addChild(sprite);
    return sprite;
}

void KVZSwitchButton::SetOpenButton(const std::string& name)
{
    m_open = makeState(name);
}

void KVZSwitchButton::SetCloseButton(const std::string& name)
{
    m_close = makeState(name);
}

void KVZSwitchButton::ChangeState(bool open)
{
    m_state = open;
    if (m_open)
        m_open->setVisible(open);
    if (m_close)
        m_close->setVisible(!open);
}

// Only tells the listener; a simulated release does not flip the switch, because the flip lies in
// ReleaseUpEvent().
void KVZSwitchButton::SimulateTouchEvent(TouchEventType type)
{
    if (m_listener)
        m_listener(this, type);
}

bool KVZSwitchButton::OnTouchBegan(engine::Touch* touch)
{
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    // The touch area is the size of the open picture in both states, with its edges included.
    // Without that picture it shrinks to the origin point.
    const engine::Size area = m_open ? m_open->getContentSize() : engine::Size();
    const bool hit = local.x >= 0 && local.y >= 0 && local.x <= area.width && local.y <= area.height;
    if (hit)
        BeginEvent();
    return hit;
}

void KVZSwitchButton::OnTouchMove(engine::Touch*)
{
    MoveEvent();
}

// The position is not tested again: a touch that began on the switch flips it wherever the finger
// is lifted.
void KVZSwitchButton::OnTouchEnd(engine::Touch*)
{
    ReleaseUpEvent();
}

void KVZSwitchButton::OnTouchCancel(engine::Touch*)
{
    CancelUpEvent();
}

void KVZSwitchButton::BeginEvent()
{
    SimulateTouchEvent(Began);
}

void KVZSwitchButton::MoveEvent()
{
    SimulateTouchEvent(Moved);
}

void KVZSwitchButton::ReleaseUpEvent()
{
    // Flipped before the listener is told, so isOpen() already gives the new state inside the
    // callback. A cancelled touch leaves the state as it was.
    ChangeState(!m_state);
    SimulateTouchEvent(Released);
}

void KVZSwitchButton::CancelUpEvent()
{
    SimulateTouchEvent(Cancelled);
}
