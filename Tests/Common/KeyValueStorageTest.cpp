/*
 * Runs the SQLite key/value stores through writes, typed reads, removal and reopening, and checks
 * the result both through the stores and with a direct query on the file. The stores get bare file
 * names, so the file-backed cases first set up a ScopedWritableDir to decide the folder; an empty
 * name gives a store in memory. Failures do not come back from the calls used here, so they are
 * looked for in the console log.
 */
#include "Common/Storage/DBStorage.h"
#include "Engine/base/Log.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

// Counts through a connection of its own, so the result is what reached the file. The starting -1
// stays when the query fails, which keeps a missing table apart from an empty one.
int rowsIn(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    int rows = -1;
    sqlite3_exec(
        db, "SELECT COUNT(*) FROM data;",
        [](void* out, int, char** values, char**)
        {
            *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

} // namespace

TEST(DBStorage, ValuesReplaceEachOtherAndSurviveReopening)
{
    testsupport::ScopedWritableDir dir;
    {
        // The inner scope destroys this store before the rows are counted and the file is opened
        // again.
        Common::DBStorage store("kv.db");
        store.setIntData("a", 5);
        store.setIntData("a", 7);
        store.setFloatData("half", 0.5f);
        store.setStrData("name", "quill mere");
        store.setStrData("", "lost");
        store.setIntData("", 1);
        EXPECT_EQ(store.getIntData("a", 0), 7);
    }
    // Three rows are left, for a, half and name: the second write to a replaced the first, and the
    // writes under the empty key stored nothing.
    EXPECT_EQ(rowsIn(dir.path() + "kv.db"), 3);
    Common::DBStorage again("kv.db");
    EXPECT_EQ(again.getIntData("a", 0), 7);
    // The untyped read shows how a float is kept: as text with six decimals.
    EXPECT_EQ(again.getData("half"), "0.500000");
    EXPECT_FLOAT_EQ(again.getFloatData("half", 9.0f), 0.5f);
    EXPECT_EQ(again.getStrData("name"), "quill mere");
    EXPECT_EQ(again.getStrData(""), "");
}

TEST(DBStorage, TypedReadsFallBackToTheDefault)
{
    Common::DBStorage store(""); // in memory
    const struct
    {
        const char* stored;
        int asInt;
        float asFloat;
    } cases[] = {
        {"12", 12, 12.0f},     {"abc", 3, 3.0f},
        {"1-2", 1, 1.0f}, // passes the digit test; the conversion stops at the minus
        {"-4.75", -4, -4.75f}, {"1e5", 3, 3.0f},
    };
    // The default is 3 in both reads, so "abc" and "1e5" fall back because of their letters, while
    // "-4.75" is converted, and cut to -4 as an int.
    for (const auto& c : cases)
    {
        store.setStrData("k", c.stored);
        EXPECT_EQ(store.getIntData("k", 3), c.asInt) << c.stored;
        EXPECT_FLOAT_EQ(store.getFloatData("k", 3.0f), c.asFloat) << c.stored;
    }
    EXPECT_EQ(store.getIntData("absent", 3), 3);
    EXPECT_EQ(store.getData("absent"), "");
}

TEST(DBStorage, MemoryStoreKeepsNothing)
{
    {
        Common::DBStorage store("");
        store.setStrData("k", "v");
        EXPECT_EQ(store.getStrData("k"), "v");
    }
    Common::DBStorage fresh("");
    EXPECT_EQ(fresh.getStrData("k"), "");
}

TEST(SQLiteLocalData, RemovesAndReportsFailuresOnTheConsole)
{
    testsupport::ScopedWritableDir dir;
    Common::SQLiteLocalData store("local.db");
    store.setItem("k", "v");
    store.removeItem("k");
    EXPECT_EQ(store.getItem("k"), "");

    std::vector<std::string> lines;
    const int sink = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
    {
        // A folder that does not exist: the open fails, and every call after it too.
        testsupport::ScopedWritableDir broken;
        Common::SQLiteLocalData bad("missing/dir/local.db");
        bad.setItem("k", "v");
        EXPECT_EQ(bad.getItem("k"), "");
    }
    // The sink writes to a local vector and ASSERT_GE below may leave the test early, so it is
    // removed first.
    engine::removeLogSink(sink);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Error initializing DB"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Error in SQLiteLocalData.setItem()"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Error in SQLiteLocalData.getItem()"), lines.end());
}
