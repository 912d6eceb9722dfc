/*
 * Unpacks the configuration database from its archive, copies its rows into memory and removes the
 * unpacked file again. loadData() runs the whole course: open, read each table through a static
 * row callback, close. Callbacks have no object of their own, so they store into the static level
 * map or reach the other containers through getInstance(). Later queries work on memory alone, and
 * a level's JSON text is parsed when that level is first asked for. The pointers handed out lead
 * into these containers, so clearData() and reLoadData() make those to levels and check-in rows
 * stale.
 */
#include "GameData/DataGame.h"

#include "GameData/RowColumns.h"

#include "BuildSettings.h"
#include "Common/File/FileOperation.h"
#include "Common/File/ZipHelper.h"
#include "Common/Log/Logger.h"
#include "Common/SQLite/SQLiteHandler.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <rapidjson/document.h>
#include <sqlite3.h>

#include <array>
#include <numeric>

using namespace gamedata;

namespace
{

const char* const kArchiveName = "tamberwhisk_game.db";
const char* const kArchivePath = "data/tamberwhisk_game.db";
const char* const kDatabasePath = "data/tamberwhisk_game.sqlite";
const char* const kDataFolder = "data";
constexpr int kImportLevelCount = 200;
constexpr std::array<int, 5> s_chapterLevelCounts = {64, 64, 64, 64, 64};

std::string writablePath(const char* relative)
{
    return engine::FileUtils::getInstance()->getWritablePath() + relative;
}

void removeExtractedDatabase()
{
    engine::FileUtils::getInstance()->removeFile(writablePath(kDatabasePath));
}

// The index must lie within the array, which the callers check by Size(). An element that is not
// an int counts as 0.
int intAt(const rapidjson::Value& array, rapidjson::SizeType i)
{
    return array[i].IsInt() ? array[i].GetInt() : 0;
}

// Reads the limits and mission pairs of a level text. A text that does not parse, or is not an
// object, gives limits of 0 and no missions; an unpaired last mission element is left out.
void parseStageText(SStageConfig& stage)
{
    rapidjson::Document doc;
    // getdata() returns a copy, so it is held in a local: pointer and length must come from one
    // string that lives through the parse.
    const std::string text = stage.getdata();
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject())
        return;
    // Members are tested before use because rapidjson's operator[] asserts on a missing one.
    if (doc.HasMember("missionLimit") && doc["missionLimit"].IsArray())
    {
        const auto& limit = doc["missionLimit"];
        // [90, 25] gives a time limit of 90 and a step limit of 25; an element that is not there
        // gives 0.
        stage.settimeLimit(limit.Size() > 0 ? intAt(limit, 0) : 0);
        stage.setstepLimit(limit.Size() > 1 ? intAt(limit, 1) : 0);
        // Marks the record as parsed, so getStageConfig() does not read the text again.
        stage.setparseData(true);
    }
    if (doc.HasMember("mission") && doc["mission"].IsArray())
    {
        const auto& mission = doc["mission"];
        // [3, 20, 5, 10] gives target 20 for mission 3 and 10 for mission 5. If a mission occurs
        // twice, the later pair wins.
        for (rapidjson::SizeType i = 0; i + 1 < mission.Size(); i += 2)
            stage.missionTarget[intAt(mission, i)] = intAt(mission, i + 1);
    }
}

void importLevelTexts(const std::string& databasePath)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(databasePath.c_str(), &db) != SQLITE_OK)
    {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // too; closing a null one does nothing.
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* insert = nullptr;
    // If preparing fails, insert stays null: the loop is skipped and the finalize below does
    // nothing.
    sqlite3_prepare_v2(db, "INSERT INTO stageconfig(level,data) VALUES(?,?)", -1, &insert, nullptr);
    auto* files = engine::FileUtils::getInstance();
    for (int level = 1; insert && level <= kImportLevelCount; ++level)
    {
        const std::string text = files->getStringFromFile(std::string(BuildSettings::kDevResourceDir) +
                                                          "maps/Level_" + std::to_string(level) + ".json");
        // A statement that has been stepped must be reset before SQLite accepts new bindings.
        sqlite3_reset(insert);
        sqlite3_bind_int(insert, 1, level);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, which this loop pass
        // destroys at its end.
        sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
    }
    // The statement goes before the connection, as sqlite3_close() refuses while one is still
    // pending.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

} // namespace

