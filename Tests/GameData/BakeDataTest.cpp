/*
 * Runs the bake on throwaway copies of the project's sources and judges what it writes: a
 * password-protected archive with the game database, an encrypted first save and a manifest. The
 * tests read the results back by other means, the unzip program, SQLite and OpenSSL's digest, so a
 * mistake in the bake is not hidden by its own reading code. Tests of refusals spoil one source
 * first and then look for a telling part of the error text. The sources come from the folder named
 * by QUILLMERE_RESOURCES_DIR, which must be set, and unzip must be on the path.
 */
#include "BakeData.h"

#include "BuildSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

namespace
{

// The configuration sources of the project, copied so that a test may change them.
class SourcesCopy
{
public:
    SourcesCopy()
    {
        const fs::path resources = std::getenv("QUILLMERE_RESOURCES_DIR");
        // Both folders keep their names in the copy, so path() can be handed to the bake in place
        // of the real resources folder. A failed copy throws and ends the test before anything is
        // baked.
        for (const char* folder : {"maps", "data"})
            fs::copy(resources / folder, fs::path(m_dir.path()) / folder, fs::copy_options::recursive);
    }
    std::string path() const { return m_dir.path(); }
    std::string file(const std::string& name) const { return m_dir.file(name); }

private:
    testsupport::TempDir m_dir;
};

// The outcome and its message travel together, so a test can print the error beside a failed check
// of ok.
struct Bake
{
    bool ok = false;
    std::string error;
};

Bake bake(const std::string& resources, const std::string& package)
{
    Bake result;
    result.ok = bakedata::bakeData(resources, package, result.error);
    return result;
}

// Runs a query on a database file and answers the rows, columns joined by '|', rows by ';'.
std::string query(const std::string& path, const std::string& key, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Opening read-only never creates a file, so a missing database ends as "error" below instead
    // of as a new, empty one.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The key has to be set before the first statement reads the file. A wrong or absent key is
    // noticed only when sqlite3_exec reads from it, which then answers "error".
    if (!key.empty())
        sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    std::string rows;
    // A lambda without captures converts to the plain function pointer SQLite wants, so the text
    // to fill comes in through the void pointer. A row of 1 and NULL becomes "1|NULL;". Returning
    // 0 asks for the next row.
    auto collect = [](void* out, int columns, char** values, char**)
    {
        auto& text = *static_cast<std::string*>(out);
        for (int i = 0; i < columns; ++i)
            text += std::string(values[i] ? values[i] : "NULL") + (i + 1 < columns ? "|" : ";");
        return 0;
    };
    // Rows gathered before a failure are thrown away, so a partial result cannot pass for a full
    // one.
    if (sqlite3_exec(db, sql.c_str(), collect, &rows, nullptr) != SQLITE_OK)
        rows = "error";
    sqlite3_close(db);
    return rows;
}

// The archive's entry through the standard unzip program, which checks the password.
std::string unzipEntry(const std::string& archive, const std::string& password, const std::string& entry)
{
    // With -p the entry's bytes alone go to standard output. The arguments stand in single quotes
    // for the shell, so none of them may contain one.
    const std::string command =
        "unzip -p -P '" + password + "' '" + archive + "' '" + entry + "' 2>/dev/null";
    std::string bytes;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t read = 0;
        // Appending by length keeps the zero bytes of a binary entry. Callers judge success by the
        // output: an entry that cannot be read leaves it empty.
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            bytes.append(buffer, read);
        pclose(pipe);
    }
    return bytes;
}

