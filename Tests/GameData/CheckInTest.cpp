/*
 * Checks the daily check-in against a clock that the tests set: which day of a seven-day cycle
 * comes next, from which award table, and what is granted. The tests put the player into some
 * state, read it with getCheckInData as the dialog would, and check in with playerCheckIn. Reading
 * works out the day and table to show, while the stored cycle moves on only at the check-in. Calls
 * of startGame in between show what survives a restart.
 */
#include "DataFixture.h"

#include "Common/SQLite/SQLiteHandler.h"

using namespace datatest;

namespace
{

class CheckInTest : public DataTest
{
protected:
    SPlayerInfo& player() { return *CDataSave::getInstance()->getPlayerInfo(); }
    // A check-in day starts at this hour, not at midnight. With 4, dayStart() goes from noon back
    // to midnight and on to 04:00, and the day lasts until the next 04:00.
    int hour() { return CDataGame::getInstance()->getCommonConfigData()->getcheckInUpdateTime(); }
    int tables() { return CDataGame::getInstance()->getCommonConfigData()->getcheckInTypeNum(); }
    // The start of the check-in day that holds noon.
    int dayStart() { return static_cast<int>(kNoon) - 12 * kHour + hour() * kHour; }
    // Puts the player straight into a state, with no check-in and no award.
    void setCycle(int last, int days, int type)
    {
        player().setlastCheckInTime(last);
        player().setcheckInDays(days);
        player().setcheckInType(type);
    }
};

} // namespace

TEST_F(CheckInTest, OpenDaysAndTableFollowTheLastCheckIn)
{
    // With a single table, a finished cycle leads back to table 1, so the expectation holds for
    // either configuration.
    const int secondTable = tables() >= 2 ? 2 : 1;
    // All cases start from table 1, and expectDays counts the days already done, so 0 means that
    // day 1 is next. A last check-in exactly at yesterday's roll-over still continues the cycle;
    // one second earlier a whole day was missed and the count restarts. A stored count of 8 is
    // read as 1, the first day of another cycle.
    const struct
    {
        const char* name;
        int last, days;
        bool open;
        int expectDays, expectType;
    } cases[] = {
        {"never", 0, 0, true, 0, 1},
        {"today", dayStart() + kHour, 3, false, 3, 1},
        {"just before the roll-over", dayStart() - 1, 3, true, 3, 1},
        {"exactly at the previous roll-over", dayStart() - kDay, 3, true, 3, 1},
        {"a day missed", dayStart() - kDay - 1, 3, true, 0, 1},
        {"cycle done yesterday", dayStart() - 10 * kHour, 7, true, 0, secondTable},
        {"cycle done today", dayStart() + 1, 7, false, 7, 1},
        {"count beyond a cycle", dayStart() + 1, 8, false, 1, 1},
    };
    for (const auto& c : cases)
    {
        setCycle(c.last, c.days, 1);
        // The outputs start with values that no case expects, so a call that leaves them unset
        // fails.
        bool open = !c.open;
        int days = -1, type = -1;
        CDataSave::getInstance()->getCheckInData(open, days, type);
        EXPECT_EQ(open, c.open) << c.name;
        EXPECT_EQ(days, c.expectDays) << c.name;
        EXPECT_EQ(type, c.expectType) << c.name;
    }
}

TEST_F(CheckInTest, TheLastTableWrapsToTheFirst)
{
    setCycle(dayStart() - kHour, 7, std::max(tables(), 1));
    bool open = false;
    int days = -1, type = -1;
    CDataSave::getInstance()->getCheckInData(open, days, type);
    EXPECT_TRUE(open);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(player().getcheckInDays(), 7); // as stored, until the check-in
    std::string award;
    // Only now does the stored count go from 7 to 1, as the first day of the table the read
    // announced.
    CDataSave::getInstance()->playerCheckIn(award);
    EXPECT_EQ(player().getcheckInDays(), 1);
    EXPECT_EQ(player().getcheckInType(), 1);
}

TEST_F(CheckInTest, TheDayRollsOverAtTheConfiguredHour)
{
    const int rollOver = dayStart();
    // With a roll-over at 04:00 this is 10:00 on the day before.
    setCycle(rollOver - kDay + 6 * kHour, 2, 1); // during yesterday's check-in day
    // One hour before the roll-over the calendar date has already changed, but the check-in day
    // has not. The roll-over second itself, tried next, belongs to the new day.
    setNow(rollOver - kHour);
    EXPECT_FALSE(CDataSave::getInstance()->getCheckInEnable());
    setNow(rollOver);
    EXPECT_TRUE(CDataSave::getInstance()->getCheckInEnable());
}

TEST_F(CheckInTest, ACheckInGrantsTheDayAndSurvivesARestart)
{
    CDataSave* save = CDataSave::getInstance();
    std::string award = "untouched";
    save->playerCheckIn(award);
    EXPECT_EQ(player().getcheckInDays(), 1);
    EXPECT_EQ(player().getcheckInType(), 1);
    EXPECT_EQ(player().getlastCheckInTime(), kNoon);

    // A second check-in on the same day must neither grant anything nor write to the string.
    std::string second = "untouched";
    save->playerCheckIn(second);
    EXPECT_EQ(second, "untouched");
    EXPECT_EQ(player().getcheckInDays(), 1);

    // The values checked next must come back from the stored save.
    startGame();
    EXPECT_EQ(player().getcheckInDays(), 1);
    EXPECT_EQ(player().getlastCheckInTime(), kNoon);
    EXPECT_FALSE(save->getCheckInEnable());

    setNow(kNoon + kDay);
    std::string next;
    save->playerCheckIn(next);
    EXPECT_EQ(player().getcheckInDays(), 2);

    EXPECT_EQ(award, "Energy=5");
    EXPECT_EQ(next, "Energy=15");
    // The 5 at the start, then 5 and 15 from the two awards; the refused check-in added nothing.
    EXPECT_EQ(player().getenergy(), 5 + 5 + 15);
}

