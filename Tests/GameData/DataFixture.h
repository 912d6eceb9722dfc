// A fresh writable folder, a pinned clock and a start of both data stores, as the game starts.
#pragma once

#include "GameData/DataGame.h"
#include "GameData/DataSave.h"

#include "Engine/base/Clock.h"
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