std::string md5Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    // Two hex digits and the closing null; a byte of 10 is written as "0a", so the 16 bytes of an
    // MD5 give 32 characters.
    char pair[3];
    for (unsigned int i = 0; i < length; ++i)
    {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// Changes the first match only. Text that is not found fails the test, but the assertion leaves
// just this function and the caller goes on.
void replaceIn(const std::string& path, const std::string& from, const std::string& to)
{
    std::string text = readFile(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    writeFile(path, text.replace(at, from.size(), to));
}

// The level files of the sources and one level's "missionLimit", as the campaign has them.
int levelCount(const SourcesCopy& sources)
{
    // Counts upwards from level 1 and stops at the first gap: with files 1, 2 and 4 the answer is
    // 2.
    int count = 0;
    while (fs::exists(sources.file("maps/Level_" + std::to_string(count + 1) + ".json")))
        ++count;
    return count;
}

// Takes the third to fifth numbers of the list, in the format query() gives: [7, 8, 10, 20, 30]
// becomes "10|20|30".
std::string starColumns(const SourcesCopy& sources, int level)
{
    rapidjson::Document doc;
    doc.Parse(readFile(sources.file("maps/Level_" + std::to_string(level) + ".json")).c_str());
    const auto& limit = doc["missionLimit"];
    return std::to_string(limit[2].GetInt()) + "|" + std::to_string(limit[3].GetInt()) + "|" +
           std::to_string(limit[4].GetInt());
}

// Cuts the last integer off a level's "missionLimit".
void dropLastStar(const std::string& path)
{
    // Works on the text: "[7, 8, 10, 20, 30]" loses ", 30", from the last comma up to the bracket.
    // The file stays valid JSON, so the bake has to notice the short list itself.
    std::string text = readFile(path);
    const size_t start = text.find("\"missionLimit\"");
    ASSERT_NE(start, std::string::npos);
    const size_t end = text.find(']', start);
    const size_t comma = text.rfind(',', end);
    writeFile(path, text.erase(comma, end - comma));
}

} // namespace

TEST(BakeData, MakesTheArchiveTheFirstSaveAndTheManifest)
{
    SourcesCopy sources;
    testsupport::TempDir package;
    const Bake result = bake(sources.path(), package.path());
    ASSERT_TRUE(result.ok) << result.error;

    const std::string archive = package.file("data/tamberwhisk_game.db");
    const std::string database =
        unzipEntry(archive, BuildSettings::kArchivePassword, "tamberwhisk_game.sqlite");
    ASSERT_FALSE(database.empty());
    // Together with the successful read above, this shows that the password is really needed.
    EXPECT_TRUE(unzipEntry(archive, "wrong password", "tamberwhisk_game.sqlite").empty());
    // SQLite opens files, not bytes in memory, so the entry is written to a folder of its own,
    // apart from the package under test.
    testsupport::TempDir unpacked;
    writeFile(unpacked.file("game.sqlite"), database);
    EXPECT_EQ(
        query(unpacked.file("game.sqlite"), "", "SELECT count(*), min(level), max(level) FROM stageconfig"),
        std::to_string(levelCount(sources)) + "|1|" + std::to_string(levelCount(sources)) + ";");
    EXPECT_EQ(query(unpacked.file("game.sqlite"), "",
                    "SELECT level,onestarscore,twostarscore,threestarscore "
                    "FROM stageconfig WHERE level = 2"),
              "2|" + starColumns(sources, 2) + ";");
    EXPECT_EQ(query(unpacked.file("game.sqlite"), "", "SELECT count(*) FROM checkindata"), "14;");
    EXPECT_EQ(query(unpacked.file("game.sqlite"), "", "SELECT * FROM commondata"), "1|4|2;");
    // The plain database must not remain in the package beside its protected archive.
    EXPECT_FALSE(fs::exists(package.file("data/tamberwhisk_game.sqlite")));

    const std::string save = package.file("data/tamberwhisk_save.sqlite");
    EXPECT_EQ(query(save, BuildSettings::kSaveKey,
                    "SELECT id,guidestep,energy,lastcheckintime,checkintype FROM player"),
              "0|2|5|0|1;");
    EXPECT_EQ(query(save, BuildSettings::kSaveKey, "SELECT * FROM stage"), "0|1|0|0;");
    EXPECT_EQ(query(save, BuildSettings::kSaveKey, "SELECT type,value FROM option ORDER BY type"),
              "1|1;2|1;");
    // The same table was readable with the key, so an error here means that the save is encrypted.
    EXPECT_EQ(query(save, "", "SELECT count(*) FROM player"), "error");

    rapidjson::Document manifest, version;
    manifest.Parse(readFile(package.file("manifest/manifest.json")).c_str());
    version.Parse(readFile(sources.file("data/dataversion.json")).c_str());
    ASSERT_TRUE(manifest.IsObject());
    EXPECT_EQ(manifest["dataversion"].GetInt(), version["dataversion"].GetInt());
    const auto& asset = manifest["assets"]["data/tamberwhisk_game.db"];
    // The digest covers the archive as it lies in the package, not the database inside it.
    EXPECT_EQ(asset["md5"].GetString(), md5Hex(readFile(archive)));
    EXPECT_FALSE(asset["compressed"].GetBool());
}

TEST(BakeData, ChangedSourcesNeedARaisedDataVersion)
{
    SourcesCopy sources;
    testsupport::TempDir package;
    // Two more numbers in the list change the content but keep the file readable, so the refusal
    // is about the data version and not about broken JSON.
    replaceIn(sources.file("maps/Level_2.json"), "\"mission\": [", "\"mission\": [1, 5, ");

    const Bake refused = bake(sources.path(), package.path());
    ASSERT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("Raise \"dataversion\""), std::string::npos) << refused.error;
    EXPECT_FALSE(fs::exists(package.file("data/tamberwhisk_game.db")));

    // The message ends with the new digest in quotes. Searching from the last character but one
    // skips the closing quote and finds the opening one: for a message ending in "ab", the two
    // letters between the quotes are cut out.
    const size_t quote = refused.error.rfind('"', refused.error.size() - 2);
    const std::string digest = refused.error.substr(quote + 1, refused.error.size() - quote - 2);
    writeFile(sources.file("data/dataversion.json"),
              "{\"dataversion\": 101, \"digest\": \"" + digest + "\"}\n");
    // The same package folder is used again, so the refused attempt must not stand in the way of
    // this one.
    const Bake raised = bake(sources.path(), package.path());
    ASSERT_TRUE(raised.ok) << raised.error;
    EXPECT_NE(readFile(package.file("manifest/manifest.json")).find("\"dataversion\": 101"),
              std::string::npos);
}

