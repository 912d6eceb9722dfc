#include "Common/Log/LogTime.h"

#include "Common/Helper/CommonHelper.h"
#include "Common/Helper/Time.h"

namespace Common::detail
{
namespace
{

constexpr size_t kMillisecondDigits = 3;

std::string millisecondField()
{
    const std::string clock = CommonHelper::Int2String(Time::GetCurrentMS());
    return clock.size() < kMillisecondDigits ? clock : clock.substr(clock.size() - kMillisecondDigits);
}

} // namespace

std::string logTimeText(char timeSeparator)
{
    using H = CommonHelper;
    return H::Int2String(Time::GetCurrentYear()) + "-" + H::Int2String(Time::GetCurrentMonth()) + "-" +
           H::Int2String(Time::GetCurrentDay()) + " " + H::Int2String(Time::GetCurrentHour()) +
           timeSeparator + H::Int2String(Time::GetCurrentMinute()) + timeSeparator +
           H::Int2String(Time::GetCurrentSecond()) + timeSeparator + millisecondField();
}

} // namespace Common::detail
