// The daily check-in: one award a check-in day through a seven-day cycle of award tables. A day
// rolls over at the configured hour of local time.
#include "GameData/DataSave.h"

#include "GameData/DataGame.h"
#include "GameData/SaveClock.h"

namespace
{

constexpr int kSecondsPerDay = 86400;
constexpr int kCycleDays = 7;
constexpr int kFirstType = 1;
constexpr int kDaysPerYear = 365;
constexpr int kTmYearBase = 1900;

// Today's roll-over moment in local time.
int rollOverToday(int now, int hour)
{
    const time_t clock = now;
    tm local{};
    localtime_r(&clock, &local);
    local.tm_hour = hour;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<int>(mktime(&local));
}

int dayNumber(const tm* date)
{
    const int years = date->tm_year + kTmYearBase - 1;
    return kDaysPerYear * years + years / 4 - years / 100 + years / 400 + date->tm_yday;
}

} // namespace

int daysBetweenTwoDate(const tm* first, const tm* second)
{
    return dayNumber(second) - dayNumber(first);
}

void CDataSave::getCheckInData(bool& open, int& days, int& type)
{
    SPlayerInfo& player = _player();
    const int last = player.getlastCheckInTime();
    if (last == 0)
    {
        open = true;
        days = 0;
        type = kFirstType;
        return;
    }
    const CommonConfigData* common = CDataGame::getInstance()->getCommonConfigData();
    const int now = gamedata::nowSeconds();
    const int today = rollOverToday(now, common->getcheckInUpdateTime());
    const int dayStart = now >= today ? today : today - kSecondsPerDay;
    if (last >= dayStart)
    {
        open = false;
        days = player.getcheckInDays();
    }
    else if (last >= dayStart - kSecondsPerDay)
    {
        // The previous check-in day, its first second included: the cycle goes on.
        open = true;
        days = player.getcheckInDays();
    }
    else
    {
        open = true;
        days = 0;
    }
    type = player.getcheckInType();
    const bool cycleDone = open && days != 0 && days % kCycleDays == 0;
    if (cycleDone)
    {
        ++type;
        days = 0;
    }
    else
        days = days == 0 ? 0 : (days - 1) % kCycleDays + 1;
    if (type > common->getcheckInTypeNum())
        type = kFirstType;
    // A finished cycle stays in the record as stored until the check-in writes the next table, so
    // that every read, in this run or after a restart, finds the same table however many days
    // pass. Only a restarted cycle is lowered to day 0 here.
    if (days == 0 && !cycleDone)
        player.setcheckInDays(0);
}

bool CDataSave::getCheckInEnable()
{
    bool open = false;
    int days = 0, type = 0;
    getCheckInData(open, days, type);
    return open;
}

void CDataSave::playerCheckIn(std::string& award)
{
    bool open = false;
    int days = 0, type = 0;
    getCheckInData(open, days, type);
    if (!open)
        return;
    // A table without the day's row grants nothing; the day still counts.
    const CheckInData* row = CDataGame::getInstance()->getFixedTypeDayCheckInData(type, days + 1);
    award = row ? row->getaward() : std::string();
    playerGetAward(award);

    SPlayerInfo& player = _player();
    player.setlastCheckInTime(gamedata::nowSeconds());
    player.setcheckInDays(days == 0 ? 1 : player.getcheckInDays() + 1);
    player.setcheckInType(type);
    _write("UPDATE player SET lastcheckintime = %d,checkindays = %d,checkintype = %d WHERE id = %d",
           player.getlastCheckInTime(), player.getcheckInDays(), player.getcheckInType(), player.getid());
}
