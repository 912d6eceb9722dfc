// A writer killed at any moment, the very first start included, never costs the save: it always
// opens again, and every win that had been acknowledged is in it.
#include "DataFixture.h"

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace datatest;

namespace
{

constexpr int kKills = 200;
constexpr int kFreshFolderEvery = 4; // every fourth run is a first start
constexpr int kLongestRunMicros = 40000;
constexpr int kWinsPerRun = 1000;

// The child: starts the game and wins level after level, telling the parent of each win only
// once it has been recorded.
[[noreturn]] void winUntilKilled(int ackPipe, int firstLevel)
{
    CDataSave* save = CDataSave::getInstance();
    save->clearData();
    save->loadData();
    for (int level = firstLevel; level < firstLevel + kWinsPerRun; ++level)
    {
        save->updateStageData(level, level * 10, 1 + level % 3);
        const int acknowledged = level;
        if (write(ackPipe, &acknowledged, sizeof acknowledged) != sizeof acknowledged)
            _exit(1);
    }
    _exit(0);
}

int lastAcknowledged(int readEnd, int none)
{
    int level = none, value = 0;
    while (read(readEnd, &value, sizeof value) == sizeof value)
        level = value;
    return level;
}

} // namespace

using SaveCrashTest = DataTest;

TEST_F(SaveCrashTest, KilledWritersNeverLoseAnAcknowledgedWin)
{
    std::mt19937 chance(20240310);
    std::uniform_int_distribution<int> delay(0, kLongestRunMicros);
    std::unique_ptr<testsupport::ScopedWritableDir> folder;
    int highestWin = 0; // of the current folder
    CDataSave* save = CDataSave::getInstance();

    for (int run = 0; run < kKills; ++run)
    {
        if (run % kFreshFolderEvery == 0)
        {
            save->closeDB();
            folder.reset(); // gives the writable folder back before the next one takes it
            folder = std::make_unique<testsupport::ScopedWritableDir>();
            highestWin = 0;
        }
        save->closeDB(); // no connection crosses the fork
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(pipeEnds[0]);
            winUntilKilled(pipeEnds[1], highestWin + 1);
        }
        close(pipeEnds[1]);
        usleep(static_cast<useconds_t>(delay(chance)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        highestWin = lastAcknowledged(pipeEnds[0], highestWin);
        close(pipeEnds[0]);

        LogLines log;
        save->clearData();
        save->loadData();
        ASSERT_TRUE(save->isSaveWritable()) << "run " << run << "\n" << log.all();
        for (int level = 1; level <= highestWin; ++level)
            ASSERT_EQ(save->getStageStar(level), 1 + level % 3) << "run " << run << ", level " << level;
        ASSERT_TRUE(save->checkLevelUnlock(highestWin + 1)) << "run " << run;
    }
}
