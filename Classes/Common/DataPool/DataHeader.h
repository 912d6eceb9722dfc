// The base of every data record in the pool: it knows how to save, load and reset itself, and
// calls its subscribers whenever it reports a change.
#pragma once

#include <list>
#include <string>

namespace Common
{

class S_DataHeader;
using DataModifySubscriber = void (*)(const std::string& name, S_DataHeader* record);

class S_DataHeader
{
public:
    S_DataHeader() = default;
    virtual ~S_DataHeader() = default;

    // The record's key in the pool.
    virtual const std::string& GetName() { return m_name; }
    virtual bool SaveData() = 0;
    virtual bool LoadData() = 0;
    // Calls every subscriber in subscription order.
    virtual void Modify();
    // Whether the pool deletes the record when it is released.
    virtual bool IsDeleteOnRelease() = 0;
    // Called by the pool after SaveData or LoadData answered false.
    virtual void OnLoadSaveFailed() = 0;

protected:
    friend class CDataPoolBase;

    std::list<DataModifySubscriber> m_subscribers; // duplicates allowed
    std::string m_name = "S_DataHeader";           // subclasses set their own
};

} // namespace Common
