// A registry of named data records: saves or loads them all in one call, and subscribes plain
// functions to a record's changes. The pool owns no record, except that ReleaseData deletes
// those that ask for it.
#pragma once

#include "Common/DataPool/DataHeader.h"

#include <map>
#include <string>

namespace Common
{

class CDataPoolBase
{
public:
    virtual ~CDataPoolBase() = default;

    // Both do nothing and answer true in the base.
    virtual bool Save();
    virtual bool Load();
    // False when no record has that name.
    virtual bool SubscribeDataModify(const std::string& name, DataModifySubscriber subscriber);
    virtual bool DesubscribeDataModify(const std::string& name, DataModifySubscriber subscriber);
    // False when a record of that name is already held; subscribes the function when not null.
    virtual bool AddData(S_DataHeader* record, DataModifySubscriber subscriber);
    // Deletes the records that answer IsDeleteOnRelease and empties the pool.
    virtual void ReleaseData();
    virtual S_DataHeader* GetData(const std::string& name);

    // Appends the function, also when it is already there.
    bool SubscribeDataModify(S_DataHeader* record, DataModifySubscriber subscriber);
    // Removes every occurrence of the function.
    bool DesubscribeDataModify(S_DataHeader* record, DataModifySubscriber subscriber);
    S_DataHeader* FindDataByName(std::string name);

protected:
    std::map<const std::string, S_DataHeader*> m_data;
};

class DataPool : public CDataPoolBase
{
public:
    static DataPool* GetInstance();

    bool Save() override;
    bool Load() override;

private:
    DataPool() = default;
    bool _Save();
    bool _Load();
    // Runs one operation on every record in name order; a null record stops the walk with false,
    // and a record that fails is told so while the walk goes on.
    bool _ForEach(bool (S_DataHeader::*operation)());

    static DataPool* mySelf;
};

} // namespace Common
