// Typed values kept as text in a key-value SQLite store that this object owns.
#pragma once

#include "Common/Storage/SQLiteLocalData.h"
#include "Common/Storage/StorageInterface.h"

#include <memory>

namespace Common
{

class DBStorage final : public StorageInterface
{
public:
    // The file name is relative to the writable path; "" keeps the store in memory.
    explicit DBStorage(std::string fileName);
    ~DBStorage();

    // A stored text that is not a plain number, or no text, gives the default.
    int getIntData(std::string key, int defaultValue) override;
    float getFloatData(std::string key, float defaultValue) override;
    std::string getStrData(std::string key) override;
    std::string getData(std::string key) override;

    // Writes with an empty key are ignored.
    void setIntData(std::string key, int value) override;
    void setFloatData(std::string key, float value) override;
    void setStrData(std::string key, std::string value) override;

private:
    std::string m_defaultFileName = "save.db";
    std::unique_ptr<SQLiteLocalData> m_store;
};

} // namespace Common
