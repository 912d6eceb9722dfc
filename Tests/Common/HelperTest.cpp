/*
 * Checks the small helpers for text, numbers, splitting and time, mostly with tables of inputs and
 * expected results. Many rows fix what happens with odd input, such as empty text, trailing
 * letters or an unknown form, since these functions answer with a default value and do not report
 * an error. Splits that could loop for ever run in child processes with limits. The time tests pin
 * the engine clock, so exact values can be compared.
 */
#include "CoreTestSupport.h"

#include "Common/Helper/CommonHelper.h"
#include "Common/Helper/Split.h"
#include "Common/Helper/Time.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using Common::CommonHelper;
using Common::Time;
using coretest::ScopedClock;
using Strings = std::vector<std::string>;

TEST(CommonHelper, NumbersBecomeTextAndBack)
{
    EXPECT_EQ(CommonHelper::Int2String(-42), "-42");
    EXPECT_EQ(CommonHelper::Long2String(1234567890123L), "1234567890123");
    EXPECT_EQ(CommonHelper::Double2String(1e20), "100000000000000000000.000000");
    EXPECT_EQ(CommonHelper::Float2String(0.5f), "0.500000");
    EXPECT_EQ(CommonHelper::Bool2String(true), "1");
    EXPECT_EQ(CommonHelper::Bool2String(false), "0");
    // Reading stops at the first character that does not fit, and text without a leading number
    // gives 0.
    EXPECT_EQ(CommonHelper::String2Int("12abc"), 12);
    EXPECT_EQ(CommonHelper::String2Int("abc"), 0);
    EXPECT_EQ(CommonHelper::String2Long("-9000000000"), -9000000000L);
    EXPECT_DOUBLE_EQ(CommonHelper::String2Double("2.5e3x"), 2500.0);
    EXPECT_FLOAT_EQ(CommonHelper::String2Float("x"), 0.0f);
    // A huge value does not overrun the text buffer.
    EXPECT_EQ(CommonHelper::Double2String(1e300).size(), 49u);
}

// Text is true only if it is all digits and its value is above zero. "007" is 7 and so true; "1.5"
// fails because of its dot, and "true" because it has no digits.
TEST(CommonHelper, BooleansNeedDigitsAboveZero)
{
    const struct
    {
        const char* text;
        bool value;
    } cases[] = {{"1", true},    {"42", true}, {"0", false}, {"true", false},
                 {"1.5", false}, {"", false},  {"007", true}};
    for (const auto& c : cases)
        EXPECT_EQ(CommonHelper::String2Bool(c.text), c.value) << c.text;
}

TEST(CommonHelper, DigitTextsAreClippedWithoutRounding)
{
    EXPECT_TRUE(CommonHelper::IsDigit(""));
    // Only the characters are looked at, not their order: digits, '-' and '.' pass wherever they
    // stand, and so does empty text. A true answer does not mean that the text is a number.
    EXPECT_TRUE(CommonHelper::IsDigit("1-2.3"));
    EXPECT_FALSE(CommonHelper::IsDigit("1e5"));

    // digits counts the places after the dot. Extra ones are cut, so "2.59" with 1 gives "2.5" and
    // not "2.6"; missing ones are filled with zeros; with 0 the dot goes too. Text that is not
    // numeric gives "".
    const struct
    {
        const char* text;
        int digits;
        const char* clipped;
    } floats[] = {
        {"3.141590", 2, "3.14"}, {"5", 3, "5.000"}, {"2.5", 0, "2"}, {"2.59", 1, "2.5"}, {"x1", 2, ""}};
    for (const auto& c : floats)
        EXPECT_EQ(CommonHelper::ClipFloatString(c.text, c.digits), c.clipped) << c.text;

    // width is the length of the whole result, dot included. "12" with 5 gets a dot and two zeros,
    // "1234" has room for the dot only, and "12345" is already full.
    const struct
    {
        const char* text;
        int width;
        const char* padded;
    } ints[] = {
        {"12", 5, "12.00"}, {"1234", 5, "1234."}, {"12345", 5, "12345"}, {"", 3, ".00"}, {"a", 3, ""}};
    for (const auto& c : ints)
        EXPECT_EQ(CommonHelper::ClipIntString(c.text, c.width), c.padded) << c.text;
}

TEST(CommonHelper, BufferSizesRoundUpToWholeBlocks)
{
    // Size 0 still gets one whole block, while an exact multiple such as 16 gets no extra one.
    EXPECT_EQ(CommonHelper::GenBufferSize(0, 16), 16u);
    EXPECT_EQ(CommonHelper::GenBufferSize(16, 16), 16u);
    EXPECT_EQ(CommonHelper::GenBufferSize(17, 16), 32u);
    EXPECT_EQ(CommonHelper::GenBufferSize(33, 16), 48u);
}