std::map<int, SStageConfig> CDataGame::m_mapStageConfigs;

// The instance is made on the first call and never deleted, so pointers into it do not die in some
// order of destruction at exit.
CDataGame* CDataGame::getInstance()
{
    static CDataGame* const instance = new CDataGame();
    return instance;
}

// The import has to come before the levels are read, and closeDB() has to come last. It also runs
// when opening failed, since it removes whatever was unpacked.
void CDataGame::loadData()
{
    openDB();
    if (m_bImportLevelJson)
        writeJsonFileToStageConfig();
    loadStageConfig();
    loadIapConfigData();
    loadCheckInData();
    loadCommonConfigData();
    closeDB();
}

void CDataGame::reLoadData()
{
    // Cleared first, because the check-in callback appends: a second load on top would double the
    // rows. The common record is not cleared but overwritten by the next row read.
    clearData();
    loadData();
}

void CDataGame::clearData()
{
    m_mapStageConfigs.clear();
    m_vecCheckInData.clear();
    m_vecIapConfigData.clear();
}

// Unpacks the archive in the writable folder and reports whether that worked; openDB() calls it a
// second time after fetching a fresh archive.
bool CDataGame::_extractArchive()
{
    std::string archive = writablePath(kArchivePath);
    if (Common::ZipHelper::getInstance()->decompressZip(archive, BuildSettings::kArchivePassword))
        return true;
    engine::log("open zip failed!");
    // Half a database must never be read as the configuration.
    removeExtractedDatabase();
    return false;
}

void CDataGame::openDB()
{
    // Stays false on each early return below. The table readers then skip their queries, and the
    // level map stays empty.
    m_databaseOpen = false;
    if (!m_bImportLevelJson)
    {
        // An archive already in the writable folder is used as it is; the package is turned to
        // when it is absent or fails to unpack.
        if (!Common::FileOperation::isFileExistInWRDir(kArchivePath))
            Common::FileOperation::copyData(kArchiveName, kDataFolder);
        // A database left behind by an interrupted start is stale.
        removeExtractedDatabase();
        if (!_extractArchive())
        {
            Common::Logger::log_error("CDataGame : the configuration archive %s cannot be unpacked; "
                                      "it is replaced from the package",
                                      kArchivePath);
            Common::FileOperation::copyData(kArchiveName, kDataFolder);
            if (!_extractArchive())
            {
                Common::Logger::log_error("CDataGame : the packaged configuration archive cannot be unpacked "
                                          "either; the game starts without levels");
                return;
            }
        }
        // The database is read only from the writable folder, so that a failure never opens, or
        // creates, a file inside the package.
        if (!Common::FileOperation::isFileExistInWRDir(kDatabasePath))
            return;
    }
    m_databaseOpen = Common::SQLiteHandler::getInstance()->openDB(kDatabasePath, "");
}

void CDataGame::closeDB()
{
    // The connection is closed before its file is removed. The removal does not depend on the
    // flag, so a file that was unpacked but could not be opened goes as well.
    if (m_databaseOpen)
        Common::SQLiteHandler::getInstance()->closeDB();
    m_databaseOpen = false;
    removeExtractedDatabase();
}

// The flag is tested first, so the handler is not asked while the database is closed. The same
// line is logged for a closed database and for a missing table.
bool CDataGame::_tableExists(const char* table)
{
    if (m_databaseOpen && Common::SQLiteHandler::getInstance()->tableIsExist(table))
        return true;
    engine::log("警告警告：%s表格不存在", table);
    return false;
}

