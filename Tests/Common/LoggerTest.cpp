/*
 * Feeds records to Logger and checks the shared in-memory cache, the files written from it and the
 * console echo. A log call formats its message, echoes it and stores it in MemLogCache; the cache
 * goes to a file under log/ when it is full or when printToFile is called, and starts again from
 * index 0. The cache and its filter are static, so the fixture resets them around each test. Tests
 * that compare times or file names freeze the clock first.
 */
#include "CoreTestSupport.h"

#include "Common/Log/Logger.h"

#include <gtest/gtest.h>

using Common::Logger;
using Common::MemLogCache;
using coretest::ConsoleRecorder;
using coretest::ScopedClock;
using testsupport::readFile;

namespace
{

// The cache index, the records and the filter outlive a test, and printToFile leaves its filter
// set; without the reset on both sides, one test's level would hide the next one's records.
class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MemLogCache::clear();
        MemLogCache::m_filterType = Commmon::LogFilterAll;
    }
    void TearDown() override
    {
        MemLogCache::clear();
        MemLogCache::m_filterType = Commmon::LogFilterAll;
    }

    std::vector<std::string> logFiles() const
    {
        return engine::FileUtils::getInstance()->listFiles(m_home.path() + "log");
    }
    std::string logFile(const std::string& name) const { return readFile(m_home.path() + "log/" + name); }

    // Built before SetUp and destroyed after TearDown, so the writable folder is in place for the
    // whole test.
    testsupport::ScopedWritableDir m_home;
};

// Counts line ends, and each record is written with one, so for messages without line breaks this
// is the number of records.
size_t lineCount(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST_F(LoggerTest, TheThousandthRecordWritesAFileOf999AndStartsTheCacheAgain)
{
    for (int i = 0; i < 999; ++i)
        Logger::log_info("record %d", i);
    // The cache holds 999 records and nothing has been written yet; the next call triggers the
    // file.
    EXPECT_EQ(MemLogCache::m_index, 999);
    EXPECT_TRUE(logFiles().empty());

    Logger::log_info("the one after");
    ASSERT_EQ(logFiles().size(), 1u);
    const std::string text = logFile(logFiles()[0]);
    EXPECT_EQ(lineCount(text), 999u);
    // A line is label, time, message, then a space and the line end; matching up to the line end
    // pins the whole message.
    EXPECT_NE(text.find(" record 0 \n"), std::string::npos);
    EXPECT_NE(text.find(" record 998 \n"), std::string::npos);
    EXPECT_EQ(text.find("the one after"), std::string::npos);
    // The record that caused the write-out is not in the file: it went into slot 0 of the emptied
    // cache, so the index is 1.
    EXPECT_EQ(MemLogCache::m_index, 1);
    EXPECT_EQ(MemLogCache::m_loggerInfo[0].message, "the one after");
}

TEST_F(LoggerTest, TimesAndFileNamesAreUnpaddedAndEndWithTheClocksLastThreeDigits)
{
    ScopedClock clock(coretest::kFourthOfJulyMs);
    Logger::log_warn("at %d", 9);
    // Month, day, hour, minute and second have no leading zeros, but the milliseconds keep three
    // digits: 42 is written as 042.
    EXPECT_EQ(MemLogCache::m_loggerInfo[0].time, "2026-7-4 9:5:3:042");

    Logger::printToFile(Commmon::LogFilterAll);
    // The file name is the time with its colons turned into hyphens, followed by _log.
    EXPECT_EQ(logFiles(), std::vector<std::string>{"2026-7-4 9-5-3-042_log"});
    EXPECT_EQ(logFile("2026-7-4 9-5-3-042_log"), "|warn|2026-7-4 9:5:3:042 at 9 \n");
    EXPECT_EQ(MemLogCache::m_index, 0);

    // A second write-out in the same millisecond takes the same name and replaces the first.
    Logger::log_error("later");
    Logger::printToFile(Commmon::LogFilterAll);
    EXPECT_EQ(logFile("2026-7-4 9-5-3-042_log"), "|error|2026-7-4 9:5:3:042 later \n");
}

TEST_F(LoggerTest, AFilterSelectsExactlyOneLevelAndStaysInForce)
{
    Logger::log_debug("d");
    Logger::log_info("i");
    Logger::log_warn("w");
    Logger::log_error("e");
    Logger::log_assert("a");
    const std::string path = m_home.path() + "filtered";
    // Writing through MemLogCache leaves the records in the cache, which is why the error record
    // is still there for the write-out below.
    MemLogCache::printToFile(path, Commmon::LogWarn);
    EXPECT_EQ(lineCount(readFile(path)), 1u);
    EXPECT_EQ(readFile(path).substr(0, 6), "|warn|");

    Logger::printToFile(Commmon::LogError);
    // The level passed to Logger::printToFile stays behind in the static filter after the call.
    EXPECT_EQ(MemLogCache::m_filterType, Commmon::LogError);
    ASSERT_EQ(logFiles().size(), 1u);
    const std::string text = logFile(logFiles()[0]);
    EXPECT_EQ(text.substr(0, 7), "|error|");
    EXPECT_EQ(lineCount(text), 1u);
}

TEST_F(LoggerTest, LabelsCoverEveryLevelAndUnknownOnesReadNull)
{
    const struct
    {
        int level;
        const char* label;
    } cases[] = {{0, "|null|"}, {1, "|verbose|"}, {2, "|debug|"},  {3, "|info|"},
                 {4, "|warn|"}, {5, "|error|"},   {6, "|assert|"}, {7, "|null|"}};
    // Levels 0 and 7 lie just outside the labelled range 1 to 6; both are stored like the others
    // and get the null label when written.
    for (const auto& c : cases)
    {
        Commmon::s_loggerInfo record;
        record.type = static_cast<Commmon::LogFilterType>(c.level);
        record.time = "T";
        record.message = "m";
        MemLogCache::logInfo(record);
    }
    const std::string path = m_home.path() + "labels";
    MemLogCache::printToFile(path, Commmon::LogFilterAll);
    std::string expected;
    for (const auto& c : cases)
        expected += std::string(c.label) + "T m \n";
    EXPECT_EQ(readFile(path), expected);
}

TEST_F(LoggerTest, MessagesAreEchoedAloneAndCutAt16380Characters)
{
    ConsoleRecorder console;
    // The input is longer than the limit, so the last 3620 of its 20000 characters are dropped.
    Logger::log_debug("%s", std::string(20000, 'x').c_str());
    EXPECT_EQ(MemLogCache::m_loggerInfo[0].message.size(), 16380u);
    ASSERT_EQ(console.lines().size(), 1u);
    // The console line is the cut message itself, with no label or time in front.
    EXPECT_EQ(console.lines()[0], MemLogCache::m_loggerInfo[0].message);

    const Commmon::s_loggerInfo fresh;
    EXPECT_EQ(fresh.type, 0);
    EXPECT_EQ(fresh.time, "NULL");
    EXPECT_EQ(fresh.message, "NULL");
}

TEST_F(LoggerTest, AFailedWriteOutIsReportedButNotStoredAndTheCacheEmpties)
{
    // A plain file where the log folder belongs: the folder cannot be made, nor the file opened.
    testsupport::writeFile(m_home.path() + "log", "in the way");
    ConsoleRecorder console;
    Logger::log_info("lost");
    Logger::printToFile(Commmon::LogFilterAll);
    EXPECT_TRUE(console.saw("FileOperation::SaveFile:fopen failed to open"));
    // The cache is emptied although no file was written, so the record is gone, and the failure
    // message has not taken a slot in its place.
    EXPECT_EQ(MemLogCache::m_index, 0);
}
