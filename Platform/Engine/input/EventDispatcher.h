// Delivers touches, keys and custom events to listeners, in priority order. Listeners may add and
// remove listeners, and remove their own node, while they are called.
#pragma once

#include "Engine/base/Object.h"
#include "Engine/base/Types.h"
#include "Engine/input/EventListener.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

class EventDispatcher
{
public:
    // For a node: ordered by the node's place in the last drawn frame, topmost first.
    void addListener(EventListener* listener, Node* node);
    // Fixed priority, which must not be 0: lower goes first; negative ahead of node listeners.
    void addListener(EventListener* listener, int fixedPriority);
    CustomListener* addCustomListener(const std::string& name, std::function<void()> callback,
                                      int fixedPriority = 1);
    void removeListener(EventListener* listener);
    void removeListenersFor(Node* node);
    void removeCustomListeners(const std::string& name);
    void removeAllListeners();

    // Touch input, in design units. Ids tell fingers apart.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    void dispatchCustomEvent(const std::string& name);
    // To the DataListeners of that name; the data lives for the call.
    void dispatchEvent(const std::string& name, const void* data);
    void wheelScrolled(Vec2 location, Vec2 delta);

private:
    struct ActiveTouch
    {
        Ref<Touch> touch;
        std::vector<Ref<TouchListener>> claimers;
    };
    template <class L>
    std::vector<Ref<L>> ordered() const;
    void finishTouch(int id, Vec2 location, bool cancelled);
    bool isLive(const EventListener& listener) const;
    // The running scene's nodes numbered in drawing order, renumbered only after the tree changed.
    const std::unordered_map<const Node*, uint32_t>& drawingOrder() const;

    std::vector<Ref<EventListener>> m_listeners;
    std::map<int, ActiveTouch> m_touches;
    uint64_t m_nextOrder = 1;
    mutable std::unordered_map<const Node*, uint32_t> m_drawing;
    mutable const Node* m_drawingScene = nullptr;
    mutable uint64_t m_drawingTree = 0;
};

} // namespace engine
