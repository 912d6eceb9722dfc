/*
 * Exercises the file helper on real files in a temporary folder, and the clock by pinning it. Both
 * keep state shared by the whole process, so the tests clear the search paths and unpin the time
 * before they end.
 */
#include "Engine/io/FileUtils.h"
#include "Engine/base/Clock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::FileUtils;
using testsupport::TempDir;
using testsupport::writeFile;

TEST(FileUtils, SearchPathsAreTriedInOrderThenTheRoot)
{
    TempDir root;
    auto* files = FileUtils::getInstance();
    files->createDirectory(root.file("a"));
    files->createDirectory(root.file("b/deep"));
    writeFile(root.file("a/x.txt"), "from a");
    writeFile(root.file("b/x.txt"), "from b");
    writeFile(root.file("b/deep/y.txt"), "deep");
    writeFile(root.file("top.txt"), "top");

    files->setDefaultResourceRootPath(root.path());
    // Both folders hold x.txt, so its content shows the order: b is listed first and wins over a.
    // top.txt is in neither and is found through the root.
    files->setSearchPaths({"b", "a"});
    EXPECT_EQ(files->getStringFromFile("x.txt"), "from b");
    EXPECT_EQ(files->getStringFromFile("deep/y.txt"), "deep");
    EXPECT_EQ(files->getStringFromFile("top.txt"), "top");
    EXPECT_EQ(files->fullPathForFilename("missing.txt"), "");
    EXPECT_TRUE(files->getDataFromFile("missing.txt").isNull());

    // With true the path goes ahead of those already set, so a now answers for x.txt.
    files->addSearchPath("a", true);
    EXPECT_EQ(files->getStringFromFile("x.txt"), "from a");
    files->setSearchPaths({});
}

TEST(FileUtils, AtomicWriteReplacesAndLeavesNoTemporary)
{
    TempDir dir;
    auto* files = FileUtils::getInstance();
    const std::string target = dir.file("save.bin");
    ASSERT_TRUE(files->writeStringToFile("first", target));
    ASSERT_TRUE(files->writeStringToFile("second", target));
    EXPECT_EQ(testsupport::readFile(target), "second");
    EXPECT_FALSE(files->isFileExist(target + ".tmp"));
    // Listing the folder also catches a leftover under a name other than the .tmp one.
    EXPECT_EQ(files->listFiles(dir.path()), std::vector<std::string>{"save.bin"});
    EXPECT_FALSE(files->writeStringToFile("x", dir.file("no/such/folder/file")));
}

TEST(Clock, PinnedClockMovesOnlyByHand)
{
    engine::Clock::pin(1'700'000'000'123);
    // The pinned value is in milliseconds; the 123 past the whole second is dropped.
    EXPECT_EQ(engine::Clock::nowSeconds(), 1'700'000'000);
    engine::Clock::advance(1'000);
    EXPECT_EQ(engine::Clock::nowMilliseconds(), 1'700'000'001'123);
    engine::Clock::unpin();
    EXPECT_GT(engine::Clock::nowSeconds(), 1'700'000'000);
}
