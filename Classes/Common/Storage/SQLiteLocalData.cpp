#include "Common/Storage/SQLiteLocalData.h"

#include "Common/Log/Logger.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <cassert>
#include <sqlite3.h>

namespace Common
{

namespace
{

const char* const kCreateTable = "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY,value TEXT);";
const char* const kRead = "SELECT value FROM data WHERE key=?;";
const char* const kWrite = "REPLACE INTO data (key, value) VALUES (?,?);";
const char* const kRemove = "DELETE FROM data WHERE key=?;";
const char* const kInMemory = ":memory:";
constexpr int kWholeText = -1; // up to the terminating zero

// The result codes of a statement's steps are or-ed together, as every one of them must be OK,
// ROW or DONE for the call to have worked.
bool isFine(int codes, bool rowAllowed)
{
    return codes == SQLITE_OK || codes == SQLITE_DONE || (rowAllowed && codes == SQLITE_ROW);
}

int bindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    return sqlite3_bind_text(statement, index, text.c_str(), kWholeText, SQLITE_TRANSIENT);
}

} // namespace

SQLiteLocalData::SQLiteLocalData(std::string fileName) : m_fileName(std::move(fileName))
{
    init();
}

SQLiteLocalData::~SQLiteLocalData()
{
    free();
}

void SQLiteLocalData::init()
{
    if (_initialized)
        return;
    const std::string path =
        m_fileName.empty() ? kInMemory : engine::FileUtils::getInstance()->getWritablePath() + m_fileName;
    int codes = sqlite3_open(path.c_str(), &m_db);
    createTable();
    codes |= sqlite3_prepare_v2(m_db, kRead, kWholeText, &m_readStatement, nullptr);
    codes |= sqlite3_prepare_v2(m_db, kWrite, kWholeText, &m_writeStatement, nullptr);
    codes |= sqlite3_prepare_v2(m_db, kRemove, kWholeText, &m_removeStatement, nullptr);
    if (codes != SQLITE_OK)
        engine::log("Error initializing DB");
    // Counted as open even after a failure: the later calls report their own errors.
    _initialized = true;
}

void SQLiteLocalData::free()
{
    if (!_initialized)
        return;
    sqlite3_finalize(m_readStatement);
    sqlite3_finalize(m_removeStatement);
    sqlite3_finalize(m_writeStatement);
    sqlite3_close(m_db);
    m_readStatement = m_removeStatement = m_writeStatement = nullptr;
    m_db = nullptr;
    _initialized = false;
}

void SQLiteLocalData::createTable()
{
    createTable(kCreateTable);
}

void SQLiteLocalData::createTable(std::string sql)
{
    sqlite3_stmt* statement = nullptr;
    int codes = sqlite3_prepare_v2(m_db, sql.c_str(), kWholeText, &statement, nullptr);
    codes |= sqlite3_step(statement);
    codes |= sqlite3_finalize(statement);
    if (!isFine(codes, false))
        Logger::log_error("Error in CREATE TABLE");
}

bool SQLiteLocalData::usable() const
{
    assert(_initialized && "the store was freed");
    return _initialized;
}

void SQLiteLocalData::setItem(const std::string& key, const std::string& value)
{
    if (!usable())
        return;
    int codes = bindText(m_writeStatement, 1, key);
    codes |= bindText(m_writeStatement, 2, value);
    codes |= sqlite3_step(m_writeStatement);
    codes |= sqlite3_reset(m_writeStatement);
    if (!isFine(codes, false))
        engine::log("Error in SQLiteLocalData.setItem()");
}

std::string SQLiteLocalData::getItem(const std::string& key)
{
    if (!usable())
        return "";
    // The statement stays stepped until the next read resets it.
    int codes = sqlite3_reset(m_readStatement);
    codes |= bindText(m_readStatement, 1, key);
    const int step = sqlite3_step(m_readStatement);
    codes |= step;
    std::string value;
    if (step == SQLITE_ROW)
        if (const unsigned char* text = sqlite3_column_text(m_readStatement, 0))
            value = reinterpret_cast<const char*>(text);
    if (!isFine(codes, true))
        engine::log("Error in SQLiteLocalData.getItem()");
    return value;
}

void SQLiteLocalData::removeItem(const std::string& key)
{
    if (!usable())
        return;
    int codes = bindText(m_removeStatement, 1, key);
    codes |= sqlite3_step(m_removeStatement);
    codes |= sqlite3_reset(m_removeStatement);
    if (!isFine(codes, false))
        engine::log("Error in SQLiteLocalData.removeItem()");
}

} // namespace Common
