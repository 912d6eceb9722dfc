/*
 * Keeps the player's progress, options and player record in maps and mirrors changes into a keyed
 * SQLite file. loadData() opens and checks the save, then fills the maps through static row
 * callbacks. Most changes go into the map first and then to the file through _write(). The flag
 * m_saveOpen decides whether the file takes part: while it is false, reads and writes are skipped
 * and the game runs on the maps alone. A save that cannot be read is moved aside and replaced by
 * the packaged first one, so openDB() must finish before a table is read.
 */
#include "GameData/DataSave.h"

#include "GameData/DataGame.h"
#include "GameData/RowColumns.h"

#include "BuildSettings.h"
#include "Common/File/FileOperation.h"
#include "Common/Log/Logger.h"
#include "Common/SQLite/SQLiteHandler.h"
#include "Engine/base/Clock.h"
#include "Engine/base/Log.h"
#include "Engine/host/MessageBox.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

using namespace gamedata;

namespace
{

const char* const kSaveName = "tamberwhisk_save.sqlite";
const char* const kSavePath = "data/tamberwhisk_save.sqlite";
const char* const kDataFolder = "data";
constexpr int kOptionSound = 1;
constexpr int kOptionMusic = 2;
constexpr int kFirstLevel = 1;
constexpr size_t kStatementLength = 512;
constexpr size_t kReportLength = 1024;
// Without these a file holds no progress; a missing option table only loses the two switches.
const char* const kProgressTables[] = {"stage", "player"};
const char* const kJournalSuffix = "-journal";
const char* const kDamagedMark = ".damaged-";
const char* const kSaveExtension = ".sqlite";
const char* const kSaveBoxTitle = "Quillmere";

// Whether the whole file reads back, pages and key alike.
std::string s_integrity;

// The check sends one row per finding, or a single "ok" for a sound file. The last row is kept,
// and returning 0 lets SQLite go on.
int readIntegrity(void*, int columns, char** values, char**)
{
    if (columns > 0 && values && values[0])
        s_integrity = values[0];
    return 0;
}

// "<save>.damaged-<local date and time>[-n].sqlite" beside the save, a name not yet taken.
std::string freeDamagedName(const std::string& save, int64_t seconds)
{
    // Cuts ".sqlite" off the end, so the save's path must end with it. If the stamped name is
    // taken, "-2" is tried next, then "-3" and so on.
    const std::string stem = save.substr(0, save.size() - std::strlen(kSaveExtension));
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = stem + kDamagedMark + stamp + kSaveExtension;
    for (int n = 2; std::filesystem::exists(name); ++n)
        name = stem + kDamagedMark + stamp + "-" + std::to_string(n) + kSaveExtension;
    return name;
}

} // namespace

CDataSave* CDataSave::getInstance()
{
    static CDataSave* const instance = new CDataSave();
    return instance;
}

// The reads run even when opening failed; each of them then returns at once in _load() and leaves
// its map empty.
void CDataSave::loadData()
{
    openDB();
    initOptionData();
    initStageData();
    initPlayerData();
}

// Goes back to what the file holds, so changes that were never written are lost. Pointers from
// getPlayerInfo() are stale afterwards.
void CDataSave::reLoadData()
{
    clearData();
    closeDB();
    loadData();
}

void CDataSave::clearData()
{
    m_mapOptionInfos.clear();
    m_mapStageInfos.clear();
    m_mapPlayerInfos.clear();
}

void CDataSave::closeDB()
{
    Common::SQLiteHandler::getInstance()->closeDB();
    m_saveOpen = false;
}

// Used once the file cannot be relied on. Closing also clears m_saveOpen, so every later _write()
// does nothing and the file keeps its present content.
void CDataSave::_giveUpSave(const char* why)
{
    Common::Logger::log_error("CDataSave : the save %s %s; it is left as it is and nothing is saved this run",
                              kSavePath, why);
    closeDB();
}

// A damaged save is moved aside, and a fresh copy goes through the same check. An unreachable one,
// which could not be opened or failed for a reason other than damage, is left in place, since its
// content may still be good. m_saveOpen becomes true only at the end, after a Sound result.
void CDataSave::openDB()
{
    m_saveOpen = false;
    if (!_ensureSaveFile())
        return;
    SaveCheck check = _openAndCheck();
    if (check == SaveCheck::Damaged)
    {
        // The connection must be closed before the file is renamed under it.
        closeDB();
        const std::string aside = _moveDamagedSaveAside();
        if (aside.empty())
        {
            _giveUpSave("cannot be read and cannot be moved aside");
            return;
        }
        if (!_ensureSaveFile())
            return;
        check = _openAndCheck();
        if (check == SaveCheck::Sound)
        {
            _reportAlways(
                "the save %s could not be read (damaged, or made with another key); it was moved to %s "
                "and a new save was started",
                Common::FileOperation::getPathInWRDir(kSavePath).c_str(), aside.c_str());
            // Otherwise a player without a terminal would only meet level 1 again, unexplained.
            engine::messageBox("Your saved game could not be read, so a new game has been started.\n"
                               "The old file was kept as\n" +
                                   aside,
                               kSaveBoxTitle);
        }
    }
    if (check != SaveCheck::Sound)
    {
        _giveUpSave(check == SaveCheck::Damaged ? "cannot be read, nor can the packaged first save"
                                                : "cannot be opened");
        return;
    }
    m_saveOpen = true;
}

