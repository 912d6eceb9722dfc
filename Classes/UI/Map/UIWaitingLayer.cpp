/*
 * Puts up and takes down one waiting layer, tracked through the shared pointer uiWaitingLayer.
 * showOver sets the pointer; dismiss and onExit both clear it, so either way of leaving lets the
 * next showOver work.
 */
#include "UI/Map/UIWaitingLayer.h"

#include "ScreenServices.h"

#include "Engine/action/Actions.h"
#include "Engine/input/EventListener.h"
#include "Engine/scene/Director.h"

namespace
{
constexpr uint8_t kCoverAlpha = 100;
constexpr int kFirstFrame = 1;
constexpr int kLastFrame = 8;
constexpr float kFrameSeconds = 1.0f / 12.0f;
} // namespace

// While a layer is held, a further call does nothing, even for another parent.
void UIWaitingLayer::showOver(engine::Node* parent, int zOrder)
{
    if (uiWaitingLayer || !parent)
        return;
    uiWaitingLayer = create();
    if (uiWaitingLayer)
        parent->addChild(uiWaitingLayer, zOrder);
}

void UIWaitingLayer::dismiss()
{
    if (!uiWaitingLayer)
        return;
    uiWaitingLayer->removeFromParent();
    uiWaitingLayer = nullptr;
}

// A layer that leaves with its screen leaves no pointer behind for a late result to follow.
void UIWaitingLayer::onExit()
{
    engine::Layer::onExit();
    // A layer made through create() alone is not the one held, so its exit must not clear the
    // pointer.
    if (uiWaitingLayer == this)
        uiWaitingLayer = nullptr;
}

bool UIWaitingLayer::init()
{
    if (!engine::Layer::init())
        return false;
    ZollyMatchCommon::addTouchSwallow(this);
    initUI();
    scheduleUpdate();
    return true;
}

void UIWaitingLayer::initUI()
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addChild(engine::ColorLayer::create({0, 0, 0, kCoverAlpha}, window.width, window.height), 0);
    auto* spinner = engine::Sprite::create();
    // Without the animation the spinner stays an empty sprite, while the cover and the touch
    // swallowing still work.
    if (engine::Animate* turn =
            VisibleRect::createAnimate("Waiting_%d.png", kFirstFrame, kLastFrame, kFrameSeconds))
        spinner->runAction(engine::RepeatForever::create(turn));
    spinner->setPosition(VisibleRect::center());
    addChild(spinner, 0);
}

// The spinner is an action; nothing steps by frame.
void UIWaitingLayer::update(float /*dt*/)
{
}
