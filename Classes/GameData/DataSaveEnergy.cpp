// Energy: regeneration below the cap, unlimited and permanent energy, the rewarded-video
// cool-down and the award strings, all computed from stored times whenever they are asked for.
#include "GameData/DataSave.h"

#include "GameData/SaveClock.h"

#include "Common/Helper/CommonHelper.h"
#include "Common/Helper/Split.h"
#include "Common/Log/Logger.h"
#include "Common/Notification/NotificationCenter.h"
#include "Engine/io/UserDefault.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>

using gamedata::nowSeconds;

namespace
{

constexpr int kSecondsPerHour = 3600;
constexpr int kVideoCoolDown = 360;
const char* const kVideoEndKey = "videoGetEnergyEnd";
const char* const kEnergyChanged = "updateEnergyNum";

// Whether the number, truncated toward zero, is a 32-bit int: the save keeps counts and epoch
// seconds as such, and a wrapped one would read as a negative energy or an ended period.
bool fitsInt(double value)
{
    // Truncation toward zero lets a fraction past either limit still fit, so the bounds are one
    // wider and exclusive: 2147483647.9 passes and becomes 2147483647, while 2147483648 fails. A
    // double holds both bounds exactly. NaN and infinity are turned away first.
    return std::isfinite(value) && value > static_cast<double>(std::numeric_limits<int>::min()) - 1 &&
           value < static_cast<double>(std::numeric_limits<int>::max()) + 1;
}

void refuseUnlimitedEnd()
{
    Common::Logger::log_error("CDataSave : an unlimited-energy end out of range is refused");
}

} // namespace

// Reached only from addPlayerEnergy, increaseEnergyUnlimitTime and awardPermanentEnergy.
// Regeneration and spending change the count without a broadcast.
void CDataSave::_broadcastEnergy()
{
    Common::NotificationCenter::getInstance()->broadcast(kEnergyChanged);
}

// Turns the time since the recorded start into whole periods of energy and moves the start forward
// by just those periods. It works only when called, so readers and spenders of the count call it
// first.
void CDataSave::checkEnergyRecover()
{
    SPlayerInfo& player = _player();
    if (player.getpermanentenergy() != 0)
        return;
    int energy = player.getenergy();
    if (energy >= Energy_MaxLimit)
    {
        Energy_RecoverRemain = 0;
        return;
    }
    const int now = nowSeconds();
    const int elapsed = now - player.getgetEnergyStart();
    if (elapsed < 0)
    {
        // The clock was set back: wait until one period after the recorded start.
        Energy_RecoverRemain = Energy_RecoverTime - elapsed;
        return;
    }
    // With 2 energy and 4000 seconds elapsed, 4000 / 1800 gives 2 periods, so energy becomes 4,
    // rest 400 and the remaining time 1400. The minimum keeps a long absence from passing the cap.
    const int periods = std::min(elapsed / Energy_RecoverTime, Energy_MaxLimit - energy);
    if (periods > 0)
        energy += periods;
    int rest = 0;
    if (energy >= Energy_MaxLimit)
    {
        energy = Energy_MaxLimit;
        Energy_RecoverRemain = 0;
    }
    else
    {
        rest = elapsed % Energy_RecoverTime;
        Energy_RecoverRemain = Energy_RecoverTime - rest;
    }
    player.setenergy(energy);
    // Before a full period has passed, the old start has to stay, or frequent calls would keep
    // pushing the next energy away.
    if (periods <= 0)
        return;
    // Backdating the start by the rest carries the begun period over; a plain now would lose those
    // seconds.
    player.setgetEnergyStart(now - rest);
    _write("UPDATE player SET energy = %d,getenergystart = %d WHERE id = %d", energy,
           player.getgetEnergyStart(), player.getid());
}

// Settles regeneration and the unlimited period before reading. The answer is the stored count,
// even while unlimited or permanent energy is active.
int CDataSave::getPlayerEnergy()
{
    if (_player().getenergy() < Energy_MaxLimit)
        checkEnergyRecover();
    if (_player().getunlimitEnergy() != 0)
        checkUnLimitConsume();
    return _player().getenergy();
}