void CDataGame::loadStageConfig()
{
    // Two methods share the name loadStageConfig; the callback type that execSQL() expects picks
    // the static one with the row arguments.
    if (_tableExists("stageconfig"))
        Common::SQLiteHandler::getInstance()->execSQL("SELECT * FROM stageconfig",
                                                      &CDataGame::loadStageConfig);
}

void CDataGame::loadIapConfigData()
{
    // No table holds in-app rows: the energy shop works without them.
}

void CDataGame::loadCheckInData()
{
    // The sorting carries over to memory: getFixedTypeCheckInData() returns a type's rows in
    // ascending day order without sorting them itself.
    if (_tableExists("checkindata"))
        Common::SQLiteHandler::getInstance()->execSQL("SELECT * FROM checkindata order by type ASC,day ASC",
                                                      loadCheckInCallback);
}

void CDataGame::loadCommonConfigData()
{
    if (_tableExists("commondata"))
        Common::SQLiteHandler::getInstance()->execSQL("SELECT * FROM commondata", loadCommonConfigCallback);
}

// The level texts go in as bound parameters; the shared handler runs only whole SQL texts, so the
// import writes through a short connection of its own and the handler opens the result again.
void CDataGame::writeJsonFileToStageConfig()
{
    auto* sqlite = Common::SQLiteHandler::getInstance();
    // The old rows go first, so the inserts do not add a second row for a level.
    sqlite->execSQL("delete from stageconfig", nullptr);
    // The handler lets go of the file before the import writes through its own connection, then
    // opens it again so that loadStageConfig() sees the new rows.
    sqlite->closeDB();
    importLevelTexts(writablePath(kDatabasePath));
    m_databaseOpen = sqlite->openDB(kDatabasePath, "");
}

// Values are taken by position from a SELECT *, so the table's column order matters: level, text,
// then the three star scores. A text of "null" is valid JSON but no object, so such a level gets
// no limits or missions. A repeated level replaces the earlier row.
int CDataGame::loadStageConfig(void*, int columns, char** values, char** names)
{
    if (!hasRow(columns, values, names))
        return kNoRow;
    SStageConfig stage;
    stage.setlevel(columnInt(columns, values, 0, 1));
    stage.setdata(columnText(columns, values, 1, "null"));
    stage.setoneStarScore(columnInt(columns, values, 2, 0));
    stage.settwoStarScore(columnInt(columns, values, 3, 0));
    stage.setthreeStarScore(columnInt(columns, values, 4, 0));
    m_mapStageConfigs[stage.getlevel()] = stage;
    return kRowRead;
}

int CDataGame::loadIapConfigCallback(void*, int columns, char** values, char** names)
{
    if (!hasRow(columns, values, names))
        return kNoRow;
    IapConfigData item;
    item.settype(columnInt(columns, values, 0, 0));
    item.setid(columnInt(columns, values, 1, 0));
    item.setidentifier(columnText(columns, values, 2, ""));
    item.setgold(columnInt(columns, values, 3, 0));
    item.setgoods(columnText(columns, values, 4, ""));
    item.setprice(Common::CommonHelper::String2Float(columnText(columns, values, 5, "0")));
    item.setsale(columnInt(columns, values, 6, 0));
    getInstance()->m_vecIapConfigData.push_back(std::move(item));
    return kRowRead;
}

int CDataGame::loadCheckInCallback(void*, int columns, char** values, char** names)
{
    if (!hasRow(columns, values, names))
        return kNoRow;
    CheckInData row;
    row.settype(columnInt(columns, values, 0, 0));
    row.setday(columnInt(columns, values, 1, 0));
    row.setaward(columnText(columns, values, 2, ""));
    getInstance()->m_vecCheckInData.push_back(std::move(row));
    return kRowRead;
}

