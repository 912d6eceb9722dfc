/*
 * Runs one shared database handler against real files in a temporary writable folder: raw
 * statements, table helpers, the choice between a writable and a packaged copy, and keyed
 * databases. Rows travel from a plain callback through a shared list into the query helper, whose
 * result the tests compare. The handler is a singleton, so a database left open would outlive its
 * test; the fixture closes it after each one. Where a call has no result to check, or the wording
 * matters, the recorded console output is checked instead.
 */
#include "CoreTestSupport.h"

#include "Common/SQLite/SQLiteHandler.h"

#include <gtest/gtest.h>

using Common::SQLiteHandler;
using coretest::ConsoleRecorder;
using testsupport::readFile;

namespace
{

// Rows come back through a plain callback, so the texts it reads land here.
std::vector<std::string> g_rows;

// Joins the columns with '|' and turns a null value pointer into the word NULL, so SELECT 1, NULL
// arrives as "1|NULL". Returning 0 lets SQLite go on to the next row; any other value would abort
// the statement.
int collectRow(void*, int columns, char** values, char**)
{
    std::string row;
    for (int i = 0; i < columns; ++i)
    {
        if (i > 0)
            row += '|';
        row += values[i] ? values[i] : "NULL";
    }
    g_rows.push_back(row);
    return 0;
}

class SQLiteHandlerTest : public ::testing::Test
{
protected:
    // SQLite creates a missing database file but not a missing folder, so "data" must exist before
    // a test opens anything in it.
    void SetUp() override
    {
        engine::FileUtils::getInstance()->createDirectory(m_home.path() + "data");
        g_rows.clear();
    }
    // Runs before the fixture's members are destroyed, so the connection is gone before the
    // folders it used.
    void TearDown() override { db->closeDB(); }

    // Clears the shared list first so rows of an earlier statement cannot mix in, and returns a
    // copy that a later query cannot change. A failing statement is recorded without ending the
    // test.
    std::vector<std::string> query(const std::string& sql)
    {
        g_rows.clear();
        EXPECT_TRUE(db->execSQL(sql, collectRow)) << sql;
        return g_rows;
    }

    SQLiteHandler* db = SQLiteHandler::getInstance();
    testsupport::ScopedWritableDir m_home;
    coretest::ScopedPackage m_package;
};

using Rows = std::vector<std::string>;
// Searched for as raw bytes in the database file: absent while the file is keyed, present once it
// is decrypted.
constexpr const char* kSecretText = "the player reached level 287";

} // namespace

TEST_F(SQLiteHandlerTest, StatementsNeedAnOpenDatabaseAndReportTheirErrors)
{
    ConsoleRecorder console;
    // No database is open yet, so these calls must fail by their result. The count gives 0, the
    // same answer as for an empty table.
    EXPECT_FALSE(db->execSQL("SELECT 1", nullptr));
    EXPECT_FALSE(db->tableIsExist("player"));
    EXPECT_EQ(db->getDataCount("player"), 0);
    EXPECT_FALSE(db->encryptionDB("k"));
    EXPECT_TRUE(console.saw("please open a DB at least!"));
    db->createTable("CREATE TABLE player(id)", "player"); // nothing to create it in: said so
    // The text is matched with its full-width commas, so code and wording are both part of what is
    // expected.
    EXPECT_TRUE(
        console.saw("create table error, error code:21 ，error msg:bad parameter or other API misuse"));

    ASSERT_TRUE(db->openDB("data/errors.sqlite", ""));
    EXPECT_FALSE(db->execSQL("SELEKT nothing", nullptr));
    EXPECT_TRUE(console.saw("exec a sql error, error code:1 ，error msg:near \"SELEKT\": syntax error"));
    // The syntax error before it must leave the connection usable.
    EXPECT_EQ(query("SELECT 1, NULL"), Rows{"1|NULL"});
}

