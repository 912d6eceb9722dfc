// Records of the player's save: the progress of one unlocked level, the player record and one
// option row.
#pragma once

#include "GameData/DataProperty.h"

#include "Common/Helper/SafeType.h"

#include <string>

class SStageInfo
{
    DATA_PROPERTY(int, level)
    DATA_PROPERTY(int, score)
    DATA_PROPERTY(int, star)
};

// Energy is kept masked in memory; assigning a record keeps the target's own mask.
class SPlayerInfo
{
    DATA_PROPERTY(int, id)

public:
    void setname(const std::string& value) { m_name = value; }

private:
    std::string m_name;

    DATA_PROPERTY(int, guidestep)

public:
    int getenergy() const { return m_energy.GetValue(); }
    void setenergy(int value) { m_energy.SetValue(value); }

private:
    Common::CSafeType<int> m_energy;

    DATA_PROPERTY(int, getEnergyStart)
    DATA_PROPERTY(int, lastCheckInTime)
    DATA_PROPERTY(int, checkInDays)
    DATA_PROPERTY(int, checkInType)
    DATA_PROPERTY(int, unlimitEnergy)
    DATA_PROPERTY(int, unlimitEnergyStart)
    DATA_PROPERTY(int, unlimitEnergyEnd)
    DATA_PROPERTY(int, permanentenergy)
    DATA_PROPERTY(int, hadRecharge)
};

class SOptionInfo
{
    DATA_PROPERTY(int, type)
    DATA_PROPERTY(int, value)

public:
    void setname(const std::string& value) { m_name = value; }

private:
    std::string m_name;
};
