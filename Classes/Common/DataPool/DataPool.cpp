#include "Common/DataPool/DataPool.h"

namespace Common
{

void S_DataHeader::Modify()
{
    // Called through a copy, so that a subscriber may desubscribe itself or another meanwhile.
    const std::list<DataModifySubscriber> subscribers = m_subscribers;
    for (DataModifySubscriber subscriber : subscribers)
        if (subscriber)
            subscriber(GetName(), this);
}

bool CDataPoolBase::Save()
{
    return true;
}

bool CDataPoolBase::Load()
{
    return true;
}

bool CDataPoolBase::AddData(S_DataHeader* record, DataModifySubscriber subscriber)
{
    if (!record || !m_data.emplace(record->GetName(), record).second)
        return false;
    if (subscriber)
        SubscribeDataModify(record, subscriber);
    return true;
}

S_DataHeader* CDataPoolBase::GetData(const std::string& name)
{
    const auto it = m_data.find(name);
    return it == m_data.end() ? nullptr : it->second;
}

bool CDataPoolBase::SubscribeDataModify(const std::string& name, DataModifySubscriber subscriber)
{
    S_DataHeader* record = GetData(name);
    return record && SubscribeDataModify(record, subscriber);
}

bool CDataPoolBase::DesubscribeDataModify(const std::string& name, DataModifySubscriber subscriber)
{
    S_DataHeader* record = GetData(name);
    return record && DesubscribeDataModify(record, subscriber);
}

bool CDataPoolBase::SubscribeDataModify(S_DataHeader* record, DataModifySubscriber subscriber)
{
    record->m_subscribers.push_back(subscriber);
    return true;
}

bool CDataPoolBase::DesubscribeDataModify(S_DataHeader* record, DataModifySubscriber subscriber)
{
    record->m_subscribers.remove(subscriber);
    return true;
}

S_DataHeader* CDataPoolBase::FindDataByName(std::string name)
{
    for (const auto& [key, record] : m_data)
        if (key == name)
            return record;
    return nullptr;
}

void CDataPoolBase::ReleaseData()
{
    for (auto& [name, record] : m_data)
    {
        if (record && record->IsDeleteOnRelease())
        {
            delete record;
            record = nullptr;
        }
    }
    m_data.clear();
}

DataPool* DataPool::mySelf = nullptr;

DataPool* DataPool::GetInstance()
{
    if (!mySelf)
        mySelf = new DataPool();
    return mySelf;
}

bool DataPool::Save()
{
    return _Save();
}

bool DataPool::Load()
{
    return _Load();
}

bool DataPool::_Save()
{
    return _ForEach(&S_DataHeader::SaveData);
}

bool DataPool::_Load()
{
    return _ForEach(&S_DataHeader::LoadData);
}

bool DataPool::_ForEach(bool (S_DataHeader::*operation)())
{
    for (const auto& [name, record] : m_data)
    {
        if (!record)
            return false;
        if (!(record->*operation)())
            record->OnLoadSaveFailed();
    }
    return true;
}

} // namespace Common
