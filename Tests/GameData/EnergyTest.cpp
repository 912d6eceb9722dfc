/*
 * Checks how energy regenerates, is spent, granted and made unlimited, all against a pinned clock
 * that moves only through setNow. Tests put the player record into a state directly, then call
 * CDataSave and compare the record with the expected values. The remaining seconds are globals
 * that the queries update, so each is read after its query. One energy returns every 1800 seconds,
 * up to 5.
 */
#include "DataFixture.h"

#include "Common/Notification/NotificationCenter.h"
#include "Engine/io/UserDefault.h"

#include <cstring>

using namespace datatest;

namespace
{

// Counts the "updateEnergyNum" broadcasts while it lives.
class EnergyBroadcasts
{
public:
    EnergyBroadcasts()
        : m_observer("EnergyTestObserver",
                     [this](Common::MsgType, std::string, void* data)
                     {
                         // The data arrives as an untyped pointer and is compared as a C string,
                         // so null has to be ruled out first.
                         if (data && std::strcmp(static_cast<const char*>(data), "updateEnergyNum") == 0)
                             ++count;
                     })
    {
    }
    // Declared before the observer, so it is set up earlier and destroyed later than the callback
    // that increments it.
    int count = 0;

private:
    Common::Observer m_observer;
};

class EnergyTest : public DataTest
{
protected:
    SPlayerInfo& player() { return *CDataSave::getInstance()->getPlayerInfo(); }
    // Sets the record without the rules for spending or granting. startedAgo is in seconds before
    // noon; a negative value puts the start in the future.
    void setEnergy(int energy, int startedAgo)
    {
        player().setenergy(energy);
        player().setgetEnergyStart(static_cast<int>(kNoon) - startedAgo);
    }
};

} // namespace

TEST_F(EnergyTest, RegeneratesOnePerPeriodUpToTheCap)
{
    // For 4000 seconds, two periods of 1800 pass and 400 seconds are left over, so energy goes
    // from 2 to 4 and 1400 seconds remain. With the start 100 seconds ahead, the wait is 1800 +
    // 100 = 1900.
    const struct
    {
        int energy, startedAgo, expected, startMoved, remain;
    } cases[] = {
        {2, 4000, 4, 3600, 1400}, // two periods pass, the start moves by whole periods
        {3, 36000, 5, 36000, 0},  // capped: the start becomes now
        {4, 1800, 5, 1800, 0},    // exactly one period
        {1, 100, 1, 0, 1700},     // nothing yet
        {2, -100, 2, 0, 1900},    // the clock was set back
    };
    for (const auto& c : cases)
    {
        setEnergy(c.energy, c.startedAgo);
        // Taken before the query, because getPlayerEnergy itself moves the start.
        const int start = player().getgetEnergyStart();
        EXPECT_EQ(CDataSave::getInstance()->getPlayerEnergy(), c.expected) << c.startedAgo;
        EXPECT_EQ(player().getgetEnergyStart() - start, c.startMoved) << c.startedAgo;
        EXPECT_EQ(Energy_RecoverRemain, c.remain) << c.startedAgo;
    }
}

TEST_F(EnergyTest, PermanentEnergyStopsRegenerationAndSpending)
{
    CDataSave* save = CDataSave::getInstance();
    // Ten hours are twenty periods, enough to fill the energy if regeneration still ran; it stays
    // at 0, and spending 3 succeeds all the same.
    setEnergy(0, 10 * kHour);
    save->awardPermanentEnergy();
    EXPECT_EQ(save->getPlayerEnergy(), 0);
    EXPECT_TRUE(save->consumeEnergy(3));
    startGame();
    EXPECT_TRUE(save->checkPermanentEnergy());
}

TEST_F(EnergyTest, SpendingBelowTheCapStartsRegeneration)
{
    CDataSave* save = CDataSave::getInstance();
    EXPECT_TRUE(save->consumeEnergy(2));
    EXPECT_EQ(player().getgetEnergyStart(), kNoon);
    // Only 3 are left of the 5, so spending 4 is refused and takes nothing.
    EXPECT_FALSE(save->consumeEnergy(4));
    EXPECT_EQ(save->getPlayerEnergy(), 3);
}

TEST_F(EnergyTest, CappedGrantsAddOnlyUpToTheCapButAlwaysBroadcast)
{
    CDataSave* save = CDataSave::getInstance();
    EnergyBroadcasts broadcasts;
    player().setenergy(4);
    save->addPlayerEnergy(3, true);
    EXPECT_EQ(player().getenergy(), 5);
    // Already above the cap: the capped grant adds nothing, but does not cut 6 down to 5 either.
    player().setenergy(6);
    save->addPlayerEnergy(3, true);
    EXPECT_EQ(player().getenergy(), 6);
    save->addPlayerEnergy(3, false);
    EXPECT_EQ(player().getenergy(), 9);
    EXPECT_EQ(broadcasts.count, 3);
}

TEST_F(EnergyTest, UnlimitedPeriodExtendsEndsAndEndsWhenTheClockGoesBack)
{
    CDataSave* save = CDataSave::getInstance();
    save->increaseEnergyUnlimitTime(0.5f);
    // Added to the current end, not to the present time: 1800 + 7200 = 9000 seconds after noon.
    save->increaseEnergyUnlimitTime(2.0f); // the half hour still left is kept

    EXPECT_EQ(player().getunlimitEnergyEnd(), kNoon + 1800 + 7200);
    // This is 0.36 of a second, too little to add a whole one, so the end stays where it is.
    save->increaseEnergyUnlimitTime(0.0001f);
    EXPECT_EQ(player().getunlimitEnergyEnd(), kNoon + 9000);

    setNow(kNoon + 100);
    // Each check also notes the time it ran. The later check at 50 seconds lies before the one
    // noted at 100, which ends the period although 8950 seconds would be left.
    save->checkUnLimitConsume();
    EXPECT_EQ(Energy_UnLimitRemain, 8900);
    setNow(kNoon + 50); // set back to before the latest test
    save->checkUnLimitConsume();
    EXPECT_FALSE(save->checkEnergyUnLimit());

    save->increaseEnergyUnlimitTime(1.0f);
    // The end is exclusive: at 3600 seconds nothing is left and the period is over.
    setNow(kNoon + 50 + 3600); // exactly the end
    save->checkUnLimitConsume();
    EXPECT_FALSE(save->checkEnergyUnLimit());
    EXPECT_EQ(Energy_UnLimitRemain, 0);
}

