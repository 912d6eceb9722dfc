// A fresh writable folder, a pinned clock and a start of both data stores, as the game starts.
#pragma once

#include "GameData/DataGame.h"
#include "GameData/DataSave.h"

#include "BuildSettings.h"

#include "Common/File/ZipHelper.h"
#include "Engine/base/Clock.h"
#include "Engine/io/FileUtils.h"
#include "Engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace datatest
{

// 2024-03-10 12:00:00 UTC; the tests run in UTC.
constexpr int64_t kNoon = 1710072000;
constexpr int kHour = 3600;
constexpr int kDay = 86400;

// Console and program log lines, for the tests of failures that only show in the log.
class LogLines
{
public:
    LogLines() : m_id(engine::addLogSink([this](const std::string& line) { m_lines.push_back(line); })) {}
    ~LogLines() { engine::removeLogSink(m_id); }
    bool contains(const std::string& part) const
    {
        for (const auto& line : m_lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::string all() const
    {
        std::string text;
        for (const auto& line : m_lines)
            text += line + "\n";
        return text;
    }

private:
    std::vector<std::string> m_lines;
    int m_id;
};

// Whether the archive extractor can open the password-protected configuration archive. It cannot
// when the system's minizip is built without encryption; the tests that need the configuration
// then say so instead of failing on every level.
inline bool configurationReadable()
{
    static const bool readable = [] {
        testsupport::TempDir folder;
        auto* files = engine::FileUtils::getInstance();
        const engine::Data archive = files->getDataFromFile("data/tamberwhisk_game.db");
        std::string path = folder.file("probe.db");
        files->writeDataToFile(archive, path);
        return Common::ZipHelper::getInstance()->decompressZip(path, BuildSettings::kArchivePassword);
    }();
    return readable;
}

#define REQUIRE_CONFIGURATION()                                                                                        \
    if (!datatest::configurationReadable())                                                                           \
    GTEST_SKIP() << "the archive extractor cannot open password-protected entries with this minizip"

inline void setNow(int64_t seconds)
{
    engine::Clock::pin(seconds * 1000);
}

// Loads the configuration and then the save, as start-up does; call again to restart.
inline void startGame()
{
    CDataSave* save = CDataSave::getInstance();
    save->closeDB();
    save->clearData();
    save->setVideoGetEnergyEnd(-1);
    CDataGame::getInstance()->clearData();
    CDataGame::getInstance()->loadData();
    save->loadData();
}

class DataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setNow(kNoon);
        startGame();
    }
    void TearDown() override
    {
        CDataSave::getInstance()->closeDB();
        engine::Clock::unpin();
    }

    std::string writable(const std::string& relative) const { return m_home.path() + relative; }

    testsupport::ScopedWritableDir m_home;
};

} // namespace datatest
