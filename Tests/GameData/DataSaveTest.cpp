#include "DataFixture.h"

#include "BuildSettings.h"

#include <cstdio>
#include <sqlite3.h>

using namespace datatest;

using SaveTest = DataTest;

TEST_F(SaveTest, FirstStartOpensLevelOneWithTheTutorialAndFullEnergy)
{
    LogLines log;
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
    EXPECT_FALSE(save->updateStageData(1, 7000, 1));
    EXPECT_FALSE(save->updateStageData(2, 900, 0)); // a win without stars records nothing
    save->setGuideStep(3);
    save->setOptionMusic(false);
    save->getPlayerInfo()->sethadRecharge(1);

    startGame();
    EXPECT_EQ(save->getStageScore(1), 7000);
    EXPECT_EQ(save->getStageStar(1), 2);
    EXPECT_TRUE(save->checkLevelUnlock(2));
    EXPECT_EQ(save->getStageScore(2), 0);
    EXPECT_EQ(save->getTotalStar(), 2);
    EXPECT_EQ(save->getGuideStep(), 3);
    EXPECT_FALSE(save->getOptionMusic());
    EXPECT_TRUE(save->showAds_gameStart()); // the paid flag is not read back
}

TEST_F(SaveTest, AWinOnALevelWithoutARowIsKept)
{
    CDataSave* save = CDataSave::getInstance();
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
    EXPECT_TRUE(save->checkLevelUnlock(count + 1));
    EXPECT_EQ(save->getCurrentMaxUnlockLevel(), count);
}

TEST_F(SaveTest, ChapterUnlocksWithItsFirstLevel)
{
    CDataSave* save = CDataSave::getInstance();
    EXPECT_FALSE(save->checkChapterUnlock(2));
    save->addStageData(65, 0, 0);
    EXPECT_TRUE(save->checkChapterUnlock(2));
    EXPECT_FALSE(save->checkChapterUnlock(0));
    EXPECT_FALSE(save->checkChapterUnlock(6));
}

namespace
{

void writeDatabase(
    const std::string& path, const std::string& key,
    const char* sql = "CREATE TABLE player(id INTEGER, guidestep INTEGER); INSERT INTO player VALUES(0, 9);")
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

TEST_F(SaveTest, AnUnreadableSaveIsReportedAndNeverOverwritten)
{
    const struct
    {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"damaged", [](const std::string& path) { testsupport::writeFile(path, std::string(4096, 'x')); }},
        {"wrong key", [](const std::string& path) { writeDatabase(path, "SomeOtherKey1"); }},
    };
    CDataSave* save = CDataSave::getInstance();
    for (const auto& c : cases)
    {
        save->closeDB();
        const std::string path = writable("data/tamberwhisk_save.sqlite");
        c.make(path);
        const std::string before = testsupport::readFile(path);

        LogLines log;
        startGame();
        EXPECT_TRUE(log.contains("cannot be read")) << c.name << "\n" << log.all();
        EXPECT_FALSE(save->isSaveWritable()) << c.name;
        EXPECT_EQ(save->getCurrentMaxUnlockLevel(), 1) << c.name; // no progress read: level 1
        save->updateStageData(1, 100, 3);
        save->setGuideStep(5);
        save->addPlayerEnergy(2, false);
        startGame();
        EXPECT_EQ(testsupport::readFile(path), before) << c.name;
    }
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
    EXPECT_EQ(save->getGuideStep(), 1);
    EXPECT_EQ(save->getPlayerInfo()->getenergy(), 3);
    EXPECT_EQ(save->getPlayerInfo()->getcheckInType(), 0);
    EXPECT_EQ(save->getStageScore(1), 0);
    EXPECT_EQ(save->getStageStar(1), 2);
    EXPECT_EQ(save->getStageStar(2), 0);
    EXPECT_FALSE(save->checkLevelUnlock(3)); // another player's row
    EXPECT_FALSE(save->getOptionMusic());
    EXPECT_TRUE(save->showAds_native());
}
