/*
 * Checks that zip archives are extracted into the folder that holds them. Some archives come from
 * the system's zip program, others are written entry by entry with chosen names. The archive lies
 * in a box folder inside an outer one, so an entry that climbs out of the box shows up as a file
 * in the outer folder. Tests vary the password, damage the bytes, block a destination or pick
 * awkward names, then compare extracted content, stray files and recorded console messages.
 */
#include "CoreTestSupport.h"

#include "Common/File/ZipHelper.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

using Common::ZipHelper;
using coretest::ConsoleRecorder;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace
{

// A source folder to archive, and a folder of its own where the archive is extracted.
class ZipHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder has to exist before a file can be written into it.
        engine::FileUtils::getInstance()->createDirectory(m_source.file("sub"));
        writeFile(m_source.file("sub/a.txt"), "alpha");
        writeFile(m_source.file("top.txt"), std::string(20000, 't'));
        engine::FileUtils::getInstance()->createDirectory(m_outer.file("box"));
    }

    // Runs the zip program in the source folder, writing the archive into the extraction folder.
    std::string zipWith(const std::string& options, const std::string& entries = "sub/ sub/a.txt top.txt")
    {
        const std::string archive = box() + "pack.zip";
        // Changing into the source folder makes the entry names relative to it. The default
        // entries name sub/ before sub/a.txt, because extraction needs the folder entry first.
        const std::string command =
            "cd '" + m_source.path() + "' && zip -q " + options + " '" + archive + "' " + entries;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return archive;
    }

    // Writes an archive whose entries carry the given names, as only a hostile tool would.
    std::string zipNamed(const std::vector<std::string>& names)
    {
        const std::string archive = box() + "crafted.zip";
        zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(zip, nullptr);
        for (const auto& name : names)
        {
            zip_fileinfo info{};
            EXPECT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, Z_DEFAULT_COMPRESSION),
                      ZIP_OK);
            zipWriteInFileInZip(zip, "escaped", 7);
            zipCloseFileInZip(zip);
        }
        // Closing writes the central directory, without which the archive cannot be opened for
        // reading.
        zipClose(zip, nullptr);
        return archive;
    }

    // Ends in a slash, so file names can be appended directly.
    std::string box() const { return m_outer.file("box/"); }
    // Lists where an entry such as ../escape.txt would land; the tests expect nothing there after
    // a failed extraction.
    std::vector<std::string> outerFiles() const
    {
        return engine::FileUtils::getInstance()->listFiles(m_outer.path());
    }

    TempDir m_source;
    TempDir m_outer;
};

} // namespace

TEST_F(ZipHelperTest, APasswordArchiveMadeByTheZipProgramExtracts)
{
    std::string archive = zipWith("-P s3cret");
    ASSERT_TRUE(ZipHelper::getInstance()->decompressZip(archive, "s3cret"));
    EXPECT_EQ(readFile(box() + "sub/a.txt"), "alpha");
    EXPECT_EQ(readFile(box() + "top.txt"), std::string(20000, 't'));
}

TEST_F(ZipHelperTest, AnArchiveWithoutPasswordExtractsWithOrWithoutOne)
{
    for (const char* password : {"", "unused"})
    {
        std::string archive = zipWith("");
        EXPECT_TRUE(ZipHelper::getInstance()->decompressZip(archive, password)) << password;
        EXPECT_EQ(readFile(box() + "sub/a.txt"), "alpha");
        // Removes the extracted file, so the second round cannot pass on what the first one left.
        engine::FileUtils::getInstance()->removeDirectory(box() + "sub");
    }
}

TEST_F(ZipHelperTest, AWrongOrMissingPasswordFailsWhetherStoredOrDeflated)
{
    // Option -0 stores and -6 deflates. A stored entry has no deflate stream that could break
    // under a wrong key, so both methods are tried.
    for (const char* method : {"-0", "-6"})
    {
        for (const char* password : {"wrong", ""})
        {
            std::string archive = zipWith(std::string("-P s3cret ") + method);
            EXPECT_FALSE(ZipHelper::getInstance()->decompressZip(archive, password)) << method << password;
            EXPECT_EQ(outerFiles(), std::vector<std::string>{}) << method << password;
        }
    }
}

TEST_F(ZipHelperTest, ACutOffArchiveFails)
{
    std::string archive = zipWith("-P s3cret");
    const std::string whole = readFile(archive);
    // A zip file keeps its central directory at the end, so the first half lacks it and the
    // archive fails on opening, before any entry is read.
    writeFile(archive, whole.substr(0, whole.size() / 2));
    ConsoleRecorder console;
    EXPECT_FALSE(ZipHelper::getInstance()->decompressZip(archive, "s3cret"));
    EXPECT_TRUE(console.saw("ZipHelper : can not open zip file " + archive));
}