// Success is judged by the file being there after the copy, not by what the copy reports.
bool CDataSave::_ensureSaveFile()
{
    if (!Common::FileOperation::isFileExistInWRDir(kSavePath))
        Common::FileOperation::copyData(kSaveName, kDataFolder);
    // Opened only in the writable folder: the packaged first save is never written to.
    if (Common::FileOperation::isFileExistInWRDir(kSavePath))
        return true;
    Common::Logger::log_error("CDataSave : the save %s cannot be made in the writable folder; "
                              "progress is not kept this run",
                              kSavePath);
    return false;
}

// SQLite reads little of a file on opening, so a successful open proves nothing about its content.
// The result tells damage, which justifies a new save, from being unreachable, which does not.
CDataSave::SaveCheck CDataSave::_openAndCheck()
{
    auto* sqlite = Common::SQLiteHandler::getInstance();
    if (!sqlite->openDB(kSavePath, BuildSettings::kSaveKey))
        return SaveCheck::Unreachable;
    // A wrong key or a damaged page shows here, before any write could touch the file.
    s_integrity.clear();
    if (!sqlite->execSQL("PRAGMA quick_check", readIntegrity))
        return sqlite->lastErrorIsDamage() ? SaveCheck::Damaged : SaveCheck::Unreachable;
    // The statement itself can succeed and still list faults in its rows, so the text has to be
    // compared as well.
    if (s_integrity != "ok")
        return SaveCheck::Damaged;
    // A file that reads but lacks the progress tables (an empty file is such a one) holds no save.
    for (const char* table : kProgressTables)
        if (!sqlite->tableIsExist(table))
            return SaveCheck::Damaged;
    return SaveCheck::Sound;
}

// Returns the new path, or an empty string if the rename failed and the save is still in its
// place. The result of the journal's rename is not looked at, as there is often no journal.
std::string CDataSave::_moveDamagedSaveAside()
{
    const std::string save = Common::FileOperation::getPathInWRDir(kSavePath);
    const std::string aside = freeDamagedName(save, engine::Clock::nowSeconds());
    if (std::rename(save.c_str(), aside.c_str()) != 0)
    {
        Common::Logger::log_error("CDataSave : cannot move %s to %s: %s", save.c_str(), aside.c_str(),
                                  std::strerror(errno));
        return "";
    }
    // A journal left by a crash belongs to the old file; beside the new one it would be replayed into it.
    std::rename((save + kJournalSuffix).c_str(), (aside + kJournalSuffix).c_str());
    return aside;
}

// Takes printf arguments, so a std::string must be passed as c_str(). A line longer than the
// buffer is cut. In verbose mode the direct print is left out, or the line would appear twice.
void CDataSave::_reportAlways(const char* format, ...)
{
    char line[kReportLength];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // The program's log reaches standard error only when verbose; this line must reach the player anyway.
    if (!engine::isLogVerbose())
        std::fprintf(stderr, "quillmere: %s\n", line);
    Common::Logger::log_warn("CDataSave : %s", line);
    // Written out at once: a player who finds a fresh save looks for the reason in the log folder.
    Common::Logger::printToFile(Commmon::LogFilterAll);
}

// A missing table leaves the save open, so the others still work. A failed read gives the save up:
// with half-filled maps, a good result in the file could be taken for absent and overwritten by a
// poorer one.
bool CDataSave::_load(const char* table, const std::string& sql, int (*reader)(void*, int, char**, char**))
{
    if (!m_saveOpen)
        return false;
    auto* sqlite = Common::SQLiteHandler::getInstance();
    if (!sqlite->tableIsExist(table))
    {
        engine::log("警告警告：%s表格不存在", table);
        return false;
    }
    if (!sqlite->execSQL(sql, reader))
    {
        _giveUpSave("cannot be read");
        return false;
    }
    return true;
}

void CDataSave::initOptionData()
{
    _load("option", "SELECT * FROM option", loadOptionData);
}

void CDataSave::initStageData()
{
    // The columns are named in the order in which loadStageData() reads them by position.
    _load("stage", "SELECT level,score,star FROM stage where playerid = " + std::to_string(m_nPlayerId),
          loadStageData);
}

