/*
 * Implements an arc move, a sprite with a breathing scale and a layer that filters touches, plus
 * the touch guard built on that layer. The arc is worked out from the state saved in start. The
 * sprite keeps its base scale apart from the scale shown, and update adds the breath to the base.
 * The layer decides at the start of each touch whether to swallow it.
 */
#include "DevelopmentKit/Sprite-Layer/NodeHelpers.h"

#include "DevelopmentKit/Sprite-Layer/Breathing.h"
#include "Engine/base/Log.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/input/Touch.h"
#include "Engine/scene/Director.h"

#include <cmath>

namespace
{

constexpr float kDegreesToRadians = 0.017453292f;
constexpr engine::Color4B kClear{255, 255, 255, 0};
// Above anything a screen adds; tests find the guard by its name.
constexpr int kTouchGuardZOrder = 9999;
const char* const kTouchGuardName = "swallowTouchLayer";

} // namespace

CircleMoveTo* CircleMoveTo::create(float duration, engine::Vec2 centre, float angle)
{
    auto* action = new CircleMoveTo();
    action->initWithDuration(duration, centre, angle);
    action->autorelease();
    return action;
}

bool CircleMoveTo::initWithDuration(float duration, engine::Vec2 centre, float angle)
{
    if (!initDuration(duration))
        return false;
    m_centre = centre;
    m_angle = angle;
    return true;
}

// Logs and returns null, so this action cannot go into anything that needs to copy it.
engine::Action* CircleMoveTo::clone() const
{
    engine::log("CircleMoveTo: no copy");
    return nullptr;
}

void CircleMoveTo::start(engine::Node* target)
{
    TimedAction::start(target);
    // Position and rotation are read when the action starts, not when it is created, so earlier
    // moves in a sequence count.
    m_startPosition = target->getPosition();
    m_startRotation = target->getRotation();
}

void CircleMoveTo::update(float progress)
{
    engine::Node* target = getTarget();
    if (!target)
        return;
    // Turns the starting offset by the negated angle, which is clockwise with y pointing up.
    // Around (0, 0) from (0, 10), an angle of 90 ends at (10, 0). Starting afresh from the saved
    // offset each time keeps the radius constant.
    const float r = m_angle * progress * kDegreesToRadians;
    const engine::Vec2 d = m_startPosition - m_centre;
    const float c = std::cos(-r);
    const float s = std::sin(-r);
    target->setPosition(m_centre + engine::Vec2(d.x * c - d.y * s, d.x * s + d.y * c));
    target->setRotation(m_startRotation + m_angle * progress);
}

ElasticSprite* ElasticSprite::create(const std::string& fileName)
{
    // The plain sprite serves only to load the picture and get its frame.
    engine::Sprite* picture = engine::Sprite::create(fileName);
    if (!picture || !picture->getFrame())
        return nullptr;
    return createWithSpriteFrame(picture->getFrame());
}

ElasticSprite* ElasticSprite::createWithSpriteFrame(engine::SpriteFrame* frame)
{
    if (!frame)
        return nullptr;
    return engine::create<ElasticSprite>(frame);
}

ElasticSprite* ElasticSprite::createWithSpriteFrameName(const std::string& name)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getFrame(name);
    if (!frame)
    {
        engine::log("Invalid spriteFrameName: %.255s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool ElasticSprite::init(engine::SpriteFrame* frame)
{
    return Sprite::init(frame);
}

void ElasticSprite::setBounceEnable(bool on)
{
    // A repeated call with the same value must not restart the phase or schedule again.
    if (on == m_bBounceEnabled)
        return;
    m_bBounceEnabled = on;
    if (on)
    {
        scheduleUpdate();
        return;
    }
    m_phase = 0;
    unscheduleUpdate();
}

// Records the base that update breathes around, then applies it. update itself calls the Sprite
// setters, since going through these would take each breath into the base and the sprite would
// keep growing.
void ElasticSprite::setScaleX(float scale)
{
    m_baseScaleX = scale;
    Sprite::setScaleX(scale);
}

void ElasticSprite::setScaleY(float scale)
{
    m_baseScaleY = scale;
    Sprite::setScaleY(scale);
}

void ElasticSprite::setScale(float scale)
{
    m_baseScaleX = m_baseScaleY = scale;
    Sprite::setScale(scale);
}

void ElasticSprite::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void ElasticSprite::onEnter()
{
    Sprite::onEnter();
    // Breathing is on by default without a call to setBounceEnable, so this is where it normally
    // starts.
    if (m_bBounceEnabled)
        scheduleUpdate();
}

void ElasticSprite::onExit()
{
    Sprite::onExit();
}

void ElasticSprite::update(float dt)
{
    if (!m_bBounceEnabled)
        return;
    const double amplitude = m_bounceAmplitude;
    // Sine plus 1 runs from 0 to 2, so the sprite never shrinks below its base: with amplitude
    // 0.015 and base 1 the width moves between 1 and 1.03. The amount is added, not multiplied, so
    // it weighs more on a small base.
    Sprite::setScaleX(
        static_cast<float>(m_baseScaleX + (std::sin(static_cast<double>(m_phase)) + 1) * amplitude));
    Sprite::setScaleY(
        static_cast<float>(m_baseScaleY + (std::cos(static_cast<double>(m_phase)) + 1) * amplitude));
    // Taking off 20 pi removes ten whole turns, so the scale does not jump at the wrap.
    m_phase = breathing::advance(m_phase, m_bounceFrequency, dt);
}

// Adds a guard on every call; ask hasTouchGuard first where one may already stand.
void raiseTouchGuard(engine::Node* node)
{
    node->addChild(SwallowTouchLayer::create(engine::Size(0, 0)), kTouchGuardZOrder, kTouchGuardName);
}

void liftTouchGuard(engine::Node* node)
{
    node->removeChildByName(kTouchGuardName);
}

bool hasTouchGuard(const engine::Node* node)
{
    return node->getChildByName(kTouchGuardName) != nullptr;
}

SwallowTouchLayer* SwallowTouchLayer::create()
{
    return create(kClear);
}

SwallowTouchLayer* SwallowTouchLayer::create(engine::Size size)
{
    SwallowTouchLayer* layer = create();
    if (layer)
        layer->setContentSize(size);
    return layer;
}

SwallowTouchLayer* SwallowTouchLayer::create(engine::Color4B colour)
{
    return engine::create<SwallowTouchLayer>(colour);
}

bool SwallowTouchLayer::init(engine::Color4B colour)
{
    if (!ColorLayer::init(colour))
        return false;
    m_listener = engine::TouchListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onBegan = [this](engine::Touch* touch) { return OnTouchBegan(touch); };
    m_listener->onMoved = [this](engine::Touch* touch) { OnTouchMove(touch); };
    m_listener->onEnded = [this](engine::Touch* touch) { OnTouchEnd(touch); };
    // Registered against this layer, unlike the fixed priority of CLayerMask, so its place among
    // the handlers comes from the node.
    engine::Director::getInstance()->getEventDispatcher().addListener(m_listener, this);
    return true;
}

// Claims every touch, and swallows it only when it falls outside the rectangle.
bool SwallowTouchLayer::OnTouchBegan(engine::Touch* touch)
{
    // Node space makes the test hold when the layer or a parent is moved or scaled.
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    const engine::Size size = getContentSize();
    const bool inside = engine::Rect(0, 0, size.width, size.height).contains(local);
    // The flag belongs to the listener, not to the touch, so each new touch has to set it again.
    m_listener->setSwallowTouches(!inside);
    return true;
}
