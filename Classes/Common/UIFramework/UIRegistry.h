// The registries of the data-driven screen framework: named touch callbacks, so that a layout
// record can name a widget's callback as text; the receiver that every factory-built widget calls;
// widgets by id, name and node tag; and the base of per-screen logic objects.
#pragma once

#include "Engine/base/Object.h"
#include "Engine/widget/Widget.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Common
{

using TouchKind = engine::ui::Widget::TouchEventType;
using EventCallback = std::function<void(engine::Object* sender, TouchKind kind, void* userData)>;

// Pairs a callback with the name it is looked up by. UICallbackManger stores these records by
// pointer, keyed by name.
class s_EventCallbackData
{
public:
    const std::string& getname() const { return m_name; }
    void setname(const std::string& name) { m_name = name; }
    const EventCallback& getcallback() const { return m_callback; }
    void setcallback(EventCallback callback) { m_callback = std::move(callback); }

private:
    // A record whose name was never set answers this text, not an empty string.
    std::string m_name = "NULL";
    EventCallback m_callback;
};

class UILogicReceiver
{
public:
    // Gets the event name as text and no user data pointer, unlike invokeEventCallback.
    void onBtnUniCallback(engine::Object* sender, TouchKind kind, const std::string& eventName);
};

class UICallbackManger
{
public:
    static constexpr size_t kInitialBuckets = 10;

    static UICallbackManger* getInstance();
    UICallbackManger();
    ~UICallbackManger();

    // Takes ownership when the name is free; otherwise the record stays the caller's.
    void bindCallback(s_EventCallbackData* data) { _bindCallback(data); }
    // Gives the record back to the caller.
    void unbindCallback(const std::string& name) { _unbindCallback(name); }
    void invokeEventCallback(const std::string& name, engine::Object* sender, TouchKind kind, void* userData);
    // The record stays owned by m_callbacks, so the caller must not delete it.
    s_EventCallbackData* getEventCallbackData(const std::string& name) const;
    UILogicReceiver* getLogicReceiver() const { return m_receiver.get(); }

    bool _isExistData(const std::string& name) const;
    void _invokeEventCallback(const EventCallback& callback, engine::Object* sender, TouchKind kind,
                              void* userData);
    bool _init();
    void _clear();

    static std::shared_ptr<UICallbackManger> m_instance;
    // A std::once_flag cannot be reset: what it guards runs once per process, even if m_instance
    // is emptied later.
    static std::once_flag instance_created;

private:
    bool _bindCallback(s_EventCallbackData* data);
    void _unbindCallback(const std::string& name);
    void _clearEventCallbackData();

    // Erasing an entry deletes its record, so an unbind that hands the record back has to release
    // the pointer first.
    std::unordered_map<std::string, std::unique_ptr<s_EventCallbackData>> m_callbacks;
    std::unique_ptr<UILogicReceiver> m_receiver;
};

class UILogicBase
{
public:
    UILogicBase(const std::string& name, int value) : m_name(name), m_value(value) { initLogic(); }
    virtual ~UILogicBase() = default;
    // By default loading reports success and releasing does nothing, so a screen without such work
    // need not override them.
    virtual bool onLoadLogic() { return true; }
    virtual void onReleaseLogic() {}
    virtual bool initLogic() { return true; }

private:
    std::string m_name;
    int m_value;
};

// Widgets are held by id, and names map to ids, so a lookup by name takes two steps: name to id,
// then id to widget.
class UIManger
{
public:
    static constexpr int InvalidWidgetID = -1;
    static constexpr int InvalidWidgetTag = -1;
    static constexpr size_t kInitialBuckets = 10;

    static UIManger* getInstance();
    UIManger();
    ~UIManger();

    int regWidget(engine::ui::Widget* widget, const std::string& name, int tag);
    void unregWidget(engine::ui::Widget* widget, bool cleanup = true);
    void unregWidget(int id, bool cleanup = true);
    void unregWidget(const std::string& name, bool cleanup = true);
    // An int passed to unregWidget means an id, so removal by tag needs a name of its own.
    void unregWidgetWithTag(int tag, bool cleanup = true);
    engine::ui::Widget* getWidget(int id) const;
    engine::ui::Widget* getWidget(const std::string& name) const;
    void clear() { _clear(); }

    static int NextValidID;
    static std::shared_ptr<UIManger> m_instance;
    static std::once_flag instance_created;

    // Hands out the current value and then advances it: with NextValidID at 7 the caller gets 7
    // and the next one 8.
    int _getValidID() { return NextValidID++; }
    bool _makeName2ID(const std::string& name, int id);
    bool _makeID2Widget(int id, engine::ui::Widget* widget);
    void _regWidget(engine::ui::Widget* widget, int id, int tag, const std::string& name);
    void _unregWidget(int id, bool cleanup);
    void _deleteMap(int id);
    int _findWidgetID(engine::ui::Widget* widget) const;
    int _findWidgetID(const std::string& name) const;
    // Returns a list because several widgets may carry the same tag, while a name leads to one id.
    std::vector<int> _findWidgetID(int tag) const;
    void _clearWidget(engine::ui::Widget* widget);
    bool _init();
    void _clear();

private:
    // The Ref keeps a registered widget alive for as long as its entry stays here.
    std::map<int, engine::Ref<engine::ui::Widget>> m_widgets;
    // An entry must go together with its id in m_widgets, or the name would lead to an id without
    // a widget.
    std::unordered_map<std::string, int> m_names;
};

} // namespace Common
