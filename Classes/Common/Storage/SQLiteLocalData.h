// Text values under text keys in an SQLite file of its own under the writable path, or in memory
// for an empty file name. The connection is separate from the game's shared one.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Common
{

class SQLiteLocalData
{
public:
    // Opens the database at once; an empty name keeps it in memory.
    explicit SQLiteLocalData(std::string fileName);
    ~SQLiteLocalData();
    SQLiteLocalData(const SQLiteLocalData&) = delete;
    SQLiteLocalData& operator=(const SQLiteLocalData&) = delete;

    void init();
    void free();
    void createTable();
    void createTable(std::string sql);

    // Replaces any earlier value of the key.
    void setItem(const std::string& key, const std::string& value);
    // "" for an absent key or a NULL value.
    std::string getItem(const std::string& key);
    void removeItem(const std::string& key);

private:
    // Stops a call after free(): asserted in debug builds, refused quietly otherwise.
    bool usable() const;

    bool _initialized = false;
    sqlite3_stmt* m_readStatement = nullptr;
    sqlite3_stmt* m_removeStatement = nullptr;
    sqlite3_stmt* m_writeStatement = nullptr;
    sqlite3* m_db = nullptr;
    std::string m_fileName;
};

} // namespace Common
