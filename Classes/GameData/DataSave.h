// The player's save: level progress and unlocking, the player record (tutorial step, energy,
// check-in, advertisement gates) and the option rows, in an encrypted database that stays open
// while the game runs. Every change is written through at once.
#pragma once

#include "GameData/DataProperty.h"
#include "GameData/SaveRecords.h"

#include <ctime>
#include <map>
#include <string>

// Energy: the cap, the seconds per regenerated energy, and the remaining times as of the latest
// test, which the energy displays read right after asking.
inline constexpr int Energy_MaxLimit = 5;
inline constexpr int Energy_RecoverTime = 1800;
inline int Energy_RecoverRemain = 0;
inline int Energy_UnLimitRemain = 0;
inline int Energy_VideoRemain = 0;

// Days from the first date to the second by the Gregorian calendar.
int daysBetweenTwoDate(const tm* first, const tm* second);

class CDataSave
{
public:
    static CDataSave* getInstance();
    virtual ~CDataSave() = default;

    DATA_VIRTUAL_PROPERTY(int, SelectLevel, m_nSelectLevel)
    DATA_VIRTUAL_PROPERTY(int, CurLevel, m_nCurLevel)
    DATA_VIRTUAL_PROPERTY(int, AddStep, m_nAddStep)
    DATA_VIRTUAL_PROPERTY(int, VideoGetEnergyEnd, m_nVideoGetEnergyEnd)

public:
    void loadData();
    void reLoadData();
    void clearData();
    void closeDB();

    // Level progress. A win answers true when it unlocked the next level.
    bool updateStageData(int level, int score, int star);
    void addStageData(int level, int score, int star);
    int getCurrentMaxUnlockLevel();
    int getStageStar(int level);
    int getStageScore(int level);
    int getTotalStar();
    bool checkLevelUnlock(int level);
    bool checkChapterUnlock(int chapter);

    int getGuideStep();
    void setGuideStep(int step);

    bool showAds_gameStart();
    bool showAds_enterBackground();
    bool showAds_gameVictory();
    bool showAds_gameDefeat();
    bool showAds_gamePause();
    bool showAds_native();
    bool showAds_banner();
    void setHadRecharge();
    SPlayerInfo* getPlayerInfo();

    void setOptionMusic(bool on);
    bool getOptionMusic();
    void setOptionSound(bool on);
    bool getOptionSound();

    // Energy and awards.
    int getPlayerEnergy();
    void addPlayerEnergy(int amount, bool capAtMax);
    bool consumeEnergy(int amount);
    void checkEnergyRecover();
    bool checkPermanentEnergy();
    bool checkEnergyUnLimit();
    void increaseEnergyUnlimitTime(float hours);
    void checkUnLimitConsume();
    void syncUnlimitConsumeInDB();
    void awardPermanentEnergy();
    bool checkVideoGetEnergy();
    void recordVideoGetEnergy();
    void playerGetAward(std::string award);

    // Daily check-in.
    void getCheckInData(bool& open, int& days, int& type);
    bool getCheckInEnable();
    void playerCheckIn(std::string& award);

    // Whether the save is open for writing: false when it could not be made, or could not be read
    // and not replaced, in which case the game plays on from memory and the file is left untouched.
    bool isSaveWritable() const { return m_saveOpen; }

private:
    CDataSave() = default;

    void openDB();
    void initOptionData();
    void initStageData();
    void initPlayerData();
    void updateOptionDataInDB(int type);
    void updatePlayerStageDataInDB(int level);
    void addPlayerStageDataInDB(int level);

    static int loadOptionData(void* context, int columns, char** values, char** names);
    static int loadStageData(void* context, int columns, char** values, char** names);
    static int loadPlayerData(void* context, int columns, char** values, char** names);

    SPlayerInfo& _player();
    bool _hadNoRecharge();
    void _setOption(int type, bool on);
    // Runs one statement made from the format and integer arguments, when the save is open.
    void _write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool _load(const char* table, const std::string& sql, int (*reader)(void*, int, char**, char**));
    void _giveUpSave(const char* why);

    enum class SaveCheck
    {
        Sound,
        Damaged,     // not a save: moved aside and started afresh
        Unreachable, // cannot be opened or read just now (a lock, a full disk): left alone
    };
    // Copies the packaged first save into the writable folder when none is there; false when none can be.
    bool _ensureSaveFile();
    SaveCheck _openAndCheck();
    // The new path of the damaged save, or "" when it could not be moved.
    std::string _moveDamagedSaveAside();
    // One line on standard error whatever the verbosity, and in the program's log.
    static void _reportAlways(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void _broadcastEnergy();

    int m_nSelectLevel = 1;
    int m_nCurLevel = 1;
    int m_nAddStep = 0;
    int m_nVideoGetEnergyEnd = -1;
    int m_nPlayerId = 0;
    std::map<int, SStageInfo> m_mapStageInfos;
    std::map<int, SPlayerInfo> m_mapPlayerInfos;
    std::map<int, SOptionInfo> m_mapOptionInfos;
    bool m_saveOpen = false;
};
