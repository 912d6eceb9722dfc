// The program's one SQLite connection. One database is open at a time, optionally with a page
// key; opening another closes it first. Messages go to the console log.
#pragma once

#include <string>

struct sqlite3;

namespace Common
{

// SQLite's row callback: context, column count, column texts (null for NULL), column names.
using SQLiteRowCallback = int (*)(void*, int, char**, char**);

class SQLiteHandler
{
public:
    static SQLiteHandler* getInstance();

    // The name is relative: the writable folder's copy is taken when there is one, else the
    // packaged one, else a new database in the writable folder. True when the file is open and
    // the key, when not empty, is applied; a wrong key shows only at the first statement.
    bool openDB(std::string name, std::string key);
    void closeDB();
    // Closes the given connection; the shared one is left as it is.
    void closeDB(sqlite3* connection);
    bool tableIsExist(std::string table);
    // False when no database is open or the SQL fails; the failure is logged.
    bool execSQL(std::string sql, SQLiteRowCallback callback);
    // Whether the latest call failed because the file is no sound database (damaged pages, not a
    // database at all, or another key), rather than for a passing cause such as a lock.
    bool lastErrorIsDamage() const;

    void createTable(std::string sql, std::string table);
    void deleteTable(std::string table);
    // The number of rows in the table.
    int getDataCount(std::string table);
    // Re-keys the open database; decryptionDB removes its key.
    bool encryptionDB(std::string key);
    bool decryptionDB();

    // Part of the interface, with nothing behind them: they do nothing.
    bool R2WRDB(std::string name);
    void setValue(std::string table, std::string key, std::string value);
    void setValue(std::string table, std::string key, int value);
    void setValue(std::string table, std::string key, float value);
    std::string getStringValue(std::string table, std::string key);
    int getIntValue(std::string table, std::string key);
    float getFloatValue(std::string table, std::string key);
    void getDataInfo(std::string table, void* info);

    // Row callbacks: the first logs each column as "name: value".
    static int readFromSQLite(void* context, int columns, char** values, char** names);
    static int isExisted(void* context, int columns, char** values, char** names);
    static int loadRecordCount(void* context, int columns, char** values, char** names);

private:
    SQLiteHandler() = default;
    ~SQLiteHandler();
    bool _rekey(const void* key, int length);
    // Runs SQL with a context for the callback; false and the log line on an error.
    bool _exec(const std::string& sql, SQLiteRowCallback callback, void* context, const char* errorFormat);

    // Name prefixes of the writable and the packaged copy, and an empty name; nothing reads them.
    std::string m_writablePrefix = "wr_";
    std::string m_readPrefix = "r_";
    std::string m_noName;

    static sqlite3* m_SqliteDB;
    // The open database's file, held open with the engine's files so that no update replaces it.
    static std::string m_openPath;
    static SQLiteHandler* m_Instance;
};

} // namespace Common
