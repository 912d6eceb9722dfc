// A writable folder that cannot be written: the game starts, says why in its log, and writes
// nothing anywhere else, least of all into the package.
#include "DataFixture.h"

#include "Engine/io/FileUtils.h"

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace datatest;

namespace
{

constexpr uid_t kNobody = 65534; // a user whom file modes bind, unlike the super-user
// Each failure has its own bit, so several fit into one exit status. Their sum is at most 31,
// within the 8 bits that a parent receives.
enum Check
{
    Passed = 0,
    NoConfigurationLine = 1,
    NoSaveLine = 2,
    SaveOpened = 4,
    NotPlayable = 8,
    DroppedNoRights = 16,
};

// Runs in the forked child, because the rights given up here cannot be taken back. It returns
// bits, as test expectations failing in the child would not reach the parent's results.
int startInReadOnlyFolder(const std::string& folder)
{
    // The group goes first: once the user has changed, the process may no longer change its group.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return DroppedNoRights;
    engine::FileUtils::getInstance()->setWritablePath(folder);
    LogLines log;
    startGame();
    CDataSave* save = CDataSave::getInstance();
    int failed = Passed;
    if (!log.contains("CDataGame : the packaged configuration archive cannot be unpacked"))
        failed |= NoConfigurationLine;
    if (!log.contains("cannot be made in the writable folder"))
        failed |= NoSaveLine;
    if (save->isSaveWritable())
        failed |= SaveOpened;
    // Without a save file the game must still be playable from memory.
    if (save->getCurrentMaxUnlockLevel() != 1 || !save->updateStageData(1, 100, 2) ||
        save->getStageStar(1) != 2)
        failed |= NotPlayable;
    return failed;
}

} // namespace

using ReadOnlyFolderTest = DataTest;

TEST_F(ReadOnlyFolderTest, StartsWithAClearLogLineAndWritesNothing)
{
    testsupport::TempDir folder;
    ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
    // An SQLite connection must not be carried across a fork.
    CDataSave::getInstance()->closeDB();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit skips destructors, so the child does not clean up folders that the parent still uses.
    if (child == 0)
        _exit(startInReadOnlyFolder(folder.path()));
    int status = 0;
    waitpid(child, &status, 0);
    // Gives the owner full access again before the folder is inspected and cleaned up.
    chmod(folder.path().c_str(), 0700);

    ASSERT_TRUE(WIFEXITED(status)) << "the start crashed";
    EXPECT_EQ(WEXITSTATUS(status), Passed) << "failed checks (bits of Check): " << WEXITSTATUS(status);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    const std::string package = engine::FileUtils::getInstance()->getDefaultResourceRootPath();
    EXPECT_FALSE(std::filesystem::exists(package + "data/tamberwhisk_game.sqlite"));
}
