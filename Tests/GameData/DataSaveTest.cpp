/*
 * Checks that progress, options and tutorial step outlive a restart, and that a save which cannot
 * be used is moved aside and replaced by a new one. A test changes the save through CDataSave or
 * writes the file directly, calls startGame to drop the values in memory and load again, then
 * compares the results. The store keeps its database open between calls, so closeDB comes before a
 * test reads, overwrites or removes the file. The pinned clock makes the names of the damaged
 * copies predictable.
 */
#include "DataFixture.h"

#include "BuildSettings.h"
#include "Common/SQLite/SQLiteHandler.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sqlite3.h>
#include <vector>

using namespace datatest;

using SaveTest = DataTest;

TEST_F(SaveTest, FirstStartOpensLevelOneWithTheTutorialAndFullEnergy)
{
    LogLines log;
    // The fixture has already made one start; this one runs with the log captured, so that a
    // failure can print it.
    startGame();
    CDataSave* save = CDataSave::getInstance();
    EXPECT_TRUE(save->isSaveWritable()) << log.all();
    EXPECT_EQ(save->getGuideStep(), 2);
    EXPECT_EQ(save->getPlayerEnergy(), 5);
    EXPECT_TRUE(save->checkLevelUnlock(1));
    EXPECT_FALSE(save->checkLevelUnlock(2));
    EXPECT_EQ(save->getStageStar(1), 0);
    EXPECT_TRUE(save->getOptionMusic());
    EXPECT_TRUE(save->getOptionSound());
    EXPECT_TRUE(save->showAds_banner());
}

TEST_F(SaveTest, ProgressSurvivesARestart)
{
    CDataSave* save = CDataSave::getInstance();
    EXPECT_TRUE(save->updateStageData(1, 5000, 2));
    // Returns false although part of it is kept: score and stars are each held at their best, so
    // after the restart the record has the 7000 of this win and the 2 stars of the one before.
    EXPECT_FALSE(save->updateStageData(1, 7000, 1));
    EXPECT_FALSE(save->updateStageData(2, 900, 0)); // a win without stars records nothing
    save->setGuideStep(3);
    save->setOptionMusic(false);
    save->getPlayerInfo()->sethadRecharge(1);

    startGame();
    EXPECT_EQ(save->getStageScore(1), 7000);
    EXPECT_EQ(save->getStageStar(1), 2);
    EXPECT_TRUE(save->checkLevelUnlock(2));
    // Level 2 is open through the win on level 1, and the starless 900 has left no score.
    EXPECT_EQ(save->getStageScore(2), 0);
    EXPECT_EQ(save->getTotalStar(), 2);
    EXPECT_EQ(save->getGuideStep(), 3);
    EXPECT_FALSE(save->getOptionMusic());
    EXPECT_TRUE(save->showAds_gameStart()); // the paid flag is not read back
}

TEST_F(SaveTest, AWinOnALevelWithoutARowIsKept)
{
    CDataSave* save = CDataSave::getInstance();
    // Nothing has opened level 4 yet, so the win has to create its record, not just change one,
    // and then open level 5.
    EXPECT_TRUE(save->updateStageData(4, 1200, 3));
    startGame();
    EXPECT_EQ(save->getStageStar(4), 3);
    EXPECT_EQ(save->getStageScore(4), 1200);
    EXPECT_TRUE(save->checkLevelUnlock(5));
}

TEST_F(SaveTest, HighestUnlockedLevelStopsAtTheLevelCount)
{
    CDataSave* save = CDataSave::getInstance();
    EXPECT_EQ(save->getCurrentMaxUnlockLevel(), 1);
    const int count = CDataGame::getInstance()->getTotalLevelCurrentVersion();
    for (int level = 1; level <= count; ++level)
        save->updateStageData(level, 100, 1);
    // The last win opens a level past the end, so the highest level has to be limited to the count
    // instead of being taken from the records alone.
    EXPECT_TRUE(save->checkLevelUnlock(count + 1));
    EXPECT_EQ(save->getCurrentMaxUnlockLevel(), count);
}