void CDataSave::addPlayerEnergy(int amount, bool capAtMax)
{
    SPlayerInfo& player = _player();
    // Clips the gain to the room left: 4 energy plus 3 adds 1. A count already above the cap,
    // which uncapped awards can produce, has no room and adds 0 instead of being cut down.
    if (capAtMax && player.getenergy() + amount > Energy_MaxLimit)
        amount = std::max(Energy_MaxLimit - player.getenergy(), 0);
    player.setenergy(player.getenergy() + amount);
    _write("UPDATE player SET energy = energy + %d WHERE id = %d", amount, player.getid());
    if (player.getenergy() >= Energy_MaxLimit)
        Energy_RecoverRemain = 0;
    _broadcastEnergy();
}

bool CDataSave::consumeEnergy(int amount)
{
    // Energy that has come due is credited before the price is tested, so a spend is not refused
    // for regeneration nobody had asked about yet.
    checkEnergyRecover();
    SPlayerInfo& player = _player();
    if (player.getpermanentenergy() != 0 || player.getunlimitEnergy() != 0)
        return true;
    const int before = player.getenergy();
    const int rest = before - amount;
    if (rest < 0)
        return false;
    player.setenergy(rest);
    // Only the step across the cap sets a new start. Going from 5 to 4 starts the clock; going
    // from 4 to 3 keeps it, so the period under way is not lost.
    if (before >= Energy_MaxLimit && rest < Energy_MaxLimit)
    {
        // Regeneration starts with the first energy spent below the cap.
        player.setgetEnergyStart(nowSeconds());
        _write("UPDATE player SET energy = %d,getenergystart = %d WHERE id = %d", rest,
               player.getgetEnergyStart(), player.getid());
    }
    else
        _write("UPDATE player SET energy = %d WHERE id = %d", rest, player.getid());
    return true;
}

bool CDataSave::checkPermanentEnergy()
{
    return _player().getpermanentenergy() != 0;
}

bool CDataSave::checkEnergyUnLimit()
{
    return _player().getunlimitEnergy() != 0;
}

// Ends or refreshes the unlimited period. The end is exclusive: at the very second it names, the
// period is over.
void CDataSave::checkUnLimitConsume()
{
    SPlayerInfo& player = _player();
    if (player.getunlimitEnergy() == 0)
    {
        Energy_UnLimitRemain = 0;
        return;
    }
    const int now = nowSeconds();
    if (now < player.getunlimitEnergyStart() || now >= player.getunlimitEnergyEnd())
    {
        // Over, or the clock was set back to before the latest test.
        Energy_UnLimitRemain = 0;
        player.setunlimitEnergy(0);
        player.setunlimitEnergyStart(0);
        player.setunlimitEnergyEnd(0);
        _write(
            "UPDATE player SET unlimitenergystart = 0,unlimitenergyend = 0,unlimitenergy = 0 WHERE id = %d",
            player.getid());
        return;
    }
    // The start doubles as the time of the latest test, which is how a clock set back is noticed.
    // It moves in memory only; syncUnlimitConsumeInDB stores it.
    player.setunlimitEnergyStart(now);
    Energy_UnLimitRemain = player.getunlimitEnergyEnd() - now;
}

void CDataSave::increaseEnergyUnlimitTime(float hours)
{
    // Clears an expired period first, so that the time left added below cannot be negative.
    checkUnLimitConsume();
    const float asked = hours * static_cast<float>(kSecondsPerHour);
    if (!fitsInt(asked))
        return refuseUnlimitedEnd();
    int seconds = static_cast<int>(asked);
    if (seconds <= 0)
        return;
    SPlayerInfo& player = _player();
    const int now = nowSeconds();
    // A running period is extended, not replaced: 0.5 hours with 600 seconds left gives 1800 + 600
    // = 2400 seconds from now.
    const int64_t left = player.getunlimitEnergy() != 0 ? player.getunlimitEnergyEnd() - now : 0;
    // Summed as doubles, so the test itself cannot overflow before it refuses the end.
    if (!fitsInt(static_cast<double>(now) + static_cast<double>(seconds) + static_cast<double>(left)))
        return refuseUnlimitedEnd();
    seconds += static_cast<int>(left);
    player.setunlimitEnergyStart(now);
    player.setunlimitEnergyEnd(now + seconds);
    player.setunlimitEnergy(1);
    Energy_UnLimitRemain = seconds;
    _write("UPDATE player SET unlimitenergystart = %d,unlimitenergyend = %d,unlimitenergy = %d WHERE id = %d",
           now, now + seconds, 1, player.getid());
    _broadcastEnergy();
}

