/*
 * Checks the configuration store after a start: level records, check-in awards, chapter arithmetic
 * and recovery from damaged archives. The fixture has already loaded the store from the real
 * package into a fresh writable folder when a test body begins. Expected level values come from
 * the JSON sources instead of being written here, so they follow the level set. The store is one
 * shared instance, so a test that reloads it calls clearData before loadData, and one that changes
 * shared state puts it back.
 */
#include "DataFixture.h"

#include "Engine/io/FileUtils.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace datatest;

namespace
{

bool exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// The level sources that the package was baked from.
std::string levelSourcePath(int level)
{
    // The environment variable must be set before the tests run: getenv returns null for an unset
    // one, and a std::string cannot be built from null.
    return std::string(std::getenv("QUILLMERE_RESOURCES_DIR")) + "/maps/Level_" + std::to_string(level) +
           ".json";
}

int levelSourceCount()
{
    // Counts up from level 1 to the first gap: sources 1, 2 and 4 would give 2, so the files must
    // be numbered without holes.
    int count = 0;
    while (exists(levelSourcePath(count + 1)))
        ++count;
    return count;
}

rapidjson::Document levelSource(int level)
{
    rapidjson::Document doc;
    doc.Parse(testsupport::readFile(levelSourcePath(level)).c_str());
    return doc;
}

} // namespace

using ConfigurationTest = DataTest;

TEST_F(ConfigurationTest, LoadsTheBakedArchiveAndDeletesTheUnpackedDatabase)
{
    CDataGame* game = CDataGame::getInstance();
    EXPECT_EQ(game->getTotalLevelCurrentVersion(), levelSourceCount());

    const rapidjson::Document source = levelSource(1);
    const auto& limit = source["missionLimit"];
    std::map<int, int> missions;
    // The array is a flat list of key and value pairs. Testing i + 1 leaves out an unpaired last
    // entry and keeps the unsigned index right for an empty array; a repeated key keeps its last
    // value.
    for (rapidjson::SizeType i = 0; i + 1 < source["mission"].Size(); i += 2)
        missions[source["mission"][i].GetInt()] = source["mission"][i + 1].GetInt();
    SStageConfig* first = game->getStageConfig(1);
    EXPECT_EQ(first->getoneStarScore(), limit[2].GetInt());
    EXPECT_EQ(first->getthreeStarScore(), limit[4].GetInt());
    EXPECT_EQ(first->getstepLimit(), limit[1].GetInt());
    EXPECT_TRUE(first->getparseData());
    EXPECT_EQ(first->missionTarget, missions);

    const auto table2 = game->getFixedTypeCheckInData(2);
    ASSERT_EQ(table2.size(), 7u);
    EXPECT_EQ(table2.front().getday(), 1);
    EXPECT_EQ(table2.front().getaward(), "EnergyTime=1");
    // An unknown type answers an empty list, whereas an unknown day of a known type answers a null
    // pointer, as the check of day 8 shows.
    EXPECT_TRUE(game->getFixedTypeCheckInData(3).empty());
    EXPECT_EQ(game->getFixedTypeDayCheckInData(1, 7)->getaward(), "EnergyTime=8");
    EXPECT_EQ(game->getFixedTypeDayCheckInData(1, 8), nullptr);
    EXPECT_EQ(game->getCommonConfigData()->getcheckInUpdateTime(), 4);
    EXPECT_EQ(game->getCommonConfigData()->getcheckInTypeNum(), 2);
    EXPECT_EQ(game->getFixedTypeIDIapData(1, 1), nullptr);

    // The archive stays in the writable folder for later starts; only the database unpacked from
    // it is gone after loading.
    EXPECT_TRUE(exists(writable("data/tamberwhisk_game.db")));
    EXPECT_FALSE(exists(writable("data/tamberwhisk_game.sqlite")));
}

TEST_F(ConfigurationTest, UnknownLevelAnswersAnEmptyRecordWithoutCountingIt)
{
    CDataGame* game = CDataGame::getInstance();
    const int past = levelSourceCount() + 1;
    SStageConfig* unknown = game->getStageConfig(past);
    EXPECT_EQ(unknown->getlevel(), past);
    EXPECT_EQ(unknown->getdata(), "");
    EXPECT_EQ(unknown->getstepLimit(), 0);
    EXPECT_TRUE(unknown->missionTarget.empty());
    // Counted again after the lookup, as a lookup that stored its empty record could otherwise
    // raise the number of levels.
    EXPECT_EQ(game->getTotalLevelCurrentVersion(), levelSourceCount());
}

TEST_F(ConfigurationTest, LevelTextsGiveLimitsAndMissions)
{
    // In the first case key 3 occurs twice and the later 20 replaces 10. A missionLimit too short
    // to hold a step limit still counts as parsed, with 0 steps; without missionLimit the text
    // counts as not parsed, though its missions are read.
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
        // Planted as raw text only, so the limits and missions read below must come from parsing
        // during the lookup. A new record for each case carries over no earlier result.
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
    // A chapter spans 64 levels: chapter 3 runs from 2 * 64 + 1 = 129 to 3 * 64 = 192. Outside 1
    // to 5 both ends are 0.
    const struct
    {
        int chapter, start, end;
    } chapters[] = {{1, 1, 64}, {3, 129, 192}, {5, 257, 320}, {0, 0, 0}, {6, 0, 0}, {-1, 0, 0}};
    for (const auto& c : chapters)
    {
        // No case expects -7, so an output that the call left unwritten would fail the check.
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
    // Overwrites the copy that the fixture's start left behind; the reload must log it and still
    // reach the full level count.
    testsupport::writeFile(writable("data/tamberwhisk_game.db"), "PK not really an archive");
    LogLines log;
    CDataGame::getInstance()->clearData();
    CDataGame::getInstance()->loadData();
    EXPECT_TRUE(log.contains("cannot be unpacked")) << log.all();
    EXPECT_EQ(CDataGame::getInstance()->getTotalLevelCurrentVersion(), levelSourceCount()) << log.all();
}

TEST_F(ConfigurationTest, DamagedPackagedArchiveStartsWithoutLevelsAndWritesNothingIntoThePackage)
{
    testsupport::TempDir package;
    std::filesystem::create_directories(package.file("data"));
    testsupport::writeFile(package.file("data/tamberwhisk_game.db"), "damaged");
    auto* files = engine::FileUtils::getInstance();
    const std::string realPackage = files->getDefaultResourceRootPath();
    files->setDefaultResourceRootPath(package.path());
    // Purged after each change of the root, so that no path remembered from the former package is
    // used.
    files->purgeCachedEntries();
    // A second, empty writable folder is needed: the fixture's own folder already holds a good
    // archive, which would hide the damaged package.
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
