// One game for a whole screen-test program: a 540 x 960 harness whose host answers the advertising
// queries as the program asks, launched to its home screen before the first test.
#pragma once

#include "support/GameDriver.h"

#include "Engine/scene/Director.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace testsupport
{

class LaunchedGame : public ::testing::Environment
{
public:
    // `advertising` as answerAdvertising takes it.
    explicit LaunchedGame(std::string advertising) : m_advertising(std::move(advertising)) {}

    void SetUp() override
    {
        EngineHarness::Options options;
        options.width = kWidth;
        options.height = kHeight;
        m_harness = std::make_unique<EngineHarness>(options);
        answerAdvertising(m_harness->host(), m_advertising);
        const uint64_t start = engine::Director::getInstance()->getFrameCount();
        ASSERT_TRUE(launchGame(*m_harness));
        m_framesToHome = static_cast<int>(engine::Director::getInstance()->getFrameCount() - start);
    }
    void TearDown() override { m_harness.reset(); }

    EngineHarness& harness() { return *m_harness; }
    // The frames from the launch to the home screen.
    int framesToHome() const { return m_framesToHome; }

private:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    std::string m_advertising;
    std::unique_ptr<EngineHarness> m_harness;
    int m_framesToHome = 0;
};

// Registers the program's game; gtest owns it and sets it up before the first test.
inline LaunchedGame* launchOnce(const std::string& advertising)
{
    return static_cast<LaunchedGame*>(::testing::AddGlobalTestEnvironment(new LaunchedGame(advertising)));
}

} // namespace testsupport