TEST(CommonHelper, HexCaseAndReplacement)
{
    EXPECT_EQ(CommonHelper::String2Hex(std::string("\x0A\xFF", 2)), "0AFF");
    EXPECT_EQ(CommonHelper::String2Upper("abC1"), "ABC1");
    // Verifying compares two digest texts and ignores the case of the letters.
    EXPECT_TRUE(CommonHelper::MD5StringVerify("9e107d9d", "9E107D9D"));
    EXPECT_FALSE(CommonHelper::MD5StringVerify("9e107d9d", "9E107D9E"));
    EXPECT_EQ(CommonHelper::StringReplace("aXbXc", "X", "YY"), "aYYbYYc");
    EXPECT_EQ(CommonHelper::StringReplace("abcd", "bc", "Z"), "aZd");
    // The search goes on after the inserted text. Two pairs give "aa"; scanning the result again
    // would shrink it to "a".
    EXPECT_EQ(CommonHelper::StringReplace("aaaa", "aa", "a"), "aa");
    // An empty pattern matches nowhere here, so the text comes back unchanged.
    EXPECT_EQ(CommonHelper::StringReplace("abc", "", "Z"), "abc");
}

TEST(CommonHelper, MatchUsesExtendedExpressionsAnywhereInTheText)
{
    EXPECT_TRUE(CommonHelper::match("level_12.json", "[0-9]+\\.json$"));
    EXPECT_FALSE(CommonHelper::match("level.json", "^[0-9]+"));
    // A broken expression counts as no match and raises no error.
    EXPECT_FALSE(CommonHelper::match("abc", "(unclosed"));
}

TEST(CommonHelper, WideConversionPutsBackTheLocaleItFound)
{
    // Copied into a string at once, because a later setlocale may overwrite the buffer it returns.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // Changing one category makes the LC_ALL name a mixed one, so a conversion that put back only
    // a single category or a plain default would be caught below.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.UTF-8"), nullptr);
    const std::string mixed = std::setlocale(LC_ALL, nullptr);
    EXPECT_EQ(CommonHelper::String2WString("abc"), L"abc");
    // The two UTF-8 bytes C3 A9 become one wide character.
    EXPECT_EQ(CommonHelper::String2WString("caf\xC3\xA9"), L"caf\u00E9");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), mixed);
    std::setlocale(LC_ALL, before.c_str());
}

TEST(Split, PiecesBetweenSeparators)
{
    // An empty piece in the middle is kept, but a separator at the end adds no empty piece after
    // it. Empty text gives no pieces, and an empty separator gives the text as one piece.
    const struct
    {
        const char* text;
        const char* separator;
        Strings pieces;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}}, {"a,b,", ",", {"a", "b"}},    {"", ",", {}},
        {"a::b", "::", {"a", "b"}},    {"a::b::", "::", {"a", "b"}}, {"ab", "", {"ab"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonHelper::StringSplit(c.text, c.separator), c.pieces) << c.text;

    // split appends to the vector and does not clear it, so "old" stays in front.
    Strings kept{"old"};
    qj::split("x;y", kept, ";");
    EXPECT_EQ(kept, (Strings{"old", "x", "y"}));

    std::vector<int> numbers;
    // A piece that is not a number becomes 0 and keeps its place in the list.
    qj::split("1,x,-3", numbers, ",");
    EXPECT_EQ(numbers, (std::vector<int>{1, 0, -3}));
    std::vector<float> reals;
    qj::split("0.5|2", reals, "|");
    EXPECT_EQ(reals, (std::vector<float>{0.5f, 2.0f}));
}

namespace
{

// The sanitizers reserve more address space than any limit worth setting: they only get the clock.
void limitThisProcess()
{
#ifndef __SANITIZE_ADDRESS__
    // 256 << 20 bytes are 256 MiB, set as both the soft and the hard limit. Without it a runaway
    // split could use up the memory of the whole machine.
    constexpr rlimit kMemory{256u << 20, 256u << 20};
    setrlimit(RLIMIT_AS, &kMemory);
#endif
    // SIGALRM ends a process that does not handle it, so a split that hangs counts as a failed
    // case and does not block the run.
    alarm(2);
}

} // namespace

