#include "Common/Notification/NotificationCenter.h"

#include <utility>

namespace Common
{

NotificationCenter* NotificationCenter::m_instance = nullptr;

Observer::Observer(std::string name, ObserverCallback callback)
    : m_callback(std::move(callback)), m_name(std::move(name))
{
    NotificationCenter::getInstance()->registerObserver(m_name, this);
}

Observer::~Observer()
{
    NotificationCenter* centre = NotificationCenter::getInstance();
    centre->unregisterObserver(m_name, this);
    centre->_forgetObserver(this);
    m_callback = nullptr;
    m_name.clear();
}

NotificationCenter* NotificationCenter::getInstance()
{
    if (!m_instance)
        m_instance = new NotificationCenter();
    return m_instance;
}

bool NotificationCenter::registerObserver(std::string name, Observer* observer)
{
    if (!_validParamCheck(name, observer))
        return false;
    return _registerObserver(name, observer);
}

void NotificationCenter::unregisterObserver(std::string name, Observer* observer)
{
    if (!_validParamCheck(name, observer))
        return;
    _unregisterObserver(name, observer);
}

void NotificationCenter::notify(std::string name, const void* data)
{
    if (!_validParamCheck(name))
        return;
    _notify(name, data);
}

void NotificationCenter::broadcast(const void* data)
{
    _broadcast(data);
}

void NotificationCenter::removeNow()
{
    if (m_deliveryDepth > 0)
        m_sweepPending = true;
    else
        _removeObserver();
}

bool NotificationCenter::_registerObserver(const std::string& name, Observer* observer)
{
    if (_isReg(name, observer))
        return false;
    m_registry.emplace(name, Entry{true, observer, m_nextSerial++});
    return true;
}

void NotificationCenter::_unregisterObserver(const std::string& name, Observer* observer)
{
    const auto [first, last] = m_registry.equal_range(name);
    for (auto it = first; it != last; ++it)
    {
        if (it->second.observer == observer && it->second.active)
        {
            it->second.active = false;
            removeNow();
            return;
        }
    }
}

void NotificationCenter::_forgetObserver(const Observer* observer)
{
    bool found = false;
    for (auto& [name, entry] : m_registry)
    {
        if (entry.observer != observer)
            continue;
        // The pointer goes too: an observer built at the same address during a delivery is a new
        // one, and must not be refused as already registered.
        entry.active = false;
        entry.observer = nullptr;
        found = true;
    }
    if (found)
        removeNow();
}

void NotificationCenter::_notify(const std::string& name, const void* data)
{
    const auto [first, last] = m_registry.equal_range(name);
    _deliver(first, last, MsgNotify, name, data);
}

void NotificationCenter::_broadcast(const void* data)
{
    _deliver(m_registry.begin(), m_registry.end(), MsgBroadcast, std::string(), data);
}

// Entries are never erased while a delivery runs, so the walk's iterators stay valid whatever
// the callbacks do; entries inserted meanwhile are told apart by their serial.
void NotificationCenter::_deliver(Registry::iterator from, Registry::iterator to, MsgType type,
                                  const std::string& name, const void* data)
{
    const uint64_t newest = m_nextSerial;
    ++m_deliveryDepth;
    for (auto it = from; it != to; ++it)
    {
        const Entry& entry = it->second;
        if (!entry.active || entry.serial >= newest)
            continue;
        // A copy, so that the observer may destroy itself while its callback runs.
        const ObserverCallback callback = entry.observer->m_callback;
        if (callback)
            callback(type, name, const_cast<void*>(data));
    }
    if (--m_deliveryDepth == 0 && m_sweepPending)
        _removeObserver();
}

void NotificationCenter::_removeObserver()
{
    m_sweepPending = false;
    for (auto it = m_registry.begin(); it != m_registry.end();)
        it = it->second.active ? std::next(it) : m_registry.erase(it);
}

bool NotificationCenter::_isReg(const std::string& name, const Observer* observer) const
{
    const auto [first, last] = m_registry.equal_range(name);
    for (auto it = first; it != last; ++it)
        if (it->second.observer == observer)
            return true;
    return false;
}

bool NotificationCenter::_validParamCheck(const std::string& name, const Observer* observer)
{
    return !name.empty() && observer != nullptr;
}

bool NotificationCenter::_validParamCheck(const std::string& name)
{
    return !name.empty();
}

} // namespace Common
