#include "DevelopmentKit/Listener/ManagerListener.h"

#include <algorithm>

void Listener::request(std::vector<ListenerCallback*>& pending, ListenerCallback* callback)
{
    if (std::find(pending.begin(), pending.end(), callback) != pending.end())
        return;
    pending.push_back(callback);
    if (m_running == 0)
        executeListener();
}

void Listener::registerListener(ListenerCallback* callback)
{
    request(m_pendingAdditions, callback);
}

void Listener::unregisterListener(ListenerCallback* callback)
{
    request(m_pendingRemovals, callback);
}

void Listener::executeListener()
{
    for (ListenerCallback* callback : m_pendingAdditions)
        if (std::find(m_active.begin(), m_active.end(), callback) == m_active.end())
            m_active.push_back(callback);
    m_pendingAdditions.clear();
    for (ListenerCallback* callback : m_pendingRemovals)
        m_active.erase(std::remove(m_active.begin(), m_active.end(), callback), m_active.end());
    m_pendingRemovals.clear();
}

void Listener::runListener(void* data)
{
    if (m_running == 0)
        executeListener();
    ++m_running;
    // A copy: a nested run never changes the list, but the copy keeps the walk plainly safe.
    const std::vector<ListenerCallback*> callbacks = m_active;
    for (ListenerCallback* callback : callbacks)
        (*callback)(data);
    --m_running;
    if (m_running == 0)
        executeListener();
}

ManagerListener* ManagerListener::getInstance()
{
    static ManagerListener* instance = new ManagerListener();
    return instance;
}

Listener* ManagerListener::find(const char* name) const
{
    auto found = m_lists.find(name ? name : "");
    return found == m_lists.end() ? nullptr : found->second.get();
}

void ManagerListener::registerListener(const char* name, ListenerCallback* callback)
{
    auto& list = m_lists[name ? name : ""];
    if (!list)
        list = std::make_unique<Listener>();
    list->registerListener(callback);
}

void ManagerListener::unregisterListener(const char* name, ListenerCallback* callback)
{
    if (Listener* list = find(name))
        list->unregisterListener(callback);
}

void ManagerListener::runListener(const char* name, void* data)
{
    if (Listener* list = find(name))
        list->runListener(data);
}
