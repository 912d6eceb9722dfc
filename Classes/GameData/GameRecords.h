// Records of the read-only game configuration: one level, one in-app item, one day of a check-in
// award table, and the common settings row.
#pragma once

#include "GameData/DataProperty.h"

#include <map>
#include <string>

class SStageConfig
{
    DATA_PROPERTY(int, level)
    DATA_PROPERTY(std::string, data)
    DATA_PROPERTY(bool, parseData)
    DATA_PROPERTY(int, timeLimit)
    DATA_PROPERTY(int, stepLimit)
    DATA_PROPERTY(int, oneStarScore)
    DATA_PROPERTY(int, twoStarScore)
    DATA_PROPERTY(int, threeStarScore)

public:
    // Mission type to target count, read from the level text with the limits.
    std::map<int, int> missionTarget;
};

class IapConfigData
{
    DATA_PROPERTY(int, type)
    DATA_PROPERTY(int, id)
    DATA_PROPERTY(std::string, identifier)
    DATA_PROPERTY(int, gold)
    DATA_PROPERTY(std::string, goods)
    DATA_PROPERTY(float, price)
    DATA_PROPERTY(int, sale)
};

class CheckInData
{
    DATA_PROPERTY(int, type)
    DATA_PROPERTY(int, day)
    DATA_PROPERTY(std::string, award)
};

class CommonConfigData
{
    DATA_PROPERTY(int, id)
    DATA_PROPERTY(int, checkInUpdateTime)
    DATA_PROPERTY(int, checkInTypeNum)
};
