#include "Common/SQLite/SQLiteHandler.h"

#include "Common/File/FileOperation.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <cstdlib>
#include <memory>
#include <sqlite3.h>

namespace Common
{
namespace
{

constexpr const char* kNoDatabase = "please open a DB at least!";
constexpr const char* kExecError = "exec a sql error, error code:%d ，error msg:%s";

// SQL text built by sqlite3_mprintf, freed with sqlite3_free.
struct SqlFree
{
    void operator()(char* text) const { sqlite3_free(text); }
};
using SqlText = std::unique_ptr<char, SqlFree>;

// Table names reach SQL only as quoted identifiers or quoted literals, never pasted.
std::string quotedIdentifier(const std::string& table)
{
    return SqlText(sqlite3_mprintf("\"%w\"", table.c_str())).get();
}

std::string quotedLiteral(const std::string& text)
{
    return SqlText(sqlite3_mprintf("%Q", text.c_str())).get();
}

std::string databasePath(const std::string& name)
{
    auto* files = engine::FileUtils::getInstance();
    if (FileOperation::isFileExistInWRDir(name.c_str()))
        return files->getWritablePath() + name;
    const std::string packaged = files->fullPathForFilename(name);
    // Neither copy exists: the database is made in the writable folder, where it can be kept.
    return packaged.empty() ? files->getWritablePath() + name : packaged;
}

} // namespace

sqlite3* SQLiteHandler::m_SqliteDB = nullptr;
std::string SQLiteHandler::m_openPath;
SQLiteHandler* SQLiteHandler::m_Instance = nullptr;

SQLiteHandler* SQLiteHandler::getInstance()
{
    if (!m_Instance)
        m_Instance = new SQLiteHandler();
    return m_Instance;
}

SQLiteHandler::~SQLiteHandler()
{
    closeDB();
}

bool SQLiteHandler::openDB(std::string name, std::string key)
{
    if (m_SqliteDB)
        closeDB();
    const std::string path = databasePath(name);
    const int opened = sqlite3_open(path.c_str(), &m_SqliteDB);
    m_openPath = path;
    engine::FileUtils::getInstance()->holdOpen(path);
    if (opened != SQLITE_OK)
    {
        engine::log("open DB failed! error code = %d", opened);
        return false;
    }
    if (key.empty())
        return true;
    if (sqlite3_key(m_SqliteDB, key.data(), static_cast<int>(key.size())) != SQLITE_OK)
    {
        engine::log("open DB failed! password error!");
        return false;
    }
    return true;
}

void SQLiteHandler::closeDB()
{
    if (m_SqliteDB)
        sqlite3_close(m_SqliteDB);
    m_SqliteDB = nullptr;
    if (!m_openPath.empty())
        engine::FileUtils::getInstance()->releaseHeld(m_openPath);
    m_openPath.clear();
}

void SQLiteHandler::closeDB(sqlite3* connection)
{
    if (connection)
        sqlite3_close(connection);
}

bool SQLiteHandler::_exec(const std::string& sql, SQLiteRowCallback callback, void* context,
                          const char* errorFormat)
{
    char* error = nullptr;
    const int result = sqlite3_exec(m_SqliteDB, sql.c_str(), callback, context, &error);
    if (result == SQLITE_OK)
        return true;
    engine::log(errorFormat, result, error ? error : sqlite3_errmsg(m_SqliteDB));
    sqlite3_free(error);
    return false;
}

bool SQLiteHandler::tableIsExist(std::string table)
{
    if (!m_SqliteDB)
    {
        engine::log("%s", kNoDatabase);
        return false;
    }
    bool exists = false;
    const std::string sql =
        "SELECT count(type) FROM sqlite_master WHERE type='table' AND name =" + quotedLiteral(table);
    char* error = nullptr;
    if (sqlite3_exec(m_SqliteDB, sql.c_str(), isExisted, &exists, &error) != SQLITE_OK)
        engine::log("sql exec error:%s", error ? error : sqlite3_errmsg(m_SqliteDB));
    sqlite3_free(error);
    return exists;
}

bool SQLiteHandler::execSQL(std::string sql, SQLiteRowCallback callback)
{
    if (!m_SqliteDB)
    {
        engine::log("%s", kNoDatabase);
        return false;
    }
    // Callbacks keep their results in state of their own, never in the context.
    return _exec(sql, callback, nullptr, kExecError);
}

bool SQLiteHandler::lastErrorIsDamage() const
{
    const int code = m_SqliteDB ? sqlite3_errcode(m_SqliteDB) & 0xff : SQLITE_OK;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

void SQLiteHandler::createTable(std::string sql, std::string table)
{
    if (tableIsExist(table))
    {
        engine::log("try create table is already existed in this DB!");
        return;
    }
    constexpr const char* kCreateError = "create table error, error code:%d ，error msg:%s";
    // With no database there is nothing to run the SQL on; the failure is the one SQLite gives.
    if (!m_SqliteDB)
    {
        engine::log(kCreateError, SQLITE_MISUSE, sqlite3_errstr(SQLITE_MISUSE));
        return;
    }
    _exec(sql, nullptr, nullptr, kCreateError);
}

void SQLiteHandler::deleteTable(std::string table)
{
    if (!tableIsExist(table))
    {
        engine::log("try drop table is not existed in this DB!");
        return;
    }
    _exec("DROP TABLE " + quotedIdentifier(table), nullptr, nullptr,
          "drop table error, error code:%d ，error msg:%s");
}

int SQLiteHandler::getDataCount(std::string table)
{
    if (!m_SqliteDB)
    {
        engine::log("%s", kNoDatabase);
        return 0;
    }
    int count = 0;
    _exec("SELECT count(*) FROM " + quotedIdentifier(table), loadRecordCount, &count, kExecError);
    return count;
}

bool SQLiteHandler::_rekey(const void* key, int length)
{
    if (!m_SqliteDB)
    {
        engine::log("%s", kNoDatabase);
        return false;
    }
    return sqlite3_rekey(m_SqliteDB, key, length) == SQLITE_OK;
}

bool SQLiteHandler::encryptionDB(std::string key)
{
    return _rekey(key.data(), static_cast<int>(key.size()));
}

bool SQLiteHandler::decryptionDB()
{
    return _rekey(nullptr, 0);
}

bool SQLiteHandler::R2WRDB(std::string)
{
    return true;
}

void SQLiteHandler::setValue(std::string, std::string, std::string)
{
}
void SQLiteHandler::setValue(std::string, std::string, int)
{
}
void SQLiteHandler::setValue(std::string, std::string, float)
{
}

std::string SQLiteHandler::getStringValue(std::string, std::string)
{
    return {};
}

int SQLiteHandler::getIntValue(std::string, std::string)
{
    return 0;
}

float SQLiteHandler::getFloatValue(std::string, std::string)
{
    return 0.0f;
}

void SQLiteHandler::getDataInfo(std::string, void*)
{
}

int SQLiteHandler::readFromSQLite(void*, int columns, char** values, char** names)
{
    for (int i = 0; i < columns; ++i)
        engine::log("%s: %s", names[i], values[i] ? values[i] : "NULL");
    return 0;
}

int SQLiteHandler::isExisted(void* context, int columns, char** values, char**)
{
    *static_cast<bool*>(context) = columns > 0 && values[0] && values[0][0] != '0';
    return 0;
}

int SQLiteHandler::loadRecordCount(void* context, int columns, char** values, char**)
{
    *static_cast<int*>(context) = columns > 0 && values[0] ? std::atoi(values[0]) : 0;
    return 0;
}

} // namespace Common
