// The in-memory cache of log records. It holds up to 999 records and writes them out as one file
// under "log/" in the writable folder when another record arrives.
#pragma once

#include <string>

namespace Commmon
{

// The level of a record; as a write-out filter, 0 selects every level and any other value
// exactly that one level.
enum LogFilterType : int
{
    LogFilterAll = 0,
    LogVerbose = 1,
    LogDebug = 2,
    LogInfo = 3,
    LogWarn = 4,
    LogError = 5,
    LogAssert = 6,
};

struct s_loggerInfo
{
    LogFilterType type = LogFilterAll;
    std::string time = "NULL";
    std::string message = "NULL";
};

} // namespace Commmon

namespace Common
{

class MemLogCache
{
public:
    static constexpr int kCapacity = 1000;
    // A write-out happens when this many records are stored and another arrives.
    static constexpr int kRecordsPerFile = kCapacity - 1;

    MemLogCache() = delete;

    // Stores a copy, writing the cache out first when it is full, and echoes the message to the
    // console log.
    static void logInfo(Commmon::s_loggerInfo& info);
    // Writes the cache out under a new name with the current filter, then empties it.
    static void dumpInfo();
    // Forgets the stored records; the slots keep their old contents.
    static void clear();
    // The full path of a new log file, making the log folder when it is missing.
    static std::string getFileName();
    // Writes the stored records that pass the filter into the file of the given full path.
    static void printToFile(std::string path, Commmon::LogFilterType filter);

    static inline Commmon::s_loggerInfo m_loggerInfo[kCapacity];
    static inline int m_index = 0;
    static inline Commmon::LogFilterType m_filterType = Commmon::LogFilterAll;
    static inline int m_dumpIdx = 0;

private:
    // Set while the cache is being written out: a record logged meanwhile (the save's own failure
    // line) is echoed but not stored, so that a write-out never starts another.
    static inline bool s_writingOut = false;
};

} // namespace Common