TEST_F(CheckInTest, AMissingAwardRowGrantsNothing)
{
    const int configured = tables();
    setCycle(dayStart() - kHour, 3, 9); // a table the configuration does not have
    // The table count is raised as well, so that table 9 lies within it and only its award row is
    // lacking.
    CDataGame::getInstance()->getCommonConfigData()->setcheckInTypeNum(9);
    std::string award = "untouched";
    CDataSave::getInstance()->playerCheckIn(award);
    // The configuration is shared, so it is put back before the checks.
    CDataGame::getInstance()->getCommonConfigData()->setcheckInTypeNum(configured);
    // The string is emptied here, unlike after a refused check-in, and the day still counts: 3
    // becomes 4.
    EXPECT_EQ(award, "");
    EXPECT_EQ(player().getenergy(), 5);
    EXPECT_EQ(player().getcheckInDays(), 4);
}

TEST(DaysBetweenTwoDate, CountsGregorianDays)
{
    // Days of the year count from 0, so 364 is 31 December 2023. In 2000, day 59 is 29 February,
    // which makes the distance from 58 to 60 two days. The last case runs backwards and gives a
    // negative count.
    const struct
    {
        int year1, yday1, year2, yday2, days;
    } cases[] = {
        {2023, 364, 2024, 0, 1}, // 31 December 2023 to 1 January 2024
        {2000, 58, 2000, 60, 2}, // 28 February to 1 March of a leap year
        {2024, 10, 2023, 10, -365},
    };
    for (const auto& c : cases)
    {
        tm first{}, second{};
        first.tm_year = c.year1 - 1900;
        first.tm_yday = c.yday1;
        second.tm_year = c.year2 - 1900;
        second.tm_yday = c.yday2;
        EXPECT_EQ(daysBetweenTwoDate(&first, &second), c.days) << c.year1 << " " << c.yday1;
    }
}

// The dialog reads the state to draw its cells before its button checks in: what it shows after a
// finished cycle, the next table's first day, is what the player gets, and the cycle goes on there.
TEST_F(CheckInTest, AfterAFinishedCycleTheNextTableIsShownGrantedAndKept)
{
    ASSERT_GE(tables(), 2);
    setCycle(dayStart() - kHour, 7, 1);
    CDataSave* save = CDataSave::getInstance();
    // Reading twice shows that a read does not move the cycle on; otherwise the second would start
    // from table 2.
    for (int reads = 0; reads < 2; ++reads)
    {
        bool open = false;
        int days = -1, type = -1;
        save->getCheckInData(open, days, type);
        EXPECT_TRUE(open);
        EXPECT_EQ(days, 0);
        EXPECT_EQ(type, 2) << "read " << reads;
    }
    // Table 2, day 1: the day after the 0 days done that the reads reported.
    const CheckInData* shown = CDataGame::getInstance()->getFixedTypeDayCheckInData(2, 1);
    ASSERT_NE(shown, nullptr);
    std::string award;
    save->playerCheckIn(award);
    EXPECT_EQ(award, shown->getaward());
    EXPECT_EQ(player().getcheckInType(), 2);
    EXPECT_EQ(player().getcheckInDays(), 1);

    startGame();
    EXPECT_EQ(player().getcheckInType(), 2);
    setNow(kNoon + kDay);
    save->playerCheckIn(award);
    EXPECT_EQ(award, CDataGame::getInstance()->getFixedTypeDayCheckInData(2, 2)->getaward());
}

// A cycle finished, its next table shown, then a day missed: the table is the same whether the game
// ran all along or started afresh, and the missed day restarts the finished cycle's table.
TEST_F(CheckInTest, AMissedDayAfterAFinishedCycleGivesOneTableWithOrWithoutARestart)
{
    ASSERT_GE(tables(), 2);
    CDataSave* save = CDataSave::getInstance();
    for (const bool restart : {false, true})
    {
        // The pass before left the clock a day later.
        setNow(kNoon);
        startGame();
        // The state goes into the database, not the player object, so that the startGame below
        // loads it as a real run would.
        ASSERT_TRUE(Common::SQLiteHandler::getInstance()->execSQL(
            "UPDATE player SET lastcheckintime = " + std::to_string(dayStart() - kHour) +
                ", checkindays = 7, checkintype = 1 WHERE id = 0",
            nullptr));
        startGame();
        bool open = false;
        int days = -1, type = -1;
        save->getCheckInData(open, days, type); // the dialog shows the next table
        EXPECT_EQ(type, 2);

        setNow(kNoon + kDay); // the day after: yesterday's check-in day was missed
        // A restart drops whatever the read above left in memory; the answers must be the same
        // with and without it.
        if (restart)
            startGame();
        save->getCheckInData(open, days, type);
        EXPECT_TRUE(open);
        EXPECT_EQ(days, 0);
        // Table 2 was only shown, never checked in to, so the stored table is still 1 and the
        // missed day starts that one again.
        EXPECT_EQ(type, 1) << (restart ? "after a restart" : "in the same run");
        std::string award;
        save->playerCheckIn(award);
        EXPECT_EQ(award, CDataGame::getInstance()->getFixedTypeDayCheckInData(1, 1)->getaward());
        EXPECT_EQ(player().getcheckInType(), 1);
        EXPECT_EQ(player().getcheckInDays(), 1);
    }
}