TEST_F(ZipHelperTest, ADamagedEntryFailsItsChecksumWithOrWithoutPassword)
{
    writeFile(m_source.file("plain.txt"), "hello, checksum");
    for (const char* password : {"", "s3cret"})
    {
        // Stored without compression, so changing one byte damages the content and not a deflate
        // stream.
        std::string archive = zipWith(std::string("-0") + (*password ? " -P " : "") + password, "plain.txt");
        std::string bytes = readFile(archive);
        // The entry's last content byte sits just before the data descriptor or the central folder.
        size_t end = bytes.find("PK\x07\x08");
        // Without a data descriptor, the central directory follows the content directly, so its
        // signature marks the end instead.
        if (end == std::string::npos)
            end = bytes.find("PK\x01\x02");
        // Must stop the test here, since without a marker the index below would lie outside the
        // string.
        ASSERT_NE(end, std::string::npos);
        // Flips one bit of the last content byte; unencrypted, the final 'm' becomes 'M'. The
        // length stays the same, so only the checksum can tell.
        bytes[end - 1] ^= 0x20;
        writeFile(archive, bytes);
        ConsoleRecorder console;
        EXPECT_FALSE(ZipHelper::getInstance()->decompressZip(archive, password)) << password;
        EXPECT_TRUE(console.saw("ZipHelper : checksum mismatch in plain.txt")) << password;
        // The zip program updates an archive that already exists, so the damaged one must be gone
        // before the next round.
        std::remove(archive.c_str());
    }
}

TEST_F(ZipHelperTest, AFailedWriteFails)
{
    std::string archive = zipWith("", "top.txt");
    // The destination leads to the device that is always full.
    ASSERT_EQ(::symlink("/dev/full", (box() + "top.txt").c_str()), 0);
    ConsoleRecorder console;
    EXPECT_FALSE(ZipHelper::getInstance()->decompressZip(archive, ""));
    // Opening the device works and only writing fails, so the message is about writing and not
    // about creating the file.
    EXPECT_TRUE(console.saw("ZipHelper : can not write decompress destination file " + box() + "top.txt"));
}

TEST_F(ZipHelperTest, EntriesThatWouldLeaveTheFolderAreRefused)
{
    // Placed in the outer folder, so that a write through the absolute path would be noticed.
    const std::string absolute = m_outer.file("absolute.txt");
    for (const std::string& name : {std::string("../escape.txt"), std::string("sub/../../escape.txt"),
                                    std::string("..\\escape.txt"), absolute, std::string("..")})
    {
        // A harmless entry comes first, so one good name must not make the whole archive pass. The
        // names tried include a backslash as separator and a bare "..".
        std::string archive = zipNamed({"fine.txt", name});
        ConsoleRecorder console;
        EXPECT_FALSE(ZipHelper::getInstance()->decompressZip(archive, "")) << name;
        EXPECT_TRUE(console.saw("ZipHelper : refused entry")) << name;
        EXPECT_EQ(outerFiles(), std::vector<std::string>{}) << name;
    }
}

TEST_F(ZipHelperTest, ParentFoldersMustComeFromFolderEntries)
{
    // Option -D leaves out folder entries, so sub/a.txt arrives with no sub/ before it, and
    // extraction does not create the folder itself.
    std::string archive = zipWith("-D", "sub/a.txt");
    ConsoleRecorder console;
    EXPECT_FALSE(ZipHelper::getInstance()->decompressZip(archive, ""));
    EXPECT_TRUE(console.saw("ZipHelper : can not create decompress destination file " + box() + "sub/a.txt"));
}

TEST_F(ZipHelperTest, AnArchivePathNeedsAFolder)
{
    // There is no separator in this path, so no target folder can be taken from it, and that is
    // what the message must say.
    std::string bare = "pack.zip";
    ConsoleRecorder console;
    EXPECT_FALSE(ZipHelper::getInstance()->decompressZip(bare, ""));
    EXPECT_TRUE(console.saw("ZipHelper : no root path specified for zip file pack.zip"));
}

TEST(ZipHelper, BasenameIsTheFolderPart)
{
    // Cuts at the last slash or backslash: "a/b/c/" loses only its final slash and "/x" leaves
    // nothing. A path with no separator comes back whole.
    const struct
    {
        const char* path;
        const char* folder;
    } cases[] = {{"a/b/c/", "a/b/c"}, {"a\\b", "a"}, {"abc", "abc"}, {"/x", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ZipHelper::getInstance()->basename(c.path), c.folder) << c.path;
}
