/*
 * Keeps one list of listeners and, for an incoming touch, key, scroll or event, has ordered()
 * build a sorted snapshot of the live ones of the right kind, then calls them in turn. touchBegan
 * finds the listeners that claim a finger and stores them by id; later moves and the end go to
 * those claimers without a new sort. Because a handler may change listeners, nodes or touches, the
 * loops run over Ref copies and look at the removal flag again before a call.
 */
#include "Engine/input/EventDispatcher.h"

#include "Engine/input/Touch.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine
{
namespace
{

// Places of the running scene's nodes in drawing order, invisible ones included.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, uint32_t>& order)
{
    // Sorting first puts negative z-orders at the front, which the split below relies on.
    node->sortChildrenIfNeeded();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i].get(), order);
    // Children with negative z come before their parent: with A at -1 and B at 0 under P, A gets
    // 0, P 1 and B 2. The size is read before the insertion, so numbers start at 0.
    order[node] = static_cast<uint32_t>(order.size());
    for (; i < children.size(); ++i)
        numberInDrawingOrder(children[i].get(), order);
}

} // namespace

void EventDispatcher::addListener(EventListener* listener, Node* node)
{
    if (!listener || !node || listener->m_registered)
        return;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    listener->m_registered = true;
    listener->m_removed = false;
    listener->m_order = m_nextOrder++;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::addListener(EventListener* listener, int fixedPriority)
{
    if (!listener || listener->m_registered)
        return;
    listener->m_node = nullptr;
    // 0 marks a node listener in isLive and ordered, so a fixed 0 becomes 1.
    listener->m_fixedPriority = fixedPriority == 0 ? 1 : fixedPriority;
    listener->m_registered = true;
    listener->m_removed = false;
    listener->m_order = m_nextOrder++;
    m_listeners.emplace_back(listener);
}

CustomListener* EventDispatcher::addCustomListener(const std::string& name, std::function<void()> callback,
                                                   int fixedPriority)
{
    CustomListener* listener = CustomListener::create(name, std::move(callback));
    addListener(listener, fixedPriority);
    return listener;
}

void EventDispatcher::removeListener(EventListener* listener)
{
    if (!listener)
        return;
    // Set before the erase, which may drop the last reference; a dispatch already running holds
    // its own Ref and skips the listener by this flag.
    listener->m_removed = true;
    listener->m_registered = false;
    std::erase_if(m_listeners, [listener](const Ref<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersFor(Node* node)
{
    std::erase_if(m_listeners,
                  [node](const Ref<EventListener>& l)
                  {
                      if (l->m_node != node)
                          return false;
                      l->m_removed = true;
                      l->m_registered = false;
                      return true;
                  });
}

void EventDispatcher::removeCustomListeners(const std::string& name)
{
    std::erase_if(m_listeners,
                  [&name](const Ref<EventListener>& l)
                  {
                      const auto* custom = dynamic_cast<const CustomListener*>(l.get());
                      if (!custom || custom->getEventName() != name)
                          return false;
                      l->m_removed = true;
                      l->m_registered = false;
                      return true;
                  });
}

void EventDispatcher::removeAllListeners()
{
    for (auto& l : m_listeners)
    {
        l->m_removed = true;
        l->m_registered = false;
    }
    m_listeners.clear();
    // Fingers still down are forgotten, so their later moves and ends find no entry and are
    // ignored.
    m_touches.clear();
}

bool EventDispatcher::isLive(const EventListener& listener) const
{
    if (listener.m_removed || !listener.m_enabled)
        return false;
    // A fixed listener needs no node; a node's listener is silent while its node is not running.
    return listener.m_fixedPriority != 0 || (listener.m_node && listener.m_node->isRunning());
}

const std::unordered_map<const Node*, uint32_t>& EventDispatcher::drawingOrder() const
{
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (scene != m_drawingScene || Node::treeChanges() != m_drawingTree || m_drawing.empty())
    {
        m_drawing.clear();
        if (scene)
            numberInDrawingOrder(const_cast<Scene*>(scene), m_drawing);
        m_drawingScene = scene;
        m_drawingTree = Node::treeChanges();
    }
    return m_drawing;
}

template <class L>
std::vector<Ref<L>> EventDispatcher::ordered() const
{
    struct Entry
    {
        Ref<L> listener;
        int band;     // 0 negative fixed, 1 node, 2 positive fixed
        // Drawing places are negated so that the topmost node comes first: place 7 gives -7, ahead
        // of place 3 at -3. 64 bits hold any negated uint32_t.
        int64_t rank; // within the band, lower first
        uint64_t order;
    };
    const auto& drawing = drawingOrder();
    std::vector<Entry> entries;
    for (const auto& l : m_listeners)
    {
        L* typed = dynamic_cast<L*>(l.get());
        if (!typed || !isLive(*l))
            continue;
        // A node outside the running scene has no place in the map, so its listener is left out.
        if (l->m_fixedPriority != 0)
            entries.push_back(
                {Ref<L>(typed), l->m_fixedPriority < 0 ? 0 : 2, l->m_fixedPriority, l->m_order});
        else if (const auto it = drawing.find(l->m_node); it != drawing.end())
            entries.push_back({Ref<L>(typed), 1, -static_cast<int64_t>(it->second), l->m_order});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b)
              {
                  if (a.band != b.band)
                      return a.band < b.band;
                  if (a.rank != b.rank)
                      return a.rank < b.rank;
                  // At equal rank the listener added last goes first.
                  return a.order > b.order;
              });
    std::vector<Ref<L>> result;
    for (auto& e : entries)
        result.push_back(std::move(e.listener));
    return result;
}

void EventDispatcher::touchBegan(int id, Vec2 location)
{
    ActiveTouch active;
    active.touch = Ref<Touch>(new Touch(id, location));
    active.touch->release();
    for (const Ref<TouchListener>& listener : ordered<TouchListener>())
    {
        // An earlier handler in this pass may have removed or disabled this listener since the
        // snapshot.
        if (!isLive(*listener) || !listener->onBegan)
            continue;
        // Holds the node, as the next line holds the function, while the handler runs: it may
        // remove its own node or replace onBegan.
        Ref<Node> node(listener->m_node);
        auto onBegan = listener->onBegan;
        if (!onBegan(active.touch.get()))
            continue;
        active.claimers.push_back(listener);
        // Swallowing counts only after a claim; a listener that returned false lets the touch pass
        // on.
        if (listener->isSwallowTouches())
            break;
    }
    if (!active.claimers.empty())
        m_touches[id] = std::move(active);
}

void EventDispatcher::touchMoved(int id, Vec2 location)
{
    const auto it = m_touches.find(id);
    if (it == m_touches.end())
        return;
    Ref<Touch> touch = it->second.touch;
    // Copied, since a handler may end this touch or remove all listeners, which erases the map
    // entry.
    const auto claimers = it->second.claimers;
    touch->moveTo(location);
    for (const Ref<TouchListener>& listener : claimers)
    {
        // Removal is checked here, not isLive: a claimer disabled or taken off the scene in
        // mid-touch still hears the moves.
        if (listener->m_removed || !listener->onMoved)
            continue;
        Ref<Node> node(listener->m_node);
        auto onMoved = listener->onMoved;
        onMoved(touch.get());
    }
}

void EventDispatcher::touchEnded(int id, Vec2 location)
{
    finishTouch(id, location, false);
}

void EventDispatcher::touchCancelled(int id, Vec2 location)
{
    finishTouch(id, location, true);
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled)
{
    const auto it = m_touches.find(id);
    if (it == m_touches.end())
        return;
    ActiveTouch active = std::move(it->second);
    // Erased before the handlers run, so one that starts a touch with the same id does not lose it
    // afterwards.
    m_touches.erase(it);
    active.touch->moveTo(location);
    for (const Ref<TouchListener>& listener : active.claimers)
    {
        if (listener->m_removed)
            continue;
        // A cancelled touch without onCancelled ends silently; onEnded is not called in its place.
        auto handler = cancelled ? listener->onCancelled : listener->onEnded;
        if (!handler)
            continue;
        Ref<Node> node(listener->m_node);
        handler(active.touch.get());
    }
}

void EventDispatcher::keyPressed(KeyCode key)
{
    for (const Ref<KeyListener>& listener : ordered<KeyListener>())
        if (isLive(*listener) && listener->onKeyPressed)
        {
            Ref<Node> node(listener->m_node);
            auto handler = listener->onKeyPressed;
            handler(key);
        }
}

void EventDispatcher::keyReleased(KeyCode key)
{
    for (const Ref<KeyListener>& listener : ordered<KeyListener>())
        if (isLive(*listener) && listener->onKeyReleased)
        {
            Ref<Node> node(listener->m_node);
            auto handler = listener->onKeyReleased;
            handler(key);
        }
}

void EventDispatcher::wheelScrolled(Vec2 location, Vec2 delta)
{
    for (const Ref<WheelListener>& listener : ordered<WheelListener>())
        if (isLive(*listener) && listener->onScroll)
        {
            Ref<Node> node(listener->m_node);
            auto handler = listener->onScroll;
            // A handler that returns true keeps the scroll from the listeners behind it.
            if (handler(location, delta))
                return;
        }
}

void EventDispatcher::dispatchEvent(const std::string& name, const void* data)
{
    for (const Ref<DataListener>& listener : ordered<DataListener>())
        if (isLive(*listener) && listener->getEventName() == name)
            listener->invoke(data);
}

// A listener added by a callback first hears the next dispatch, since the snapshot is taken before
// the first call.
void EventDispatcher::dispatchCustomEvent(const std::string& name)
{
    for (const Ref<CustomListener>& listener : ordered<CustomListener>())
        if (isLive(*listener) && listener->getEventName() == name)
            listener->invoke();
}

} // namespace engine