TEST_F(SQLiteHandlerTest, TablesAreFoundCreatedCountedAndDroppedByName)
{
    ASSERT_TRUE(db->openDB("data/tables.sqlite", ""));
    EXPECT_FALSE(db->tableIsExist("stage"));
    db->createTable("CREATE TABLE stage(id INTEGER, stars INTEGER, score INTEGER)", "stage");
    EXPECT_TRUE(db->tableIsExist("stage"));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(db->execSQL("INSERT INTO stage VALUES(" + std::to_string(i) + ", 3, 100)", nullptr));
    EXPECT_EQ(db->getDataCount("stage"), 10);

    ConsoleRecorder console;
    // The name is passed apart from the statement. It matches an existing table, so the call
    // reports that, although the column list differs.
    db->createTable("CREATE TABLE stage(id INTEGER)", "stage");
    EXPECT_TRUE(console.saw("try create table is already existed in this DB!"));
    db->deleteTable("stage");
    EXPECT_FALSE(db->tableIsExist("stage"));
    db->deleteTable("stage");
    EXPECT_TRUE(console.saw("try drop table is not existed in this DB!"));
}

TEST_F(SQLiteHandlerTest, TableNamesNeverBecomeSql)
{
    ASSERT_TRUE(db->openDB("data/names.sqlite", ""));
    ASSERT_TRUE(db->execSQL("CREATE TABLE player(name TEXT)", nullptr));
    ASSERT_TRUE(db->execSQL("INSERT INTO player VALUES('ann')", nullptr));
    // Pasted between quotes into a lookup by name, this would make the condition true for every
    // row and report a table that does not exist.
    const std::string hostile = "x' OR '1'='1";
    EXPECT_FALSE(db->tableIsExist(hostile));
    EXPECT_EQ(db->getDataCount("player; DROP TABLE player"), 0);
    // The double quote would end a quoted identifier early and let the second statement run; the
    // next check shows that the player table survived both attempts.
    db->deleteTable("player\"; DROP TABLE player; --");
    EXPECT_TRUE(db->tableIsExist("player"));

    // An odd name that really is a table works all the same.
    db->createTable("CREATE TABLE \"it's \"\"odd\"\"\"(v)", "it's \"odd\"");
    // SQL doubles a double quote inside a quoted identifier, while the handler takes the bare
    // name, so the quoting is the handler's job.
    EXPECT_TRUE(db->tableIsExist("it's \"odd\""));
    ASSERT_TRUE(db->execSQL("INSERT INTO \"it's \"\"odd\"\"\" VALUES(1)", nullptr));
    EXPECT_EQ(db->getDataCount("it's \"odd\""), 1);
    db->deleteTable("it's \"odd\"");
    EXPECT_FALSE(db->tableIsExist("it's \"odd\""));
}

TEST_F(SQLiteHandlerTest, TheWritableCopyWinsOverThePackagedOne)
{
    ASSERT_TRUE(db->openDB("data/config.sqlite", ""));
    ASSERT_TRUE(db->execSQL("CREATE TABLE origin(v TEXT); INSERT INTO origin VALUES('writable')", nullptr));
    // Closed before the file is read, so that the bytes copied into the package are a finished
    // database.
    db->closeDB();
    const std::string writableCopy = readFile(m_home.path() + "data/config.sqlite");
    // Both packaged files start with the same bytes, but only config.sqlite also has a writable
    // copy, so the two names take different routes.
    m_package.add("data/config.sqlite", writableCopy);
    m_package.add("data/shipped.sqlite", writableCopy);

    ASSERT_TRUE(db->openDB("data/config.sqlite", ""));
    ASSERT_TRUE(db->execSQL("UPDATE origin SET v='changed'", nullptr));
    // Opening another database closes this one first.
    ASSERT_TRUE(db->openDB("data/shipped.sqlite", ""));
    EXPECT_EQ(query("SELECT v FROM origin"), Rows{"writable"});
    // The update must have gone to the writable copy, leaving the packaged file unchanged byte for
    // byte.
    EXPECT_EQ(readFile(m_package.path() + "data/config.sqlite"), writableCopy);
    ASSERT_TRUE(db->openDB("data/config.sqlite", ""));
    // Reopening must find the earlier change, so the packaged file may not replace a writable copy
    // that exists.
    EXPECT_EQ(query("SELECT v FROM origin"), Rows{"changed"});
}

