#include "Common/Helper/Time.h"

#include "Engine/base/Clock.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Common
{
namespace
{

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kMsPerSecond = 1000;
constexpr double kWrap32 = 4294967296.0;
constexpr int kTextBufferSize = 50;

// The clock as the C library would give it: whole seconds and the microseconds within.
struct TimeOfDay
{
    int64_t seconds;
    int64_t microseconds;
};

TimeOfDay nowTimeOfDay()
{
    const int64_t ms = engine::Clock::nowMilliseconds();
    return {ms / kMsPerSecond, (ms % kMsPerSecond) * 1000};
}

int32_t wrap32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace

int Time::GetCurrentMS()
{
    const TimeOfDay now = nowTimeOfDay();
    const uint32_t seconds = static_cast<uint32_t>(wrap32(now.seconds));
    return static_cast<int32_t>(seconds * 1000u + static_cast<uint32_t>(now.microseconds / 1000));
}

int Time::GetCurrentInMillSec()
{
    const TimeOfDay now = nowTimeOfDay();
    const double count = std::trunc(static_cast<double>(wrap32(now.seconds)) * 1000.0 +
                                    static_cast<double>(now.microseconds) * 0.001);
    // Brought back into 32 bits by wrapping, as the integer count is, rather than by an
    // out-of-range conversion.
    double wrapped = std::fmod(count, kWrap32);
    if (wrapped < 0)
        wrapped += kWrap32;
    return wrap32(static_cast<int64_t>(wrapped));
}

long Time::GetCurrentInSec()
{
    return static_cast<long>(engine::Clock::nowSeconds());
}

int Time::GetTimeDiff(long since)
{
    return static_cast<int>(
        std::difftime(static_cast<time_t>(GetCurrentInSec()), static_cast<time_t>(since)));
}

tm Time::_localNow()
{
    const time_t now = static_cast<time_t>(GetCurrentInSec());
    tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

int Time::GetCurrentYear()
{
    return _localNow().tm_year + 1900;
}

int Time::GetCurrentMonth()
{
    return _localNow().tm_mon + 1;
}

int Time::GetCurrentDay()
{
    return _localNow().tm_mday;
}

int Time::GetCurrentHour()
{
    return _localNow().tm_hour;
}

int Time::GetCurrentMinute()
{
    return _localNow().tm_min;
}

int Time::GetCurrentSecond()
{
    return _localNow().tm_sec;
}

int Time::GetCurrentWeek()
{
    return _localNow().tm_wday;
}

int Time::GetCurrentDaysInYear()
{
    return _localNow().tm_yday;
}

long Time::GetMsByTime(tm* localTime)
{
    return static_cast<long>(std::mktime(localTime));
}

tm* Time::GetTimeByMs(long seconds)
{
    const time_t t = static_cast<time_t>(seconds);
    return std::localtime(&t);
}

std::string Time::NormalizeTimeString(int seconds)
{
    char text[kTextBufferSize] = {};
    const int minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    const int rest = seconds % kSecondsPerMinute;
    if (seconds < kSecondsPerHour)
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    else
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / kSecondsPerHour, minutes, rest);
    return text;
}

std::string Time::NormalizeTimeString(int seconds, std::string form)
{
    char text[kTextBufferSize] = {};
    if (form == "H")
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / kSecondsPerHour,
                      seconds % kSecondsPerHour / kSecondsPerMinute, seconds % kSecondsPerMinute);
    else if (form == "M")
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / kSecondsPerMinute,
                      seconds % kSecondsPerMinute);
    else
        return NormalizeTimeString(seconds);
    return text;
}

} // namespace Common
