/*
 * Claims and swallows touches through a listener that init registers at a fixed priority and
 * onExit removes.
 */
#include "DevelopmentKit/Sprite-Layer/LayerMask.h"

#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/scene/Director.h"

CLayerMask::~CLayerMask() = default;

bool CLayerMask::init()
{
    if (!Layer::init())
        return false;
    m_listener = engine::TouchListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onBegan = [](engine::Touch*) { return true; };
    // Registered here and not in onEnter, so a mask serves for one stay on screen; create a new
    // one for the next.
    engine::Director::getInstance()->getEventDispatcher().addListener(m_listener.get(), kMaskPriority);
    return true;
}

void CLayerMask::onExit()
{
    // Once gone the mask blocks nothing more, even when it comes back.
    if (m_listener)
        engine::Director::getInstance()->getEventDispatcher().removeListener(m_listener.get());
    Layer::onExit();
}