// A separator that overlaps the one ending the text: the last separator ends the last piece. Each
// case runs in a child with little memory and two seconds, since a split that runs past the end
// loops until memory runs out.
TEST(Split, SeparatorsThatOverlapTheEndingOneStillEndTheLastPiece)
{
    // In "a:::" the ending "::" starts at index 2, so the last piece is "a:", although a search
    // from the left already finds "::" at index 1. "a:" is shorter than its separator and stays
    // whole.
    const struct
    {
        const char* text;
        const char* separator;
        Strings pieces;
    } cases[] = {
        {"a:::", "::", {"a:"}},   {"aaa", "aa", {"a"}}, {"a:", "::", {"a:"}},
        {"aaaa", "aa", {"", ""}}, {"::", "::", {""}},
    };
    // The parent sees only the exit code, 0 for equal pieces and 1 for others, so the message
    // names the case.
    for (const auto& c : cases)
        EXPECT_EXIT(
            {
                limitThisProcess();
                std::exit(CommonHelper::StringSplit(c.text, c.separator) == c.pieces ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << c.text << " with " << c.separator;
}

TEST(Split, TwoPartsCutAtTheFirstSeparator)
{
    std::string left = "L", right = "R";
    qj::split("key=12", left, right, "=");
    EXPECT_EQ(left, "key");
    EXPECT_EQ(right, "12");
    qj::split("a=b=c", left, right, "=");
    EXPECT_EQ(right, "b=c");
    // Set again so that the checks below can tell untouched outputs from ones left over from the
    // calls above.
    left = "L", right = "R";
    // Without a separator neither output is written, so a caller has to give them sensible values
    // first.
    qj::split("key12", left, right, "=");
    EXPECT_EQ(left, "L");
    EXPECT_EQ(right, "R");
}

TEST(Time, CountdownTexts)
{
    // 7384 seconds are 2 * 3600 + 3 * 60 + 4. "H" always shows two-digit hours and "M" puts
    // everything into minutes, 123 * 60 + 4. With no form, hours appear from 3600 on and are not
    // padded; the unknown "X" gives that same text. Hours do not roll over into days, so 90000 is
    // 25:00:00.
    const struct
    {
        int seconds;
        const char* form;
        const char* text;
    } cases[] = {
        {59, nullptr, "00:59"},       {3599, nullptr, "59:59"}, {3600, nullptr, "1:00:00"},
        {36000, nullptr, "10:00:00"}, {7384, "H", "02:03:04"},  {7384, "M", "123:04"},
        {90000, "H", "25:00:00"},     {7384, "X", "2:03:04"},
    };
    for (const auto& c : cases)
    {
        // A null form in the table means the call without a form; null itself is never passed.
        const std::string text =
            c.form ? Time::NormalizeTimeString(c.seconds, c.form) : Time::NormalizeTimeString(c.seconds);
        EXPECT_EQ(text, c.text) << c.seconds << " " << (c.form ? c.form : "");
    }
}

TEST(Time, DatePartsAndCountsFollowTheEngineClock)
{
    {
        // Sunday 2026-01-04 00:00:59.007 UTC (the test programs run in UTC).
        ScopedClock clock(1'767'484'859'007);
        // Months count from 1, but weekdays and days of the year count from 0: Sunday is 0, and 4
        // January is day 3.
        EXPECT_EQ(Time::GetCurrentYear(), 2026);
        EXPECT_EQ(Time::GetCurrentMonth(), 1);
        EXPECT_EQ(Time::GetCurrentDay(), 4);
        EXPECT_EQ(Time::GetCurrentHour(), 0);
        EXPECT_EQ(Time::GetCurrentMinute(), 0);
        EXPECT_EQ(Time::GetCurrentSecond(), 59);
        EXPECT_EQ(Time::GetCurrentWeek(), 0);
        EXPECT_EQ(Time::GetCurrentDaysInYear(), 3);
        EXPECT_EQ(Time::GetCurrentInSec(), 1'767'484'859L);
        // The argument is midnight of the same day, and the result is now minus the argument, in
        // seconds.
        EXPECT_EQ(Time::GetTimeDiff(1'767'484'800L), 59);
    }
    {
        ScopedClock clock(coretest::kFourthOfJulyMs);
        // The millisecond count is cut to 32 bits: 1783155903882 less 415 * 2^32 leaves 744476042.
        // Such values suit differences over short spans, not dates.
        EXPECT_EQ(Time::GetCurrentMS(), 744'476'042);
        EXPECT_EQ(Time::GetCurrentInMillSec(), 744'476'042);
        const int before = Time::GetCurrentMS();
        // The pinned clock moves only by this call, so the difference is exactly 1500.
        engine::Clock::advance(1500);
        EXPECT_EQ(Time::GetCurrentMS() - before, 1500);
    }
    // Despite the names, both functions work in seconds here: the value is the one that
    // GetCurrentInSec gave above, and it survives the way there and back.
    tm* parts = Time::GetTimeByMs(1'767'484'859L);
    EXPECT_EQ(parts->tm_mday, 4);
    EXPECT_EQ(Time::GetMsByTime(parts), 1'767'484'859L);
}
