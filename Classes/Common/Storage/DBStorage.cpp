#include "Common/Storage/DBStorage.h"

#include "Common/Helper/CommonHelper.h"

namespace Common
{

namespace
{

// Only texts made of number characters are converted; anything else gives the default.
bool holdsNumber(const std::string& text)
{
    return !text.empty() && CommonHelper::IsDigit(text);
}

} // namespace

DBStorage::DBStorage(std::string fileName) : m_store(std::make_unique<SQLiteLocalData>(std::move(fileName)))
{
}

DBStorage::~DBStorage() = default;

std::string DBStorage::getData(std::string key)
{
    return m_store->getItem(key);
}

std::string DBStorage::getStrData(std::string key)
{
    return getData(std::move(key));
}

int DBStorage::getIntData(std::string key, int defaultValue)
{
    const std::string text = getData(std::move(key));
    return holdsNumber(text) ? CommonHelper::String2Int(text) : defaultValue;
}

float DBStorage::getFloatData(std::string key, float defaultValue)
{
    const std::string text = getData(std::move(key));
    return holdsNumber(text) ? CommonHelper::String2Float(text) : defaultValue;
}

void DBStorage::setStrData(std::string key, std::string value)
{
    if (!key.empty())
        m_store->setItem(key, value);
}

void DBStorage::setIntData(std::string key, int value)
{
    setStrData(std::move(key), CommonHelper::Int2String(value));
}

void DBStorage::setFloatData(std::string key, float value)
{
    setStrData(std::move(key), CommonHelper::Float2String(value));
}

} // namespace Common
