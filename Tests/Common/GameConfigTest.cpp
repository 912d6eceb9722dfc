/*
 * Checks how the game configuration is read from JSON, first through objects built from a file
 * path and then through the shared object found on the search paths. The broken inputs are made
 * from one complete text by a single replacement each, so each case differs from a good file in
 * one place. Reading stops at the first bad member: the object then reports that it is not
 * initialised but keeps what it had read.
 */
#include "Common/Config/GameCommonConfig.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

const char* const kComplete = R"({
    "GameTag": {"Name": "Quillmere", "ID": "qm-01", "Version": "1.2.3"},
    "DesignResolution": {"Width": 1080, "Height": 1920},
    "Debug": {"DebugMode": true, "DebugInfo": false, "DebugPay": true, "PayResult": false, "DeviceID": "dev-7"}
})";

// Replaces the first match only. from must occur in text: otherwise find gives npos and replace
// throws std::out_of_range, so an edit to kComplete that breaks a case is noticed.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Each call overwrites the same file, so the object must have read it by the time its constructor
// returns.
Common::GameCommonConfig readConfig(const testsupport::TempDir& dir, const std::string& text)
{
    testsupport::writeFile(dir.file("config.json"), text);
    return Common::GameCommonConfig(dir.file("config.json"));
}

} // namespace

TEST(GameCommonConfig, CompleteFileSetsEveryField)
{
    testsupport::TempDir dir;
    const auto config = readConfig(dir, kComplete);
    EXPECT_TRUE(config.getInited());
    EXPECT_EQ(config.getName(), "Quillmere");
    EXPECT_EQ(config.getID(), "qm-01");
    EXPECT_EQ(config.getVerson(), "1.2.3");
    EXPECT_DOUBLE_EQ(config.getWidth(), 1080.0);
    EXPECT_DOUBLE_EQ(config.getHeight(), 1920.0);
    EXPECT_TRUE(config.getDebugMode());
    EXPECT_FALSE(config.getDebugInfo());
    EXPECT_TRUE(config.getDebugPay());
    EXPECT_FALSE(config.getPayResult());
    EXPECT_EQ(config.getDeviceID(), "dev-7");

    // Key order and extra keys do not matter.
    const auto reordered = readConfig(dir, R"({"Extra": [1, 2],
        "Debug": {"DeviceID": "d", "PayResult": true, "DebugPay": false, "DebugInfo": true, "DebugMode": false, "More": 1},
        "DesignResolution": {"Height": 1920, "Width": 1080},
        "GameTag": {"Version": "2", "ID": "x", "Name": "Quillmere"}})");
    EXPECT_TRUE(reordered.getInited());
    EXPECT_EQ(reordered.getVerson(), "2");
    EXPECT_TRUE(reordered.getPayResult());
}

TEST(GameCommonConfig, AnyMissingOrMistypedMemberLeavesItUnread)
{
    testsupport::TempDir dir;
    const std::string text = kComplete;
    // One member is missing, others have the wrong type. Width must be a whole number that fits in
    // 32 bits: 1080.5 is a fraction and 4294967296 is 2^32, one more than the largest unsigned
    // value. The last two put an array where an object belongs, first for GameTag and then for the
    // whole document.
    const std::string cases[] = {
        replaced(text, R"(, "DeviceID": "dev-7")", ""),
        replaced(text, R"("dev-7")", "7"),
        replaced(text, "1080", "1080.5"),
        replaced(text, "1080", R"("1080")"),
        replaced(text, "1080", "4294967296"),
        replaced(text, R"("DebugMode": true)", R"("DebugMode": 1)"),
        replaced(text, R"({"Name": "Quillmere", "ID": "qm-01", "Version": "1.2.3"})", "[]"),
        "[1, 2]",
    };
    for (const auto& c : cases)
        EXPECT_FALSE(readConfig(dir, c).getInited()) << c;

    // The fields read before the stop keep their values.
    const auto partial = readConfig(dir, cases[0]);
    // cases[0] lacks only DeviceID, so the other members were read before the stop.
    EXPECT_EQ(partial.getName(), "Quillmere");
    EXPECT_TRUE(partial.getDebugPay());
}

TEST(GameCommonConfig, SharedObjectIsReadOnceFromTheSearchPaths)
{
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it must be removed before this function returns.
    const int sink = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
    auto* files = engine::FileUtils::getInstance();
    const std::string root = files->getDefaultResourceRootPath();
    testsupport::TempDir package;
    files->setDefaultResourceRootPath(package.path());
    // Forgets earlier lookups, so that the file is searched for under the new root.
    files->purgeCachedEntries();

    // The first GetInstance of the process does the only read, so no test that runs earlier in
    // this program may call it.
    EXPECT_EQ(Common::GameCommonConfig::GetInstance(), nullptr);
    // The file appears only after the first read: it is not read again.
    testsupport::writeFile(package.file(Common::GameCommonConfig::kFileName), kComplete);
    files->purgeCachedEntries();
    EXPECT_EQ(Common::GameCommonConfig::GetInstance(), nullptr);

    files->setDefaultResourceRootPath(root);
    engine::removeLogSink(sink);
    // An absent file reads as an empty document.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "get json data err! error code = 1"), 1);
    EXPECT_FALSE(readConfig(package, "{").getInited());
}
