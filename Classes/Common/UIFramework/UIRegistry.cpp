#include "Common/UIFramework/UIRegistry.h"

#include "Common/Log/Logger.h"
#include "Engine/scene/Node.h"

namespace Common
{

std::shared_ptr<UICallbackManger> UICallbackManger::m_instance;
std::once_flag UICallbackManger::instance_created;
std::shared_ptr<UIManger> UIManger::m_instance;
std::once_flag UIManger::instance_created;
int UIManger::NextValidID = 0;

void UILogicReceiver::onBtnUniCallback(engine::Object* sender, TouchKind kind, const std::string& eventName)
{
    if (!dynamic_cast<engine::Node*>(sender))
    {
        Logger::log_warn("UILogicReceiver : the sender of %s is not a node", eventName.c_str());
        return;
    }
    if (eventName.empty())
    {
        Logger::log_warn("UILogicReceiver : a touch without an event name");
        return;
    }
    UICallbackManger::getInstance()->invokeEventCallback(eventName, sender, kind, nullptr);
}

UICallbackManger* UICallbackManger::getInstance()
{
    std::call_once(instance_created, [] { m_instance = std::make_shared<UICallbackManger>(); });
    return m_instance.get();
}

UICallbackManger::UICallbackManger() : m_callbacks(kInitialBuckets)
{
    _init();
}

UICallbackManger::~UICallbackManger()
{
    _clear();
}

bool UICallbackManger::_init()
{
    m_receiver = std::make_unique<UILogicReceiver>();
    return true;
}

void UICallbackManger::_clear()
{
    _clearEventCallbackData();
    m_receiver.reset();
}

void UICallbackManger::_clearEventCallbackData()
{
    m_callbacks.clear();
}

bool UICallbackManger::_isExistData(const std::string& name) const
{
    return m_callbacks.count(name) > 0;
}

bool UICallbackManger::_bindCallback(s_EventCallbackData* data)
{
    if (!data || _isExistData(data->getname()))
        return false;
    m_callbacks.emplace(data->getname(), std::unique_ptr<s_EventCallbackData>(data));
    return true;
}

void UICallbackManger::_unbindCallback(const std::string& name)
{
    auto found = m_callbacks.find(name);
    if (found == m_callbacks.end())
        return;
    found->second.release(); // the record goes back to its caller
    m_callbacks.erase(found);
}

s_EventCallbackData* UICallbackManger::getEventCallbackData(const std::string& name) const
{
    auto found = m_callbacks.find(name);
    return found == m_callbacks.end() ? nullptr : found->second.get();
}

void UICallbackManger::invokeEventCallback(const std::string& name, engine::Object* sender, TouchKind kind,
                                           void* userData)
{
    const s_EventCallbackData* data = getEventCallbackData(name);
    if (data && data->getcallback())
        _invokeEventCallback(data->getcallback(), sender, kind, userData);
}

void UICallbackManger::_invokeEventCallback(const EventCallback& callback, engine::Object* sender,
                                            TouchKind kind, void* userData)
{
    // A copy: the callback may unbind its own record.
    EventCallback call = callback;
    call(sender, kind, userData);
}

UIManger* UIManger::getInstance()
{
    std::call_once(instance_created, [] { m_instance = std::make_shared<UIManger>(); });
    return m_instance.get();
}

UIManger::UIManger() : m_names(kInitialBuckets)
{
    _init();
}

UIManger::~UIManger()
{
    _clear();
}

bool UIManger::_init()
{
    _clear();
    return true;
}

void UIManger::_clear()
{
    m_names.clear();
    m_widgets.clear();
}

int UIManger::regWidget(engine::ui::Widget* widget, const std::string& name, int tag)
{
    const int id = _getValidID();
    if (!_makeName2ID(name, id))
        return InvalidWidgetID;
    if (!_makeID2Widget(id, widget))
    {
        m_names.erase(name);
        return InvalidWidgetID;
    }
    _regWidget(widget, id, tag, name);
    return id;
}

bool UIManger::_makeName2ID(const std::string& name, int id)
{
    return m_names.emplace(name, id).second;
}

bool UIManger::_makeID2Widget(int id, engine::ui::Widget* widget)
{
    return m_widgets.emplace(id, engine::Ref<engine::ui::Widget>(widget)).second;
}

void UIManger::_regWidget(engine::ui::Widget*, int, int, const std::string&)
{
}

void UIManger::unregWidget(engine::ui::Widget* widget, bool cleanup)
{
    const int id = _findWidgetID(widget);
    if (id != InvalidWidgetID)
        _unregWidget(id, cleanup);
}

void UIManger::unregWidget(int id, bool cleanup)
{
    _unregWidget(id, cleanup);
}

void UIManger::unregWidget(const std::string& name, bool cleanup)
{
    const int id = _findWidgetID(name);
    if (id != InvalidWidgetID)
        _unregWidget(id, cleanup);
}

void UIManger::unregWidgetWithTag(int tag, bool cleanup)
{
    for (int id : _findWidgetID(tag))
        _unregWidget(id, cleanup);
}

void UIManger::_unregWidget(int id, bool)
{
    auto found = m_widgets.find(id);
    if (found == m_widgets.end())
        return;
    engine::Ref<engine::ui::Widget> widget = found->second; // lives until the maps are clean
    _deleteMap(id);
    _clearWidget(widget.get());
}

void UIManger::_clearWidget(engine::ui::Widget*)
{
    // The registry's reference went with its map entry.
}

void UIManger::_deleteMap(int id)
{
    m_widgets.erase(id);
    std::erase_if(m_names, [id](const auto& entry) { return entry.second == id; });
}

int UIManger::_findWidgetID(engine::ui::Widget* widget) const
{
    for (const auto& [id, registered] : m_widgets)
        if (registered.get() == widget)
            return id;
    return InvalidWidgetID;
}

int UIManger::_findWidgetID(const std::string& name) const
{
    auto found = m_names.find(name);
    return found == m_names.end() ? InvalidWidgetID : found->second;
}

std::vector<int> UIManger::_findWidgetID(int tag) const
{
    std::vector<int> ids;
    for (const auto& [id, widget] : m_widgets)
        if (widget && widget->getTag() == tag)
            ids.push_back(id);
    return ids;
}

engine::ui::Widget* UIManger::getWidget(int id) const
{
    auto found = m_widgets.find(id);
    return found == m_widgets.end() ? nullptr : found->second.get();
}

engine::ui::Widget* UIManger::getWidget(const std::string& name) const
{
    return getWidget(_findWidgetID(name));
}

} // namespace Common
