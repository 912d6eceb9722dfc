// The read-only game configuration, unpacked from the shipped archive and read into memory once at
// start-up: levels with their texts and star scores, check-in award rows, the common row and the
// chapter arithmetic.
#pragma once

#include "GameData/GameRecords.h"

#include <map>
#include <string>
#include <vector>

class CDataGame
{
public:
    static CDataGame* getInstance();

    void loadData();
    void reLoadData();
    void clearData();

    // Limits and missions are read from the level text on first use. A level without a row gets an
    // empty record that is not stored, so the level count stays that of the configuration.
    SStageConfig* getStageConfig(int level);
    int getTotalLevelCurrentVersion() const;
    void getStartEndLevelWithChapter(int chapter, int& start, int& end) const;
    int getChapterIDWithLevel(int level) const;

    void getFixedTypeIapData(int type, std::vector<IapConfigData>& out) const;
    IapConfigData* getFixedTypeIDIapData(int type, int id);
    IapConfigData* getFixedIdentifierIapData(std::string identifier);
    std::vector<CheckInData> getFixedTypeCheckInData(int type) const;
    CheckInData* getFixedTypeDayCheckInData(int type, int day);
    CommonConfigData* getCommonConfigData();

    static std::map<int, SStageConfig> m_mapStageConfigs;

private:
    CDataGame() = default;

    void openDB();
    void closeDB();
    void loadStageConfig();
    void loadIapConfigData();
    void loadCheckInData();
    void loadCommonConfigData();
    void writeJsonFileToStageConfig();
    bool _extractArchive();
    bool _tableExists(const char* table);

    static int loadStageConfig(void* context, int columns, char** values, char** names);
    static int loadIapConfigCallback(void* context, int columns, char** values, char** names);
    static int loadCheckInCallback(void* context, int columns, char** values, char** names);
    static int loadCommonConfigCallback(void* context, int columns, char** values, char** names);

    bool m_bImportLevelJson = false;
    std::vector<IapConfigData> m_vecIapConfigData;
    std::vector<CheckInData> m_vecCheckInData;
    CommonConfigData m_commonConfigData;
    SStageConfig m_unknownStage; // handed out, emptied, for levels without a row
    bool m_databaseOpen = false;
};
