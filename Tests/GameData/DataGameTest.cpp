#include "DataFixture.h"

#include "Engine/io/FileUtils.h"

#include <filesystem>

using namespace datatest;

namespace
{

bool exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

} // namespace

using ConfigurationTest = DataTest;

TEST_F(ConfigurationTest, LoadsTheBakedArchiveAndDeletesTheUnpackedDatabase)
{
    CDataGame* game = CDataGame::getInstance();
    EXPECT_EQ(game->getTotalLevelCurrentVersion(), 6);

    SStageConfig* first = game->getStageConfig(1);
    EXPECT_EQ(first->getoneStarScore(), 1000);
    EXPECT_EQ(first->getthreeStarScore(), 4000);
    EXPECT_EQ(first->getstepLimit(), 20);
    EXPECT_TRUE(first->getparseData());
    EXPECT_EQ(first->missionTarget, (std::map<int, int>{{1, 15}, {2, 15}}));
    EXPECT_EQ(game->getStageConfig(6)->getstepLimit(), 0); // a time level

    const auto table2 = game->getFixedTypeCheckInData(2);
    ASSERT_EQ(table2.size(), 7u);
    EXPECT_EQ(table2.front().getday(), 1);
    EXPECT_EQ(table2.front().getaward(), "EnergyTime=1");
    EXPECT_TRUE(game->getFixedTypeCheckInData(3).empty());
    EXPECT_EQ(game->getFixedTypeDayCheckInData(1, 7)->getaward(), "EnergyTime=8");
    EXPECT_EQ(game->getFixedTypeDayCheckInData(1, 8), nullptr);
    EXPECT_EQ(game->getCommonConfigData()->getcheckInUpdateTime(), 4);
    EXPECT_EQ(game->getCommonConfigData()->getcheckInTypeNum(), 2);
    EXPECT_EQ(game->getFixedTypeIDIapData(1, 1), nullptr);

    EXPECT_TRUE(exists(writable("data/tamberwhisk_game.db")));
    EXPECT_FALSE(exists(writable("data/tamberwhisk_game.sqlite")));
}

TEST_F(ConfigurationTest, UnknownLevelAnswersAnEmptyRecordWithoutCountingIt)
{
    CDataGame* game = CDataGame::getInstance();
    SStageConfig* unknown = game->getStageConfig(99);
    EXPECT_EQ(unknown->getlevel(), 99);
    EXPECT_EQ(unknown->getdata(), "");
    EXPECT_EQ(unknown->getstepLimit(), 0);
    EXPECT_TRUE(unknown->missionTarget.empty());
    EXPECT_EQ(game->getTotalLevelCurrentVersion(), 6);
}

TEST_F(ConfigurationTest, LevelTextsGiveLimitsAndMissions)
{
    const struct
    {
        const char* text;
        bool parsed;
        int steps;
        std::map<int, int> missions;
    } cases[] = {
        {R"({"missionLimit":[0,25,1,2,3],"mission":[3,10,3,20]})", true, 25, {{3, 20}}},
        {R"({"missionLimit":[0],"mission":[1,5,2]})", true, 0, {{1, 5}}},
        {R"({"mission":[4,8]})", false, 0, {{4, 8}}},
        {"not a level", false, 0, {}},
        {"[0,25]", false, 0, {}},
    };
    for (const auto& c : cases)
    {
        SStageConfig stage;
        stage.setlevel(50);
        stage.setdata(c.text);
        CDataGame::m_mapStageConfigs[50] = stage;
        SStageConfig* read = CDataGame::getInstance()->getStageConfig(50);
        EXPECT_EQ(read->getparseData(), c.parsed) << c.text;
        EXPECT_EQ(read->getstepLimit(), c.steps) << c.text;
        EXPECT_EQ(read->missionTarget, c.missions) << c.text;
    }
    CDataGame::m_mapStageConfigs.erase(50);
}

TEST_F(ConfigurationTest, ChapterArithmetic)
{
    const struct
    {
        int chapter, start, end;
    } chapters[] = {{1, 1, 64}, {3, 129, 192}, {5, 257, 320}, {0, 0, 0}, {6, 0, 0}, {-1, 0, 0}};
    for (const auto& c : chapters)
    {
        int start = -7, end = -7;
        CDataGame::getInstance()->getStartEndLevelWithChapter(c.chapter, start, end);
        EXPECT_EQ(start, c.start) << c.chapter;
        EXPECT_EQ(end, c.end) << c.chapter;
    }
    const struct
    {
        int level, chapter;
    } levels[] = {{0, 1}, {64, 1}, {65, 2}, {320, 5}, {321, 0}};
    for (const auto& c : levels)
        EXPECT_EQ(CDataGame::getInstance()->getChapterIDWithLevel(c.level), c.chapter) << c.level;
}

TEST_F(ConfigurationTest, DamagedWritableArchiveIsReplacedFromThePackage)
{
    testsupport::writeFile(writable("data/tamberwhisk_game.db"), "PK not really an archive");
    LogLines log;
    CDataGame::getInstance()->clearData();
    CDataGame::getInstance()->loadData();
    EXPECT_TRUE(log.contains("cannot be unpacked")) << log.all();
    EXPECT_EQ(CDataGame::getInstance()->getTotalLevelCurrentVersion(), 6) << log.all();
}

TEST_F(ConfigurationTest, DamagedPackagedArchiveStartsWithoutLevelsAndWritesNothingIntoThePackage)
{
    testsupport::TempDir package;
    std::filesystem::create_directories(package.file("data"));
    testsupport::writeFile(package.file("data/tamberwhisk_game.db"), "damaged");
    auto* files = engine::FileUtils::getInstance();
    const std::string realPackage = files->getDefaultResourceRootPath();
    files->setDefaultResourceRootPath(package.path());
    files->purgeCachedEntries();
    testsupport::ScopedWritableDir home;

    LogLines log;
    CDataGame::getInstance()->clearData();
    CDataGame::getInstance()->loadData();
    files->setDefaultResourceRootPath(realPackage);
    files->purgeCachedEntries();

    EXPECT_TRUE(log.contains("cannot be unpacked either")) << log.all();
    EXPECT_EQ(CDataGame::getInstance()->getTotalLevelCurrentVersion(), 0);
    EXPECT_FALSE(exists(package.file("data/tamberwhisk_game.sqlite")));
    EXPECT_FALSE(exists(home.path() + "data/tamberwhisk_game.sqlite"));
}