TEST(BakeData, RejectsSourcesTheGameCannotUse)
{
    // Each case breaks one source and names a fragment of the expected error. The spoiled sources
    // differ from the originals too, so the fragment also tells this refusal from the one that
    // asks for a raised data version. Hour 24 is the first value beyond the hours 0 to 23.
    const struct
    {
        const char* name;
        std::function<void(const SourcesCopy&)> spoil;
        const char* reason;
    } cases[] = {
        {"a gap in the levels", [](const SourcesCopy& s) { fs::remove(s.file("maps/Level_3.json")); },
         "Level_3.json is missing"},
        {"a level that is not JSON",
         [](const SourcesCopy& s) { writeFile(s.file("maps/Level_1.json"), "{"); },
         "Level_1.json: not a JSON object"},
        {"star scores missing", [](const SourcesCopy& s) { dropLastStar(s.file("maps/Level_1.json")); },
         "missionLimit"},
        {"an award without a picture",
         [](const SourcesCopy& s)
         { replaceIn(s.file("data/checkin.json"), "\"Energy=15\"", "\"Energy=16\""); },
         "cannot show"},
        {"a roll-over hour past the day",
         [](const SourcesCopy& s)
         { replaceIn(s.file("data/common.json"), "\"checkInUpdateTime\": 4", "\"checkInUpdateTime\": 24"); },
         "checkInUpdateTime"},
    };
    // A fresh copy and package for each case keep one spoiled source from affecting the next, and
    // EXPECT lets the remaining cases run after a failure.
    for (const auto& c : cases)
    {
        SourcesCopy sources;
        testsupport::TempDir package;
        c.spoil(sources);
        const Bake result = bake(sources.path(), package.path());
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
    }
}
