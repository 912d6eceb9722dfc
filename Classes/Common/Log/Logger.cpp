#include "Common/Log/Logger.h"

#include "Common/Log/LogTime.h"

#include <cstdio>

namespace Common
{
namespace
{

constexpr size_t kFormatBufferSize = 16384;
// The bound handed to the formatter: a message keeps at most 16380 characters.
constexpr size_t kFormatBound = 16381;
constexpr char kRecordTimeSeparator = ':';

} // namespace

void Logger::_log(Commmon::LogFilterType level, const char* format, va_list args)
{
    char message[kFormatBufferSize] = {};
    std::vsnprintf(message, kFormatBound, format, args);
    Commmon::s_loggerInfo info;
    info.type = level;
    info.time = detail::logTimeText(kRecordTimeSeparator);
    info.message = message;
    MemLogCache::logInfo(info);
}

#define COMMON_LOGGER_ENTRY(name, level)                                                                     \
    void Logger::name(const char* format, ...)                                                               \
    {                                                                                                        \
        va_list args;                                                                                        \
        va_start(args, format);                                                                              \
        _log(level, format, args);                                                                           \
        va_end(args);                                                                                        \
    }

COMMON_LOGGER_ENTRY(log_debug, Commmon::LogDebug)
COMMON_LOGGER_ENTRY(log_info, Commmon::LogInfo)
COMMON_LOGGER_ENTRY(log_warn, Commmon::LogWarn)
COMMON_LOGGER_ENTRY(log_error, Commmon::LogError)
COMMON_LOGGER_ENTRY(log_assert, Commmon::LogAssert)

#undef COMMON_LOGGER_ENTRY

void Logger::printToFile(Commmon::LogFilterType filter)
{
    MemLogCache::m_filterType = filter;
    MemLogCache::dumpInfo();
}

} // namespace Common
