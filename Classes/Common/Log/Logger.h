// Levelled, printf-style logging for the whole program: each message goes into the log cache
// with its level and local time, and is echoed to the console log.
#pragma once

#include "Common/Log/MemLogCache.h"

#include <cstdarg>

namespace Common
{

class Logger
{
public:
    Logger() = delete;

    static void log_debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void log_info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void log_warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void log_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Only records the message: it neither stops nor traps.
    static void log_assert(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Sets the filter for this and every later write-out and writes the cache out at once.
    static void printToFile(Commmon::LogFilterType filter);

private:
    static void _log(Commmon::LogFilterType level, const char* format, va_list args);
};

} // namespace Common