void CDataSave::initPlayerData()
{
    _load("player", "SELECT * FROM player where id = " + std::to_string(m_nPlayerId), loadPlayerData);
}

int CDataSave::loadOptionData(void*, int columns, char** values, char** names)
{
    if (!hasRow(columns, values, names))
        return kNoRow;
    SOptionInfo option;
    option.settype(columnInt(columns, values, 0, 0));
    option.setvalue(columnInt(columns, values, 1, 0));
    option.setname(columnText(columns, values, 2, "NULL"));
    // Stored under its type, so a repeated type replaces the earlier row.
    getInstance()->m_mapOptionInfos[option.gettype()] = option;
    return kRowRead;
}

int CDataSave::loadStageData(void*, int columns, char** values, char** names)
{
    if (!hasRow(columns, values, names))
        return kNoRow;
    SStageInfo stage;
    stage.setlevel(columnInt(columns, values, 0, 0));
    stage.setscore(columnInt(columns, values, 1, 0));
    stage.setstar(columnInt(columns, values, 2, 0));
    getInstance()->m_mapStageInfos[stage.getlevel()] = stage;
    return kRowRead;
}

// The query is a SELECT *, so positions 0 to 11 depend on the table's column order. A new column
// belongs at the end of the table, or the later values shift.
int CDataSave::loadPlayerData(void*, int columns, char** values, char** names)
{
    if (!hasRow(columns, values, names))
        return kNoRow;
    SPlayerInfo player;
    player.setid(columnInt(columns, values, 0, 0));
    player.setname(columnText(columns, values, 1, "NULL"));
    player.setguidestep(columnInt(columns, values, 2, 1));
    player.setenergy(columnInt(columns, values, 3, 0));
    player.setgetEnergyStart(columnInt(columns, values, 4, 0));
    player.setlastCheckInTime(columnInt(columns, values, 5, 0));
    player.setcheckInDays(columnInt(columns, values, 6, 0));
    player.setcheckInType(columnInt(columns, values, 7, 0));
    player.setunlimitEnergy(columnInt(columns, values, 8, 0));
    player.setunlimitEnergyStart(columnInt(columns, values, 9, 0));
    player.setunlimitEnergyEnd(columnInt(columns, values, 10, 0));
    player.setpermanentenergy(columnInt(columns, values, 11, 0));
    // The paid flag is not read back: advertisements stay on after a restart.
    player.sethadRecharge(0);
    getInstance()->m_mapPlayerInfos[player.getid()] = player;
    return kRowRead;
}

// Does nothing while the save is closed, so callers need not ask. The finished statement must fit
// the buffer, because a longer one is cut. The callers pass integers only; a text argument would
// go in without quoting or escaping.
void CDataSave::_write(const char* format, ...)
{
    if (!m_saveOpen)
        return;
    char sql[kStatementLength];
    va_list args;
    va_start(args, format);
    std::vsnprintf(sql, sizeof sql, format, args);
    va_end(args);
    Common::SQLiteHandler::getInstance()->execSQL(sql, nullptr);
}

// Makes an empty record if the player has no row, so the result can always be used and
// getPlayerInfo() never returns null. Changes made through that pointer stay in memory until
// something writes them.
SPlayerInfo& CDataSave::_player()
{
    return m_mapPlayerInfos[m_nPlayerId];
}

SPlayerInfo* CDataSave::getPlayerInfo()
{
    return &_player();
}

// Returns true only when this win opens the next level. Score and stars are kept at their best
// separately: 500 points with 2 stars, then 400 with 3, leaves 500 and 3. The first win of level 7
// adds an entry for level 8 with 0 and 0 and returns true; winning 7 again returns false.
bool CDataSave::updateStageData(int level, int score, int star)
{
    if (star <= 0)
        return false;
    // Has to be asked before the next line, because operator[] creates the entry.
    const bool hadRow = m_mapStageInfos.count(level) != 0;
    SStageInfo& stage = m_mapStageInfos[level];
    stage.setlevel(level);
    if (score > stage.getscore())
        stage.setscore(score);
    if (star > stage.getstar())
        stage.setstar(star);
    // A level won without a row of its own gets one, or the result would be lost.
    if (hadRow)
        updatePlayerStageDataInDB(level);
    else
        addPlayerStageDataInDB(level);

    if (m_mapStageInfos.count(level + 1) != 0)
        return false;
    addStageData(level + 1, 0, 0);
    return true;
}

// Overwrites the entry without comparing and inserts a new row, so it is meant for a level that
// has none yet.
void CDataSave::addStageData(int level, int score, int star)
{
    SStageInfo& stage = m_mapStageInfos[level];
    stage.setlevel(level);
    stage.setscore(score);
    stage.setstar(star);
    addPlayerStageDataInDB(level);
}