TEST_F(SaveTest, ChapterUnlocksWithItsFirstLevel)
{
    CDataSave* save = CDataSave::getInstance();
    EXPECT_FALSE(save->checkChapterUnlock(2));
    // Level 65 is the first of chapter 2, as a chapter has 64 levels. A record with no score and
    // no stars is enough to open it.
    save->addStageData(65, 0, 0);
    EXPECT_TRUE(save->checkChapterUnlock(2));
    EXPECT_FALSE(save->checkChapterUnlock(0));
    EXPECT_FALSE(save->checkChapterUnlock(6));
}

namespace
{

// Builds a small encrypted database outside the store. The default SQL makes a player table alone,
// without the stage table that holds the progress. A caller replacing a save removes the old file
// first, so that the tables go into a new database and not into the existing one.
void writeDatabase(
    const std::string& path, const std::string& key,
    const char* sql = "CREATE TABLE player(id INTEGER, guidestep INTEGER); INSERT INTO player VALUES(0, 9);")
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The key has to be set before the first statement, since that is when SQLite first reads or
    // writes the pages.
    sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

namespace
{

constexpr const char* kSave = "data/tamberwhisk_save.sqlite";
// The clock is pinned at noon, and the tests run in UTC.
constexpr const char* kAside = "data/tamberwhisk_save.damaged-20240310-120000.sqlite";

// The save's files in the folder: the save, its journal, the damaged ones moved aside.
std::vector<std::string> saveFilesIn(const std::string& folder)
{
    // rfind with position 0 matches only at the start of a name, so this is a prefix test. The
    // names are sorted because a directory iterator promises no order.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("tamberwhisk_save", 0) == 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Everything written out to the log folder.
std::string logFolderText(const std::string& home)
{
    std::string text;
    // Iterating a missing folder would throw; without a log folder the text is simply empty.
    if (std::filesystem::is_directory(home + "log"))
        for (const auto& entry : std::filesystem::directory_iterator(home + "log"))
            text += testsupport::readFile(entry.path().string());
    return text;
}

// A save that has been played, so that it spans several pages.
std::string playedSave(const std::string& path)
{
    CDataSave* save = CDataSave::getInstance();
    for (int level = 1; level <= 40; ++level)
        save->updateStageData(level, 1000 + level, 2);
    // Closed before reading, so that the bytes are those of a finished file. The store stays
    // closed on return, which lets the caller damage the file at once.
    save->closeDB();
    return testsupport::readFile(path);
}

} // namespace

TEST_F(SaveTest, ADamagedSaveIsMovedAsideAndANewSaveKeepsLaterWins)
{
    // Each case gets the path and the bytes of a played save, and leaves a file there that must
    // not be accepted. The cases range from files that are no database at all to one that opens
    // with the right key but lacks tables.
    const struct
    {
        const char* name;
        void (*damage)(const std::string& path, const std::string& played);
    } cases[] = {
        {"cut short", [](const std::string& path, const std::string& played)
         { testsupport::writeFile(path, played.substr(0, played.size() / 2)); }},
        {"zero bytes", [](const std::string& path, const std::string&) { testsupport::writeFile(path, ""); }},
        {"scribbled over",
         [](const std::string& path, const std::string& played)
         {
             std::string scribbled = played;
             // The length stays the same and the first third is untouched, so neither the size nor
             // the start of the file gives the damage away.
             scribbled.replace(scribbled.size() / 3, 1500, std::string(1500, 'x'));
             testsupport::writeFile(path, scribbled);
         }},
        {"not a database", [](const std::string& path, const std::string&)
         { testsupport::writeFile(path, std::string(4096, 'x')); }},
        {"another key",
         [](const std::string& path, const std::string&)
         {
             std::remove(path.c_str());
             // A complete database with the tables of a save, so the key alone makes it
             // unreadable.
             writeDatabase(path, "SomeOtherKey1",
                           "CREATE TABLE player(id); CREATE TABLE stage(playerid, level, score, star);"
                           "CREATE TABLE option(type, value, name); INSERT INTO stage VALUES(0, 1, 0, 0);");
         }},
        {"missing its tables",
         [](const std::string& path, const std::string&)
         {
             std::remove(path.c_str());
             // Opens with the right key, so the fault shows only when the tables are looked for.
             writeDatabase(path, BuildSettings::kSaveKey);
         }},
    };
    CDataSave* save = CDataSave::getInstance();
    for (const auto& c : cases)
    {
        // Each case needs its own folder: the clock stands still, so a second damaged save in the
        // same folder would find the name kAside taken.
        testsupport::ScopedWritableDir home;
        startGame();
        const std::string path = home.path() + kSave;
        // The argument playedSave runs before the damage does, so the store is closed and the good
        // bytes are in hand when the file is changed.
        c.damage(path, playedSave(path));
        const std::string damaged = testsupport::readFile(path);

        LogLines log;
        testing::internal::CaptureStderr();
        startGame();
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(save->isSaveWritable()) << c.name << "\n" << log.all();
        EXPECT_EQ(testsupport::readFile(home.path() + kAside), damaged) << c.name;
        // One line feed means one report on the console: the player is told once, with the place
        // of the copy, however many steps failed inside.
        EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << c.name << ": " << stderrText;
        EXPECT_NE(stderrText.find(std::string("moved to ") + home.path() + kAside), std::string::npos)
            << c.name << ": " << stderrText;
        EXPECT_TRUE(log.contains(std::string("moved to ") + home.path() + kAside)) << c.name;
        EXPECT_NE(logFolderText(home.path()).find(std::string("moved to ") + home.path() + kAside),
                  std::string::npos)
            << c.name;
        // Forty levels had been won, so a highest level of 1 shows that nothing of the damaged
        // save was loaded.
        EXPECT_EQ(save->getCurrentMaxUnlockLevel(), 1) << c.name;

        EXPECT_TRUE(save->updateStageData(1, 4200, 3)) << c.name;
        // The next start must be silent: the replacement opens as an ordinary save, holds the new
        // win, and leaves the copy as it was.
        testing::internal::CaptureStderr();
        startGame();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(save->getStageStar(1), 3) << c.name;
        EXPECT_EQ(save->getStageScore(1), 4200) << c.name;
        EXPECT_TRUE(save->checkLevelUnlock(2)) << c.name;
        EXPECT_EQ(testsupport::readFile(home.path() + kAside), damaged) << c.name;
        EXPECT_EQ(saveFilesIn(home.path() + "data").size(), 2u) << c.name; // the save and the damaged one
        // Closed while its folder still exists, as home is destroyed at the end of each pass.
        save->closeDB();
    }
}

TEST_F(SaveTest, ASaveThatOpensIsNeverMovedOrRewritten)
{
    CDataSave* save = CDataSave::getInstance();
    save->updateStageData(1, 300, 1);
    const std::string path = writable(kSave);
    save->closeDB();
    const std::string before = testsupport::readFile(path);
    startGame();
    startGame();
    save->closeDB();
    // Comparing bytes is stricter than comparing values, since even a write of equal values
    // usually changes an SQLite file.
    EXPECT_EQ(testsupport::readFile(path), before);
    EXPECT_EQ(saveFilesIn(writable("data")), std::vector<std::string>{"tamberwhisk_save.sqlite"});
}

// A second damaged save in the same second keeps the first one's copy.
TEST_F(SaveTest, DamagedSavesNeverTakeEachOthersPlace)
{
    CDataSave* save = CDataSave::getInstance();
    for (const char* bytes : {"first", "second"})
    {
        // The start before has the file open, so it is closed before being overwritten. Both
        // passes see the same pinned second, and the second copy therefore gets the suffix -2.
        save->closeDB();
        testsupport::writeFile(writable(kSave), bytes);
        startGame();
    }
    EXPECT_EQ(testsupport::readFile(writable(kAside)), "first");
    EXPECT_EQ(testsupport::readFile(writable("data/tamberwhisk_save.damaged-20240310-120000-2.sqlite")),
              "second");
}

TEST_F(SaveTest, NullColumnsLoadWithTheirFixedValues)
{
    CDataSave* save = CDataSave::getInstance();
    save->closeDB();
    const std::string path = writable("data/tamberwhisk_save.sqlite");
    std::remove(path.c_str());
    writeDatabase(
        path, BuildSettings::kSaveKey,
        "CREATE TABLE player(id, name, guidestep, energy, getenergystart, lastcheckintime, checkindays,"
        " checkintype, unlimitenergy, unlimitenergystart, unlimitenergyend, permanentenergy, hadrecharge);"
        "INSERT INTO player VALUES(0, NULL, NULL, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1);"
        "CREATE TABLE stage(playerid, level, score, star);"
        "INSERT INTO stage VALUES(0, 1, NULL, 2), (0, 2, 40, NULL), (1, 3, 50, 3);"
        "CREATE TABLE option(type, value, name);"
        "INSERT INTO option VALUES(2, NULL, NULL);");
    startGame();
    EXPECT_TRUE(save->isSaveWritable());
    // A null step loads as 1, while a new save starts at 2, so this also shows that the save was
    // read and not replaced.
    EXPECT_EQ(save->getGuideStep(), 1);
    EXPECT_EQ(save->getPlayerInfo()->getenergy(), 3);
    EXPECT_EQ(save->getPlayerInfo()->getcheckInType(), 0);
    // A null column becomes 0 by itself; the stars in the same row are still read.
    EXPECT_EQ(save->getStageScore(1), 0);
    EXPECT_EQ(save->getStageStar(1), 2);
    EXPECT_EQ(save->getStageStar(2), 0);
    EXPECT_FALSE(save->checkLevelUnlock(3)); // another player's row
    EXPECT_FALSE(save->getOptionMusic());
    EXPECT_TRUE(save->showAds_native());
}

// Only a save without its progress is of no use; one that lacks only its option table keeps it.
TEST_F(SaveTest, ASaveMissingOnlyItsOptionTableKeepsItsProgress)
{
    const struct
    {
        const char* table;
        bool kept;
    } cases[] = {{"option", true}, {"stage", false}, {"player", false}};
    CDataSave* save = CDataSave::getInstance();
    for (const auto& c : cases)
    {
        testsupport::ScopedWritableDir home;
        startGame();
        ASSERT_TRUE(save->updateStageData(1, 5000, 3));
        save->setGuideStep(4);
        // Dropped through the store's own open connection, so the file stays a sound database with
        // the right key and only the table is absent.
        ASSERT_TRUE(
            Common::SQLiteHandler::getInstance()->execSQL(std::string("DROP TABLE ") + c.table, nullptr));

        LogLines log;
        testing::internal::CaptureStderr();
        startGame();
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(save->isSaveWritable()) << c.table;
        EXPECT_EQ(std::filesystem::exists(home.path() + kAside), !c.kept) << c.table;
        EXPECT_EQ(save->getStageStar(1), c.kept ? 3 : 0) << c.table;
        EXPECT_EQ(save->getStageScore(1), c.kept ? 5000 : 0) << c.table;
        // Step 4 was set before the table was dropped; 2 is what a new save starts with.
        EXPECT_EQ(save->getGuideStep(), c.kept ? 4 : 2) << c.table;
        if (c.kept)
        {
            EXPECT_TRUE(log.contains("警告警告：option表格不存在")) << log.all();
            EXPECT_FALSE(save->getOptionMusic()); // nothing loaded for it
            save->setOptionMusic(true);           // has no row to change, and harms nothing
            // Loads from the file again, to show that changing the absent option did no harm to
            // the stored progress.
            startGame();
            EXPECT_EQ(save->getStageScore(1), 5000);
        }
        save->closeDB();
    }
}