TEST_F(SQLiteHandlerTest, AKeyedDatabaseKeepsItsTextOffDiskAndOpensOnlyWithItsKey)
{
    const std::string file = m_home.path() + "data/save.sqlite";
    ASSERT_TRUE(db->openDB("data/save.sqlite", "Key0ne"));
    ASSERT_TRUE(db->execSQL("CREATE TABLE player(note TEXT)", nullptr));
    ASSERT_TRUE(db->execSQL(std::string("INSERT INTO player VALUES('") + kSecretText + "')", nullptr));
    db->closeDB();
    const std::string onDisk = readFile(file);
    ASSERT_FALSE(onDisk.empty());
    // Row text, schema text and the header that starts a plain SQLite file must all be missing, so
    // the whole file is covered and not just the table content.
    EXPECT_EQ(onDisk.find(kSecretText), std::string::npos);
    EXPECT_EQ(onDisk.find("CREATE TABLE"), std::string::npos);
    EXPECT_EQ(onDisk.find("SQLite format 3"), std::string::npos);

    ASSERT_TRUE(db->openDB("data/save.sqlite", "Key0ne"));
    EXPECT_EQ(query("SELECT note FROM player"), Rows{kSecretText});

    // A wrong key or none still opens (as it always has); the first statement fails.
    for (const char* key : {"KeyTwo", ""})
    {
        ConsoleRecorder console;
        EXPECT_TRUE(db->openDB("data/save.sqlite", key)) << key;
        EXPECT_FALSE(db->execSQL("SELECT note FROM player", collectRow)) << key;
        EXPECT_TRUE(console.saw("exec a sql error")) << key;
        EXPECT_FALSE(console.saw("Key0ne"));
    }

    ASSERT_TRUE(db->openDB("data/save.sqlite", "Key0ne"));
    // Changes the key of the open database. Afterwards the old key still opens the file but its
    // first statement fails, while the new key reads the same row.
    ASSERT_TRUE(db->encryptionDB("KeyTwo"));
    ASSERT_TRUE(db->openDB("data/save.sqlite", "Key0ne"));
    EXPECT_FALSE(db->execSQL("SELECT note FROM player", nullptr));
    ASSERT_TRUE(db->openDB("data/save.sqlite", "KeyTwo"));
    EXPECT_EQ(query("SELECT note FROM player"), Rows{kSecretText});
    EXPECT_EQ(readFile(file).find(kSecretText), std::string::npos);

    // Works on the connection opened with KeyTwo. After closing, the text is readable on disk and
    // an empty key opens the file.
    ASSERT_TRUE(db->decryptionDB());
    db->closeDB();
    EXPECT_NE(readFile(file).find(kSecretText), std::string::npos);
    ASSERT_TRUE(db->openDB("data/save.sqlite", ""));
    EXPECT_EQ(query("SELECT note FROM player"), Rows{kSecretText});
}

TEST_F(SQLiteHandlerTest, TheLoggingCallbackWritesEachColumn)
{
    ASSERT_TRUE(db->openDB("data/log.sqlite", ""));
    ConsoleRecorder console;
    EXPECT_TRUE(db->execSQL("SELECT 'ann' AS name, NULL AS level", SQLiteHandler::readFromSQLite));
    EXPECT_EQ(console.lines(), (Rows{"name: ann", "level: NULL"}));
    // The file already lies in the writable folder, and the call must still report success.
    EXPECT_TRUE(db->R2WRDB("data/log.sqlite"));
}