TEST_F(EnergyTest, VideoCoolDownSurvivesARestartAndEndsOnItsLastSecond)
{
    CDataSave* save = CDataSave::getInstance();
    EXPECT_FALSE(save->checkVideoGetEnergy());
    save->recordVideoGetEnergy();
    // startGame resets the end held in memory to -1, so the cool-down seen afterwards must have
    // been read from storage. True means that it is still running.
    startGame();
    setNow(kNoon + 359);
    EXPECT_TRUE(save->checkVideoGetEnergy());
    EXPECT_EQ(Energy_VideoRemain, 1);
    setNow(kNoon + 360);
    EXPECT_FALSE(save->checkVideoGetEnergy());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("videoGetEnergyEnd"), kNoon + 360);
}

TEST_F(EnergyTest, AwardStrings)
{
    // The number is cut to whole energy, so 1.9 gives 1. Names are case-sensitive, an empty item
    // between two plus signs is skipped, and PermanentEnergy without a value grants nothing.
    const struct
    {
        const char* award;
        int energy;
        int unlimitedSeconds;
        bool permanent;
    } cases[] = {
        {"Energy=2+EnergyTime=0.5", 7, 1800, false},
        {"Energy=1.9", 6, 0, false},
        {"Energy=-1", 4, 0, false},
        {"PermanentEnergy", 5, 0, false},
        {"PermanentEnergy=1", 5, 0, true},
        {"energy=1", 5, 0, false},
        {"Energy=1++EnergyTime=1", 6, 3600, false},
        {"", 5, 0, false},
    };
    for (const auto& c : cases)
    {
        startGame();
        player().setenergy(5);
        player().setunlimitEnergy(0);
        // The cases share one save, so the permanent flag won in one would otherwise still hold in
        // the next.
        player().setpermanentenergy(0);
        CDataSave::getInstance()->playerGetAward(c.award);
        EXPECT_EQ(player().getenergy(), c.energy) << c.award;
        // The end counts only while the unlimited flag is set; without it 0 stands for no period.
        EXPECT_EQ(player().getunlimitEnergy() ? player().getunlimitEnergyEnd() - kNoon : 0,
                  c.unlimitedSeconds)
            << c.award;
        EXPECT_EQ(CDataSave::getInstance()->checkPermanentEnergy(), c.permanent) << c.award;
    }
}

// An award whose number does not fit the stored whole seconds or energy would wrap to a negative
// count; it is refused with a log line, and the items around it still count.
TEST_F(EnergyTest, AwardsOutOfRangeAreRefusedAndLogged)
{
    // 500000 hours are 1.8e9 seconds, below 2^31, but added to the present 1.71e9 they pass it.
    // 2147483520 is the largest single-precision value below 2^31, and the few energy already
    // there still fit on top.
    const struct
    {
        const char* award;
        int gained;
    } cases[] = {
        {"Energy=1e10", 0},
        {"Energy=-1e10", 0},
        {"Energy=nan", 0},
        {"Energy=2147483647", 0}, // read in single precision: 2^31, one past the int range
        {"EnergyTime=1e10+Energy=1", 1},
        {"EnergyTime=inf", 0},
        {"EnergyTime=500000", 0}, // fits as seconds, but its end lies beyond the 32-bit clock
        // Last, as it leaves a large energy: the first fits on top of the energy there is, the
        // second would wrap it.
        {"Energy=2147483520+Energy=2147483520", 2147483520},
    };
    for (const auto& c : cases)
    {
        startGame();
        player().setunlimitEnergy(0);
        // Read anew for each case, since the saved energy carries over: after the award of one,
        // the next case begins with 6.
        const int before = player().getenergy();
        LogLines log;
        CDataSave::getInstance()->playerGetAward(c.award);
        EXPECT_EQ(player().getenergy(), before + c.gained) << c.award;
        EXPECT_EQ(player().getunlimitEnergy(), 0) << c.award;
        EXPECT_TRUE(log.contains("out of range")) << c.award << "\n" << log.all();
        startGame();
        EXPECT_EQ(player().getenergy(), before + c.gained) << c.award << " as saved";
    }
}

TEST_F(EnergyTest, EnergyAndItsTimesSurviveARestart)
{
    CDataSave* save = CDataSave::getInstance();
    save->consumeEnergy(3);
    save->increaseEnergyUnlimitTime(1.0f);
    setNow(kNoon + 600);
    save->syncUnlimitConsumeInDB();

    startGame();
    EXPECT_EQ(player().getenergy(), 2);
    EXPECT_EQ(player().getgetEnergyStart(), kNoon);
    EXPECT_EQ(player().getunlimitEnergyStart(), kNoon + 600);
    EXPECT_EQ(player().getunlimitEnergyEnd(), kNoon + 3600);
    // 3605 seconds after the spending, two full periods have passed, so 2 becomes 4. The unlimited
    // period ended 5 seconds earlier.
    setNow(kNoon + 2 * 1800 + 5);
    EXPECT_EQ(save->getPlayerEnergy(), 4);
}