void CDataSave::syncUnlimitConsumeInDB()
{
    checkUnLimitConsume();
    SPlayerInfo& player = _player();
    // Start is 0 when no period runs, and then there is nothing to store.
    if (player.getunlimitEnergyStart() >= 1)
        _write("UPDATE player SET unlimitenergystart = %d WHERE id = %d", player.getunlimitEnergyStart(),
               player.getid());
}

void CDataSave::awardPermanentEnergy()
{
    _player().setpermanentenergy(1);
    _write("UPDATE player SET permanentenergy = 1 WHERE id = %d", _player().getid());
    _broadcastEnergy();
}

// True means the cool-down is still running, with the seconds left in Energy_VideoRemain.
bool CDataSave::checkVideoGetEnergy()
{
    // The member starts at -1, meaning not read yet. The end lives in the user defaults, not in
    // the save database, and a missing key reads as 0, no cool-down.
    if (m_nVideoGetEnergyEnd == -1)
        m_nVideoGetEnergyEnd = engine::UserDefault::getInstance()->getIntegerForKey(kVideoEndKey, 0);
    const int now = nowSeconds();
    if (m_nVideoGetEnergyEnd > 0 && m_nVideoGetEnergyEnd > now)
    {
        Energy_VideoRemain = m_nVideoGetEnergyEnd - now;
        return true;
    }
    Energy_VideoRemain = 0;
    return false;
}

void CDataSave::recordVideoGetEnergy()
{
    m_nVideoGetEnergyEnd = nowSeconds() + kVideoCoolDown;
    engine::UserDefault::getInstance()->setIntegerForKey(kVideoEndKey, m_nVideoGetEnergyEnd);
    Energy_VideoRemain = kVideoCoolDown;
}

void CDataSave::playerGetAward(std::string award)
{
    // A grant answers false when its number leaves the range the save holds.
    using Grant = std::function<bool(CDataSave&, float)>;
    // Built once and shared by later calls, so the grants take the save as a parameter instead of
    // capturing this.
    static const std::map<std::string, Grant> kGrants = {
        {"Energy",
         [](CDataSave& save, float amount)
         {
             // The amount is tested before the cast, then the sum, so the count cannot wrap.
             // Awards pass false for the cap and may lift energy above it.
             if (!fitsInt(amount) || !fitsInt(static_cast<double>(save._player().getenergy()) + amount))
                 return false;
             save.addPlayerEnergy(static_cast<int>(amount), false);
             return true;
         }},
        {"EnergyTime",
         [](CDataSave& save, float hours)
         {
             // Tested here as well so that the refused item is named in the log. An end out of
             // range is logged inside the call, and the grant still answers true.
             if (!fitsInt(hours * static_cast<float>(kSecondsPerHour)))
                 return false;
             return save.increaseEnergyUnlimitTime(hours), true;
         }},
        {"PermanentEnergy", [](CDataSave& save, float) { return save.awardPermanentEnergy(), true; }},
    };
    // "Energy=3+EnergyTime=0.5" grants 3 energy and half an hour unlimited.
    std::vector<std::string> items;
    qj::split(award, items, "+");
    for (const auto& item : items)
    {
        std::string key, value;
        qj::split(item, key, value, "=");
        auto grant = kGrants.find(key);
        // The grant runs inside this condition. An unknown key is skipped silently, and a refused
        // item does not stop those after it.
        if (grant != kGrants.end() && !grant->second(*this, Common::CommonHelper::String2Float(value)))
            Common::Logger::log_error("CDataSave : the award %s is out of range and is refused",
                                      item.c_str());
    }
}
