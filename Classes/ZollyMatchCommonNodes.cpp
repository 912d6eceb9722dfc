/*
 * Moves nodes between parents and blocks touches below a layer.
 */
#include "ZollyMatchCommon.h"

#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Node.h"

void ZollyMatchCommon::switchNodeParent(engine::Node* node, engine::Node* newParent)
{
    engine::Node* oldParent = node->getParent();
    if (oldParent == newParent)
        return;
    // A position is relative to its parent, so it goes through world space into the new parent's
    // space. Both parents must exist.
    const engine::Vec2 world = oldParent->convertToWorldSpace(node->getPosition());
    const engine::Vec2 local = newParent->convertToNodeSpace(world);
    // Without clean-up the node's actions and timers go on under the new parent.
    engine::Ref<engine::Node> keep(node);
    // Removal drops the old parent's hold on the node; keep holds it until the new parent has it.
    node->removeFromParent(false);
    newParent->addChild(node);
    node->setPosition(local);
}

engine::TouchListener* ZollyMatchCommon::addTouchSwallow(engine::Node* layer)
{
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](engine::Touch*) { return true; };
    engine::Director::getInstance()->getEventDispatcher().addListener(listener, layer);
    return listener;
}
