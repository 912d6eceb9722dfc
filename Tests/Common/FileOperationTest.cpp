/*
 * Checks file helpers that save, copy, read and list files, with a writable folder and a package
 * folder made anew for each test. Content is written straight to disk or into the package, the
 * helper runs, and the result is read back without it. Failures are mostly seen through the
 * console log, so those tests start a recorder before the call. Several cases use zero bytes or
 * empty files, where code that treats content as C strings would go wrong.
 */
#include "CoreTestSupport.h"

#include "Common/File/FileOperation.h"

#include <gtest/gtest.h>
#include <stdexcept>

using Common::FileOperation;
using coretest::ConsoleRecorder;
using coretest::ScopedPackage;
using testsupport::readFile;
using testsupport::writeFile;

namespace
{

class FileOperationTest : public ::testing::Test
{
protected:
    // Plain joining: the home path has to end with a slash and relative must not begin with one.
    std::string writable(const std::string& relative) const { return m_home.path() + relative; }
    bool exists(const std::string& full) const { return engine::FileUtils::getInstance()->isFileExist(full); }

    // Members are built in this order and destroyed in reverse, so the package root is put back
    // before the writable folder goes.
    testsupport::ScopedWritableDir m_home;
    ScopedPackage m_package;
};

} // namespace

TEST_F(FileOperationTest, SaveFileCreatesAndReplacesWithExactBytes)
{
    const std::string path = writable("note.txt");
    // The length is given because a string built from the literal alone would stop at the zero
    // byte after "one".
    FileOperation::SaveFile(path, std::string("one\0two", 7));
    EXPECT_EQ(readFile(path), std::string("one\0two", 7));
    // Shorter than the content before it, so leftover old bytes would show.
    FileOperation::SaveFile(path, "x");
    EXPECT_EQ(readFile(path), "x");
}

TEST_F(FileOperationTest, SaveFileReportsWhatItCouldNotWrite)
{
    ConsoleRecorder console;
    // SaveFile does not create missing parent folders; it logs the full path and returns without
    // throwing.
    FileOperation::SaveFile(writable("no/such/folder/file"), "x");
    EXPECT_TRUE(
        console.saw("FileOperation::SaveFile:fopen failed to open " + writable("no/such/folder/file") + "!"));
    // The device that is always full accepts the open and refuses the bytes.
    FileOperation::SaveFile("/dev/full", std::string(100000, 'x'));
    EXPECT_TRUE(console.saw("FileOperation::SaveFile:short write to /dev/full"));
}

TEST_F(FileOperationTest, ExistenceIsTestedUnderTheWritableFolder)
{
    EXPECT_FALSE(FileOperation::isFileExistInWRDir(nullptr));
    EXPECT_FALSE(FileOperation::isFileExistInWRDir("data/save.sqlite"));
    engine::FileUtils::getInstance()->createDirectory(writable("data"));
    // An empty file counts as existing.
    writeFile(writable("data/save.sqlite"), "");
    EXPECT_TRUE(FileOperation::isFileExistInWRDir("data/save.sqlite"));
    m_package.add("data/packaged.db", "p");
    // The same relative path in the package is not enough: only the writable folder is looked at.
    EXPECT_FALSE(FileOperation::isFileExistInWRDir("data/packaged.db"));
}

TEST_F(FileOperationTest, CopyDataBringsAPackagedFileIntoTheWritableFolder)
{
    m_package.add("data/game.db", std::string("\x01\x02\0\x03", 4));
    m_package.add("data/empty.db", "");
    ConsoleRecorder console;
    // The arguments are the file name and its folder. The folder applies on both sides, and it did
    // not exist in the writable area before this call.
    FileOperation::copyData("game.db", "data");
    EXPECT_EQ(readFile(writable("data/game.db")), std::string("\x01\x02\0\x03", 4));
    EXPECT_TRUE(console.saw("Copy game.db to WRDir Compeleted!"));
    // The listing holds nothing but the copy, so no helper file is left behind.
    EXPECT_EQ(engine::FileUtils::getInstance()->listFiles(writable("data")),
              std::vector<std::string>{"game.db"});

    FileOperation::copyData("empty.db", "data");
    // An empty source is copied as an empty file and not taken for a failed read.
    EXPECT_TRUE(exists(writable("data/empty.db")));
    EXPECT_EQ(readFile(writable("data/empty.db")), "");
}

TEST_F(FileOperationTest, CopyDataFromAMissingSourceLeavesTheDestinationAlone)
{
    ConsoleRecorder console;
    FileOperation::copyData("missing.db", "data");
    EXPECT_TRUE(console.saw("Copy missing.db to WRDir Failed!"));
    EXPECT_FALSE(exists(writable("data/missing.db")));

    engine::FileUtils::getInstance()->createDirectory(writable("data"));
    writeFile(writable("data/missing.db"), "the player's save");
    // The source has to be read before the destination is opened for writing; the other way round,
    // a missing package file would wipe the player's data.
    FileOperation::copyData("missing.db", "data");
    EXPECT_EQ(readFile(writable("data/missing.db")), "the player's save");
}

TEST_F(FileOperationTest, WholeFileReads)
{
    writeFile(writable("empty"), "");
    writeFile(writable("text"), "abc");
    EXPECT_EQ(FileOperation::GetStringFromFile(writable("empty")), "");
    EXPECT_EQ(FileOperation::GetStringFromFile(writable("text")), "abc");
    // A missing file throws, which sets it apart from an empty one that gives "".
    EXPECT_THROW(FileOperation::GetStringFromFile(writable("missing")), std::runtime_error);

    m_package.add("fonts/glyphs.txt", "glyphs");
    const engine::Data text = FileOperation::getData("fonts/glyphs.txt", true);
    ASSERT_EQ(text.getSize(), 6u);
    // In text mode a zero byte follows the content and is not counted in the size, so this index
    // is valid although it equals getSize().
    EXPECT_EQ(text.getBytes()[6], 0);
    const engine::Data bytes = FileOperation::getData("fonts/glyphs.txt", false);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.getBytes()), bytes.getSize()), "glyphs");

    ConsoleRecorder console;
    // An empty path gives null data without a log line, while a path that is not found gives null
    // data and a message.
    EXPECT_TRUE(FileOperation::getData("", true).isNull());
    EXPECT_TRUE(console.lines().empty());
    EXPECT_TRUE(FileOperation::getData("fonts/none.txt", false).isNull());
    EXPECT_TRUE(console.saw("Get data from file(fonts/none.txt) failed!"));
}

TEST_F(FileOperationTest, PathsAndListings)
{
    // The leading slash is dropped, so both spellings lead to the same path.
    EXPECT_EQ(FileOperation::getPathInWRDir("/x/y"), writable("x/y"));
    EXPECT_EQ(FileOperation::getPathInWRDir("x/y"), writable("x/y"));
    EXPECT_EQ(FileOperation::getPathInWRDir(""), writable(""));

    engine::FileUtils::getInstance()->createDirectory(writable("list/inner"));
    writeFile(writable("list/a"), "1");
    writeFile(writable("list/b"), "2");
    std::vector<std::string> names = FileOperation::getDirAllFiles(writable("list"));
    // Sorted because the test does not rely on the order of a listing. The folder "inner" must not
    // appear among the names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(FileOperation::getDirAllFiles(writable("nowhere")).empty());
}
