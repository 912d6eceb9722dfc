// Named callback lists. A list defers the registrations and removals made while it runs its
// callbacks, so that the list it walks never changes under it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The registrant owns the callable and keeps it alive while it is registered; lists compare
// callbacks by address.
using ListenerCallback = std::function<void(void* data)>;

class Listener
{
public:
    void registerListener(ListenerCallback* callback);
    void unregisterListener(ListenerCallback* callback);
    void runListener(void* data);
    void executeListener();
    const std::vector<ListenerCallback*>& active() const { return m_active; }

private:
    void request(std::vector<ListenerCallback*>& pending, ListenerCallback* callback);

    std::vector<ListenerCallback*> m_active;
    std::vector<ListenerCallback*> m_pendingRemovals;
    std::vector<ListenerCallback*> m_pendingAdditions;
    // Runs in progress: a callback may run its own list again, and only the outermost run's end
    // applies the requests.
    int m_running = 0;
};

class ManagerListener
{
public:
    static ManagerListener* getInstance();
    void registerListener(const char* name, ListenerCallback* callback);
    void unregisterListener(const char* name, ListenerCallback* callback);
    void runListener(const char* name, void* data);
    Listener* find(const char* name) const;

private:
    std::map<std::string, std::unique_ptr<Listener>> m_lists;
};
