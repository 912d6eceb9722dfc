#include "DataFixture.h"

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
    REQUIRE_CONFIGURATION();
    CDataSave* save = CDataSave::getInstance();
    EXPECT_EQ(save->getCurrentMaxUnlockLevel(), 1);
    for (int level = 1; level <= 6; ++level)
        save->updateStageData(level, 100, 1);
    EXPECT_TRUE(save->checkLevelUnlock(7));
    EXPECT_EQ(save->getCurrentMaxUnlockLevel(), 6);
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

void writeDatabase(const std::string& path, const std::string& key)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    sqlite3_exec(db, "CREATE TABLE player(id INTEGER, guidestep INTEGER); INSERT INTO player VALUES(0, 9);", nullptr,
                 nullptr, nullptr);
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
