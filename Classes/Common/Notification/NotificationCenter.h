// The process-wide hub of named application events. Observers register under a name; a sender
// notifies the observers of one name or broadcasts to all. By convention the data points to a
// message text that each observer compares with the events it handles.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Common
{

// How a callback was reached.
enum MsgType : int
{
    MsgNotify = 0,
    MsgBroadcast = 1,
};

using ObserverCallback = std::function<void(MsgType, std::string, void*)>;

// Registers itself under its name when built and unregisters when destroyed; whoever creates it
// deletes it. It does not own the data it receives.
class Observer
{
public:
    Observer(std::string name, ObserverCallback callback);
    virtual ~Observer();
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    const std::string& getName() const { return m_name; }

private:
    friend class NotificationCenter;
    ObserverCallback m_callback;
    std::string m_name;
};

class NotificationCenter
{
public:
    static NotificationCenter* getInstance();

    // False for an empty name, a null observer, or a pair already registered (even while its
    // removal is pending).
    bool registerObserver(std::string name, Observer* observer);
    // During a delivery the entry only falls silent; it is erased when the outermost delivery
    // returns.
    void unregisterObserver(std::string name, Observer* observer);
    // Callbacks may notify, broadcast, unregister or delete observers, themselves included.
    // Observers registered during a delivery are reached from the next delivery on.
    void notify(std::string name, const void* data);
    void broadcast(const void* data);
    // Erases the entries that have fallen silent; during a delivery it waits for its end.
    void removeNow();

private:
    friend class Observer;
    struct Entry
    {
        bool active;
        Observer* observer;
        uint64_t serial; // registration order; a delivery skips entries newer than itself
    };
    using Registry = std::multimap<std::string, Entry>;

    NotificationCenter() = default;
    bool _registerObserver(const std::string& name, Observer* observer);
    void _unregisterObserver(const std::string& name, Observer* observer);
    void _notify(const std::string& name, const void* data);
    void _broadcast(const void* data);
    void _removeObserver();
    bool _isReg(const std::string& name, const Observer* observer) const;
    static bool _validParamCheck(const std::string& name, const Observer* observer);
    static bool _validParamCheck(const std::string& name);
    // A destroyed observer leaves no entry behind, under whatever names it was registered.
    void _forgetObserver(const Observer* observer);
    void _deliver(Registry::iterator from, Registry::iterator to, MsgType type, const std::string& name,
                  const void* data);

    static NotificationCenter* m_instance;
    Registry m_registry;
    uint64_t m_nextSerial = 0;
    int m_deliveryDepth = 0;
    bool m_sweepPending = false;
};

} // namespace Common
