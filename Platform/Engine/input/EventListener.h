// Listeners for touches, keys and named custom events. A listener is registered with the event
// dispatcher either for a node (ordered by drawing: the topmost drawn first; paused while the node
// is off screen; removed with the node) or with a fixed priority (lower first; negative ones go
// ahead of every node listener, positive ones after).
#pragma once

#include "Engine/base/Object.h"
#include "Engine/base/Types.h"
#include "Engine/input/KeyCode.h"

#include <functional>
#include <string>

namespace engine
{

class Node;
class Touch;

class EventListener : public Object
{
public:
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

private:
    friend class EventDispatcher;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    bool m_registered = false;
    bool m_enabled = true;
    bool m_removed = false;
    uint64_t m_order = 0;
};

// One finger at a time. A listener claims a touch by answering true from onBegan; only claimers
// see its moves and end. Swallowing (read after onBegan returns, so onBegan may change it) keeps
// a claimed touch from the listeners below. Visibility of the node is not looked at.
class TouchListener : public EventListener
{
public:
    static TouchListener* create() { return engine::create<TouchListener>(); }
    bool init() { return true; }

    std::function<bool(Touch*)> onBegan;
    std::function<void(Touch*)> onMoved;
    std::function<void(Touch*)> onEnded;
    std::function<void(Touch*)> onCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

private:
    bool m_swallow = false;
};

class KeyListener : public EventListener
{
public:
    static KeyListener* create() { return engine::create<KeyListener>(); }
    bool init() { return true; }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

// A mouse wheel or trackpad turn over a point, in design units; true when handled (it goes no
// further).
class WheelListener : public EventListener
{
public:
    static WheelListener* create() { return engine::create<WheelListener>(); }
    bool init() { return true; }

    std::function<bool(Vec2 location, Vec2 delta)> onScroll;
};

// A named event without data.
class CustomListener : public EventListener
{
public:
    static CustomListener* create(const std::string& name, std::function<void()> callback)
    {
        return engine::create<CustomListener>(name, std::move(callback));
    }
    bool init(const std::string& name, std::function<void()> callback)
    {
        m_name = name;
        m_callback = std::move(callback);
        return true;
    }
    const std::string& getEventName() const { return m_name; }
    void invoke() const
    {
        if (m_callback)
            m_callback();
    }

private:
    std::string m_name;
    std::function<void()> m_callback;
};

// A named event that carries data; the name tells the receiver what the data is.
class DataListener : public EventListener
{
public:
    static DataListener* create(const std::string& name, std::function<void(const void*)> callback)
    {
        return engine::create<DataListener>(name, std::move(callback));
    }
    bool init(const std::string& name, std::function<void(const void*)> callback)
    {
        m_name = name;
        m_callback = std::move(callback);
        return true;
    }
    const std::string& getEventName() const { return m_name; }
    void invoke(const void* data) const
    {
        if (m_callback)
            m_callback(data);
    }

private:
    std::string m_name;
    std::function<void(const void*)> m_callback;
};

} // namespace engine