int CDataGame::loadCommonConfigCallback(void*, int columns, char** values, char** names)
{
    if (!hasRow(columns, values, names))
        return kNoRow;
    // There is one record for the whole table, so with several rows the last one read wins.
    CommonConfigData& common = getInstance()->m_commonConfigData;
    common.setid(columnInt(columns, values, 0, 0));
    common.setcheckInUpdateTime(columnInt(columns, values, 1, 0));
    common.setcheckInTypeNum(columnInt(columns, values, 2, 0));
    return kRowRead;
}

// A stored level's pointer stays good until the map is cleared, since std::map does not move its
// entries. Levels without a row share one record, which the next such call overwrites, so callers
// must not keep that pointer.
SStageConfig* CDataGame::getStageConfig(int level)
{
    auto found = m_mapStageConfigs.find(level);
    if (found == m_mapStageConfigs.end())
    {
        m_unknownStage = SStageConfig();
        m_unknownStage.setlevel(level);
        return &m_unknownStage;
    }
    SStageConfig& stage = found->second;
    if (!stage.getparseData())
        parseStageText(stage);
    return &stage;
}

// Counts the rows, which equals the highest level number only while levels run from 1 without
// gaps. CDataSave uses it as that highest number.
int CDataGame::getTotalLevelCurrentVersion() const
{
    return static_cast<int>(m_mapStageConfigs.size());
}

void CDataGame::getStartEndLevelWithChapter(int chapter, int& start, int& end) const
{
    start = 0;
    end = 0;
    if (chapter < 1 || chapter > static_cast<int>(s_chapterLevelCounts.size()))
        return;
    // For chapter 2 the sum is 64 + 64 = 128, so it ends at 128 and starts at 128 - 64 + 1 = 65.
    // An unknown chapter has left both at 0 above.
    end = std::accumulate(s_chapterLevelCounts.begin(), s_chapterLevelCounts.begin() + chapter, 0);
    start = end - s_chapterLevelCounts[chapter - 1] + 1;
}

// Adds up the chapter sizes until the level fits: 65 is above 64 but within 128, so it gives
// chapter 2. A level above 320 gives 0.
int CDataGame::getChapterIDWithLevel(int level) const
{
    int sum = 0;
    for (size_t chapter = 0; chapter < s_chapterLevelCounts.size(); ++chapter)
    {
        sum += s_chapterLevelCounts[chapter];
        if (level <= sum)
            return static_cast<int>(chapter) + 1;
    }
    return 0;
}

// Appends to out and leaves what the caller already had in it.
void CDataGame::getFixedTypeIapData(int type, std::vector<IapConfigData>& out) const
{
    for (const auto& item : m_vecIapConfigData)
        if (item.gettype() == type)
            out.push_back(item);
}

IapConfigData* CDataGame::getFixedTypeIDIapData(int type, int id)
{
    for (auto& item : m_vecIapConfigData)
        if (item.gettype() == type && item.getid() == id)
            return &item;
    return nullptr;
}

IapConfigData* CDataGame::getFixedIdentifierIapData(std::string identifier)
{
    for (auto& item : m_vecIapConfigData)
        if (item.getidentifier() == identifier)
            return &item;
    return nullptr;
}

std::vector<CheckInData> CDataGame::getFixedTypeCheckInData(int type) const
{
    std::vector<CheckInData> rows;
    for (const auto& row : m_vecCheckInData)
        if (row.gettype() == type)
            rows.push_back(row);
    return rows;
}

// Points into the vector of rows, so it holds until the data is cleared or reloaded; null when no
// row has that type and day.
CheckInData* CDataGame::getFixedTypeDayCheckInData(int type, int day)
{
    for (auto& row : m_vecCheckInData)
        if (row.gettype() == type && row.getday() == day)
            return &row;
    return nullptr;
}

CommonConfigData* CDataGame::getCommonConfigData()
{
    return &m_commonConfigData;
}
