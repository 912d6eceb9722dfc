// Energy: regeneration below the cap, unlimited and permanent energy, the rewarded-video
// cool-down and the award strings, all computed from stored times whenever they are asked for.
#include "GameData/DataSave.h"

#include "GameData/SaveClock.h"

#include "Common/Helper/CommonHelper.h"
#include "Common/Helper/Split.h"
#include "Common/Notification/NotificationCenter.h"
#include "Engine/io/UserDefault.h"

#include <algorithm>
#include <functional>
#include <map>

using gamedata::nowSeconds;

namespace
{

constexpr int kSecondsPerHour = 3600;
constexpr int kVideoCoolDown = 360;
const char* const kVideoEndKey = "videoGetEnergyEnd";
const char* const kEnergyChanged = "updateEnergyNum";

} // namespace

void CDataSave::_broadcastEnergy()
{
    Common::NotificationCenter::getInstance()->broadcast(kEnergyChanged);
}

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
    if (periods <= 0)
        return;
    player.setgetEnergyStart(now - rest);
    _write("UPDATE player SET energy = %d,getenergystart = %d WHERE id = %d", energy,
           player.getgetEnergyStart(), player.getid());
}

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
    checkEnergyRecover();
    SPlayerInfo& player = _player();
    if (player.getpermanentenergy() != 0 || player.getunlimitEnergy() != 0)
        return true;
    const int before = player.getenergy();
    const int rest = before - amount;
    if (rest < 0)
        return false;
    player.setenergy(rest);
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
    player.setunlimitEnergyStart(now);
    Energy_UnLimitRemain = player.getunlimitEnergyEnd() - now;
}

void CDataSave::increaseEnergyUnlimitTime(float hours)
{
    checkUnLimitConsume();
    int seconds = static_cast<int>(hours * static_cast<float>(kSecondsPerHour));
    if (seconds <= 0)
        return;
    SPlayerInfo& player = _player();
    const int now = nowSeconds();
    if (player.getunlimitEnergy() != 0)
        seconds += player.getunlimitEnergyEnd() - now;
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

bool CDataSave::checkVideoGetEnergy()
{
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
    using Grant = std::function<void(CDataSave&, float)>;
    static const std::map<std::string, Grant> kGrants = {
        {"Energy",
         [](CDataSave& save, float amount) { save.addPlayerEnergy(static_cast<int>(amount), false); }},
        {"EnergyTime", [](CDataSave& save, float hours) { save.increaseEnergyUnlimitTime(hours); }},
        {"PermanentEnergy", [](CDataSave& save, float) { save.awardPermanentEnergy(); }},
    };
    std::vector<std::string> items;
    qj::split(award, items, "+");
    for (const auto& item : items)
    {
        std::string key, value;
        qj::split(item, key, value, "=");
        auto grant = kGrants.find(key);
        if (grant != kGrants.end())
            grant->second(*this, Common::CommonHelper::String2Float(value));
    }
}
