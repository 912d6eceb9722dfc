// The wall clock of the game and countdown texts. Readings come from the engine's clock, so that a
// test can pin the time; the date parts are local time.
#pragma once

#include <ctime>
#include <string>

namespace Common
{

class Time
{
public:
    // Milliseconds since the epoch in 32-bit arithmetic that wraps: only differences of readings
    // less than about 24 days apart are meaningful.
    static int GetCurrentMS();
    // The same count, reached through double arithmetic.
    static int GetCurrentInMillSec();
    static long GetCurrentInSec();
    // Whole seconds from the given epoch time to now.
    static int GetTimeDiff(long since);

    static int GetCurrentYear();
    static int GetCurrentMonth();      // 1 to 12
    static int GetCurrentDay();        // 1 to 31
    static int GetCurrentHour();       // 0 to 23
    static int GetCurrentMinute();     // 0 to 59
    static int GetCurrentSecond();     // 0 to 60
    static int GetCurrentWeek();       // 0 for Sunday to 6
    static int GetCurrentDaysInYear(); // 0 for 1 January

    // Both take and give seconds since the epoch, whatever the names say.
    static long GetMsByTime(tm* localTime);
    // Points to the C library's shared broken-down time.
    static tm* GetTimeByMs(long seconds);

    // "MM:SS" below an hour, "H:MM:SS" from an hour on.
    static std::string NormalizeTimeString(int seconds);
    // form "H": "HH:MM:SS" with unbounded hours; form "M": "MM:SS" with unbounded minutes;
    // any other form as the one-argument version.
    static std::string NormalizeTimeString(int seconds, std::string form);

private:
    static tm _localNow();
};

} // namespace Common
