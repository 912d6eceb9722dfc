#pragma once
// Turns one level's JSON text into the initial state of the level store.
#include <map>
#include <rapidjson/document.h>
#include <string>

class MatchDataPool;

class LevelDataLoader
{
public:
    explicit LevelDataLoader(MatchDataPool* store) : dataPool(store) {}
    ~LevelDataLoader() { dataPool = nullptr; }

    // Checks that a text follows the level format and names only cells on its board; a text without a
    // size keeps the current one. On a refusal the error says what is wrong and where; nothing is built.
    static bool checkLevelText(const std::string& text, int currentColumns, int currentRows,
                               std::string& error);
    // Reads a text that passed the check into the store.
    void loadLevelFromDataString(std::string text);
    static void loadElementTypeWithData(std::string& text, std::map<int, int>& counts);

    void parseColorData(const rapidjson::Value& value);
    void parseColorProbability(const rapidjson::Value& value);
    void parseElementData(const rapidjson::Value& value);
    void parseTransmitData(const rapidjson::Value& value);
    void parseMissionData(const rapidjson::Value& value);
    void parseRandomElementData(const rapidjson::Value& value);
    void parseCollectExpectData(const rapidjson::Value& value);
    void parseRandomBearData(const rapidjson::Value& value);
    void parseGiftRandomData(const rapidjson::Value& value);
    void parseMissionLimitData(const rapidjson::Value& value);

private:
    void parseElementCell(const rapidjson::Value& entries, int column, int row);

    MatchDataPool* dataPool; // not owned
    int version = 0;
};

// Element codes of the level format.
enum LevelElementCode
{
    CodeSpawner = 1,
    CodeNoCell = 2,
    CodeStartEmpty = 3,
    CodeIce = 14,
    CodeSnow = 15,
    CodeVine = 16,
    CodeCollectionHole = 19,
    CodeChocolate = 22,
    CodeDoubleBox = 23,
    CodeFly = 24,
    CodeEgg = 25,
    CodeChocMachine = 26,
    CodeColourStone = 27,
    CodeBear = 28,
    CodeBearCandidate = 29,
    CodeTransBoard = 30,
    CodeWhiteChoc = 31,
    CodeJellyCake = 33,
    CodeJam = 34,
    CodeMagicStone = 35,
};
// How many integers an element entry holds, its code included.
int levelElementEntryLength(int code);