// Takes its values from the map, which must therefore be changed first.
void CDataSave::updatePlayerStageDataInDB(int level)
{
    const SStageInfo& stage = m_mapStageInfos[level];
    _write("UPDATE stage SET score = %d, star = %d WHERE playerid = %d and level = %d", stage.getscore(),
           stage.getstar(), m_nPlayerId, level);
}

void CDataSave::addPlayerStageDataInDB(int level)
{
    const SStageInfo& stage = m_mapStageInfos[level];
    _write("INSERT INTO stage(playerid,level,score,star) VALUES(%d,%d, %d, %d)", m_nPlayerId, level,
           stage.getscore(), stage.getstar());
}

// The map is sorted by level, so its last key is the highest one. Winning the last level adds an
// entry one past it: with 200 levels the key 201 is brought back to 200.
int CDataSave::getCurrentMaxUnlockLevel()
{
    if (m_mapStageInfos.empty())
        return kFirstLevel;
    return std::min(m_mapStageInfos.rbegin()->first, CDataGame::getInstance()->getTotalLevelCurrentVersion());
}

int CDataSave::getStageStar(int level)
{
    // find() is used because operator[] would add an entry, and an entry is what
    // checkLevelUnlock() takes as unlocked.
    auto found = m_mapStageInfos.find(level);
    return found == m_mapStageInfos.end() ? 0 : found->second.getstar();
}

int CDataSave::getStageScore(int level)
{
    auto found = m_mapStageInfos.find(level);
    return found == m_mapStageInfos.end() ? 0 : found->second.getscore();
}

int CDataSave::getTotalStar()
{
    int total = 0;
    for (const auto& [level, stage] : m_mapStageInfos)
        total += stage.getstar();
    return total;
}

// Being in the map is what unlocks a level; its stars may still be 0.
bool CDataSave::checkLevelUnlock(int level)
{
    return m_mapStageInfos.count(level) != 0;
}

bool CDataSave::checkChapterUnlock(int chapter)
{
    int start = 0, end = 0;
    CDataGame::getInstance()->getStartEndLevelWithChapter(chapter, start, end);
    // A chapter opens with its first level, for example level 65 for chapter 2. An unknown chapter
    // gets 0 as its start and counts as locked.
    return start > 0 && checkLevelUnlock(start);
}

int CDataSave::getGuideStep()
{
    return _player().getguidestep();
}

void CDataSave::setGuideStep(int step)
{
    _player().setguidestep(step);
    _write("UPDATE player SET guidestep = %d WHERE id = %d", step, m_nPlayerId);
}

// The one condition behind all the showAds_ methods. A player without a record counts as not
// having paid, since a new record holds 0.
bool CDataSave::_hadNoRecharge()
{
    return _player().gethadRecharge() == 0;
}

bool CDataSave::showAds_gameStart()
{
    return _hadNoRecharge();
}
bool CDataSave::showAds_enterBackground()
{
    return _hadNoRecharge();
}
bool CDataSave::showAds_gameVictory()
{
    return _hadNoRecharge();
}
bool CDataSave::showAds_gameDefeat()
{
    return _hadNoRecharge();
}
bool CDataSave::showAds_gamePause()
{
    return _hadNoRecharge();
}
bool CDataSave::showAds_native()
{
    return _hadNoRecharge();
}
bool CDataSave::showAds_banner()
{
    return _hadNoRecharge();
}

void CDataSave::setHadRecharge()
{
    // A flag already set returns here, so the row is written once per run at most.
    if (!_hadNoRecharge())
        return;
    _player().sethadRecharge(1);
    _write("UPDATE player SET hadrecharge = 1 WHERE id = %d ", m_nPlayerId);
}

void CDataSave::_setOption(int type, bool on)
{
    // An option not loaded from the file appears here with value 0. Switching it off is then no
    // change and writes nothing.
    SOptionInfo& option = m_mapOptionInfos[type];
    const int value = on ? 1 : 0;
    if (option.getvalue() == value)
        return;
    option.settype(type);
    option.setvalue(value);
    updateOptionDataInDB(type);
}

// Changes an existing row and adds none, so an option is kept only if the table already has its
// type.
void CDataSave::updateOptionDataInDB(int type)
{
    _write("UPDATE option SET value = %d WHERE type = %d", m_mapOptionInfos[type].getvalue(), type);
}

void CDataSave::setOptionMusic(bool on)
{
    _setOption(kOptionMusic, on);
}
bool CDataSave::getOptionMusic()
{
    // An option missing from the map reads as off.
    return m_mapOptionInfos[kOptionMusic].getvalue() != 0;
}
void CDataSave::setOptionSound(bool on)
{
    _setOption(kOptionSound, on);
}
bool CDataSave::getOptionSound()
{
    return m_mapOptionInfos[kOptionSound].getvalue() != 0;
}
