// The desktop program's command line, its stand-in host and its window shape.
#include "Desktop/DesktopHost.h"
#include "Desktop/DesktopLoop.h"
#include "Desktop/FramePacer.h"
#include "Desktop/Letterbox.h"
#include "Desktop/Options.h"
#include "Desktop/Paths.h"
#include "Engine/scene/Director.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace desktop;

TEST(DesktopOptions, GoodAndBadCommandLines)
{
    std::string error;
    const auto all = parseOptions({"--size", "540x960", "--ads", "all", "--data-dir", "/tmp/q",
                                   "--update-url", "http://127.0.0.1:9/", "--verbose", "--first-frame"},
                                  error);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->width, 540);
    EXPECT_EQ(all->height, 960);
    EXPECT_EQ(all->ads, AdsMode::All);
    EXPECT_EQ(all->dataDir, "/tmp/q");
    EXPECT_TRUE(all->verbose);
    EXPECT_TRUE(all->firstFrame);
    EXPECT_EQ(parseOptions({}, error)->ads, AdsMode::Rewards);

    const struct
    {
        std::vector<std::string> arguments;
        const char* says;
    } bad[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--size"}, "needs a value"},
        {{"--size", "540"}, "bad value '540' for --size"},
        {{"--size", "10x10"}, "bad value"},
        {{"--ads", "some"}, "bad value 'some' for --ads"},
        {{"--update-url", "file:///etc/passwd"}, "bad value"},
    };
    for (const auto& c : bad)
    {
        error.clear();
        EXPECT_FALSE(parseOptions(c.arguments, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(DesktopHost, AnswersFollowTheAdvertisingMode)
{
    double played = 0;
    std::vector<std::function<void()>> later;
    int quits = 0, backgrounds = 0, foregrounds = 0;
    std::vector<std::string> notified;
    engine::hostCallbacks().broadcastNotification = [&notified](const std::string& n)
    { notified.push_back(n); };
    const auto make = [&](AdsMode mode)
    {
        return DesktopHost(mode, {[&played] { return played; },
                                  [&later](std::function<void()> s) { later.push_back(std::move(s)); },
                                  [] { return true; }, [&quits] { ++quits; },
                                  [&backgrounds] { ++backgrounds; }, [&foregrounds] { ++foregrounds; }});
    };
    const auto query = [](DesktopHost& host, const char* name)
    {
        auto method = host.findStaticMethod(DesktopHost::kActivity, name, "()I");
        return method ? std::get<int>((*method)({})) : -1;
    };
    const auto call = [](DesktopHost& host, const char* name)
    { (*host.findStaticMethod(DesktopHost::kActivity, name, "()V"))({}); };
    const auto runLater = [&later]
    {
        while (!later.empty())
        {
            auto steps = std::move(later);
            later.clear();
            for (auto& s : steps)
                s();
        }
    };

    DesktopHost off = make(AdsMode::Off), rewards = make(AdsMode::Rewards), all = make(AdsMode::All);
    const struct
    {
        const char* method;
        int off, rewards, all;
    } answers[] = {{"canPlayVideo", 0, 1, 1},
                   {"canPlayNativeAd", 0, 0, 1},
                   {"getNativeWithBanner", 0, 0, 1},
                   {"getDevAdSwitch", 0, 0, 1}};
    for (const auto& a : answers)
    {
        EXPECT_EQ(query(off, a.method), a.off) << a.method;
        EXPECT_EQ(query(rewards, a.method), a.rewards) << a.method;
        EXPECT_EQ(query(all, a.method), a.all) << a.method;
    }

    // A gift at most once in five minutes of play.
    EXPECT_EQ(query(rewards, "isGiftAdAvailable"), 1);
    played = 299;
    EXPECT_EQ(query(rewards, "isGiftAdAvailable"), 0);
    played = 301;
    EXPECT_EQ(query(rewards, "isGiftAdAvailable"), 1);
    EXPECT_EQ(query(all, "isGiftAdAvailable"), 1);
    EXPECT_EQ(query(all, "isGiftAdAvailable"), 1);
    EXPECT_EQ(query(off, "isGiftAdAvailable"), 0);

    call(rewards, "playVideo");
    EXPECT_TRUE(notified.empty());
    runLater();
    EXPECT_EQ(notified, std::vector<std::string>{"playVideoSuccess"});
    call(off, "playVideo");
    runLater();
    EXPECT_EQ(notified.size(), 1u);

    call(rewards, "commentApp");
    runLater();
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 1);
    call(rewards, "openQuitAlert");
    runLater();
    EXPECT_EQ(quits, 1);

    // Wrong signatures and unknown methods are missing, as on a phone without them.
    EXPECT_FALSE(rewards.findStaticMethod(DesktopHost::kActivity, "canPlayVideo", "()V"));
    EXPECT_FALSE(rewards.findStaticMethod(DesktopHost::kActivity, "noSuchMethod", "()V"));
    EXPECT_TRUE(rewards.findStaticMethod(DesktopHost::kSdk, "share", "()V"));
    auto name = rewards.findStaticMethod(DesktopHost::kActivity, "getPackName", "()Ljava/lang/String;");
    ASSERT_TRUE(name);
    EXPECT_FALSE(std::get<std::string>((*name)({})).empty());
    engine::hostCallbacks().broadcastNotification = nullptr;
}

TEST(DesktopPacing, SixtyStepsASecondWhateverTheDisplayRate)
{
    constexpr double kStep = 1.0 / 60;
    for (const double hertz : {30.0, 59.94, 60.0, 75.0, 144.0, 240.0})
    {
        FramePacer pacer;
        int steps = 0;
        for (int pass = 0; pass < static_cast<int>(hertz * 10); ++pass)
            steps += pacer.stepsDue(1.0 / hertz, kStep);
        EXPECT_NEAR(steps, 600, 1) << hertz;
    }
    FramePacer stalled;
    EXPECT_EQ(stalled.stepsDue(2.0, kStep), FramePacer::kMostStepsPerPass);
    EXPECT_EQ(stalled.stepsDue(kStep, kStep), 1) << "the stall is not owed afterwards";

    FramePacer waiting;
    EXPECT_DOUBLE_EQ(waiting.secondsUntilDue(kStep), kStep);
    waiting.stepsDue(kStep * 0.25, kStep);
    EXPECT_DOUBLE_EQ(waiting.secondsUntilDue(kStep), kStep * 0.75);
    waiting.stepsDue(kStep * 2, kStep);
    EXPECT_DOUBLE_EQ(waiting.secondsUntilDue(kStep), kStep * 0.75) << "what is left of a step is still owed";
    waiting.stepsDue(kStep * 0.8, kStep);
    EXPECT_NEAR(waiting.secondsUntilDue(kStep), kStep * 0.95, 1e-12);
}

namespace
{

struct QuietApplication : engine::Application
{
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

} // namespace

// Off-screen the display never syncs; the loop still draws once per due step, not once per pass.
TEST(DesktopPacing, DrawsOnlyWhenAStepWasDue)
{
    constexpr uint64_t kSteps = 20;
    std::string error;
    engine::Window::Options hidden;
    hidden.hidden = true;
    // Kept open until the process ends, as the engine harness keeps its own: closing the last GL
    // context unloads the driver, which does not free everything it allocated.
    static engine::Window* const window = engine::Window::open(hidden, error).release();
    ASSERT_TRUE(window) << error;
    QuietApplication application;
    DesktopLoop loop(*window, application);
    engine::Director* director = engine::Director::getInstance();
    const uint64_t first = director->getFrameCount();
    int passes = 0;
    std::function<void()> count = [&]
    {
        ++passes;
        if (director->getFrameCount() - first >= kSteps)
            loop.quit();
        else
            loop.later(count);
    };
    loop.later(count);
    loop.run();
    const uint64_t steps = director->getFrameCount() - first;
    EXPECT_GE(steps, kSteps);
    EXPECT_LE(loop.framesDrawn(), static_cast<long>(steps) + 1) << "the first picture needs no step";
    EXPECT_GE(loop.framesDrawn(), 1);
    EXPECT_LE(passes, static_cast<int>(steps) * 2 + 2) << "the loop sleeps between steps instead of spinning";
    director->shutdown();
}

TEST(DesktopWindow, PortraitFitsWithBars)
{
    EXPECT_EQ(fitPortrait(engine::Size(1080, 1920)), engine::Rect(0, 0, 1080, 1920));
    EXPECT_EQ(fitPortrait(engine::Size(1920, 1080)), engine::Rect(656, 0, 607, 1080));
    EXPECT_EQ(fitPortrait(engine::Size(900, 3200)), engine::Rect(0, 800, 900, 1600));
    const engine::Size window = windowForScreen(engine::Size(2560, 1400));
    EXPECT_LE(window.height, 1400);
    EXPECT_NEAR(window.width / window.height, 9.0 / 16.0, 0.01);
}

TEST(DesktopPaths, DataFolderFollowsXdg)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/var/tmp/somewhere", 1);
    EXPECT_EQ(defaultDataFolder(), "/var/tmp/somewhere/quillmere/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_NE(defaultDataFolder().find("/.local/share/quillmere/"), std::string::npos);
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);

    testsupport::TempDir root;
    EXPECT_EQ(findPackage(root.path() + "bin/"), "");
}
