// The desktop program's command line, its stand-in host and its window shape.
#include "Desktop/DesktopHost.h"
#include "Desktop/DesktopLoop.h"
#include "Desktop/DrawingThreads.h"
#include "Desktop/Letterbox.h"
#include "Desktop/Options.h"
#include "Desktop/Paths.h"
#include "Engine/host/AppLifecycle.h"
#include "Engine/host/FramePacer.h"
#include "Engine/scene/Director.h"
#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace desktop;

// A good command line gives filled options, with defaults for whatever is absent. A bad one gives
// an empty result and a message in the error string.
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

    // Every value also joins its option with '='; the value may itself hold one.
    const auto joined = parseOptions(
        {"--size=720x1280", "--ads=off", "--data-dir=/tmp/a=b", "--update-url=http://127.0.0.1:9/?x=1"},
        error);
    ASSERT_TRUE(joined) << error;
    EXPECT_EQ(joined->width, 720);
    EXPECT_EQ(joined->height, 1280);
    EXPECT_EQ(joined->ads, AdsMode::Off);
    EXPECT_EQ(joined->dataDir, "/tmp/a=b");
    EXPECT_EQ(joined->updateUrl, "http://127.0.0.1:9/?x=1");

    // Each text is a fragment to be found in the message. A missing value and an empty one are
    // told apart: "--size" alone needs a value, while "--ads=" has the bad value ''. 10x10 is well
    // formed but still refused.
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
        {{"--ads="}, "bad value '' for --ads"},
        {{"--size=10x10"}, "bad value '10x10' for --size"},
        {{"--verbose=yes"}, "--verbose takes no value"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
    };
    for (const auto& c : bad)
    {
        // Cleared so that the message of the previous case cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(parseOptions(c.arguments, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(DesktopHost, AnswersFollowTheAdvertisingMode)
{
    // The test's own play clock in seconds; the host reads it through a callback, so time moves
    // only when the test adds to it.
    double played = 0;
    // Work the host puts off is collected here and runs only when the test asks for it.
    std::vector<std::function<void()>> later;
    int quits = 0, backgrounds = 0, foregrounds = 0;
    std::vector<std::string> notified;
    // This callback is global and refers to a local list, so it has to be reset before the test
    // returns.
    engine::hostCallbacks().broadcastNotification = [&notified](const std::string& n)
    { notified.push_back(n); };
    // Builds a host whose callbacks refer to the counters, clock and queue above, so three hosts
    // in different modes can share them.
    const auto make = [&](AdsMode mode)
    {
        return DesktopHost(mode, {[&played] { return played; },
                                  [&later](std::function<void()> s) { later.push_back(std::move(s)); },
                                  [] { return true; }, [&quits] { ++quits; },
                                  [&backgrounds] { ++backgrounds; }, [&foregrounds] { ++foregrounds; }});
    };
    // Looks the method up by name and JNI signature, where "()I" means no arguments and an int
    // result. A missing method gives -1, which matches none of the expected answers.
    const auto query = [](DesktopHost& host, const char* name)
    {
        auto method = host.findStaticMethod(DesktopHost::kActivity, name, "()I");
        return method ? std::get<int>((*method)({})) : -1;
    };
    // Uses the lookup result without checking it, so the name must exist with the signature "()V".
    const auto call = [](DesktopHost& host, const char* name)
    { (*host.findStaticMethod(DesktopHost::kActivity, name, "()V"))({}); };
    // Moves the queue out before running it, because a step may add further steps and that would
    // disturb the loop over them. Repeats until no step adds another.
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

    // No gift before three won levels (reported as the game reports them), then at most once in
    // fifteen minutes of play.
    const auto report = [](DesktopHost& host, const char* name)
    { (*host.findStaticMethod(DesktopHost::kActivity, name, "(Ljava/lang/String;)V"))({"Level_001"}); };
    for (int win = 0; win < 3; ++win)
    {
        // 1000 seconds are more than the fifteen-minute wait of 900, so only the number of wins
        // holds the gift back here. The failed level reported after each win must not undo it.
        played += 1000;
        EXPECT_EQ(query(rewards, "isGiftAdAvailable"), 0) << "after " << win << " wins";
        report(rewards, "UmengFinishLevel");
        report(rewards, "UmengFailLevel");
    }
    // A positive answer itself starts the wait, so asking is not free of effects. At 899 seconds
    // the answer is still no, at 901 it is yes, and asking again at once gives no.
    EXPECT_EQ(query(rewards, "isGiftAdAvailable"), 1);
    played += 899;
    EXPECT_EQ(query(rewards, "isGiftAdAvailable"), 0);
    played += 2;
    EXPECT_EQ(query(rewards, "isGiftAdAvailable"), 1);
    EXPECT_EQ(query(rewards, "isGiftAdAvailable"), 0);
    // This mode has neither the win count nor the wait, so two questions in a row both get yes.
    EXPECT_EQ(query(all, "isGiftAdAvailable"), 1);
    EXPECT_EQ(query(all, "isGiftAdAvailable"), 1);
    EXPECT_EQ(query(off, "isGiftAdAvailable"), 0);

    call(rewards, "playVideo");
    // The request only queues its outcome, so nothing is reported until the queue runs.
    EXPECT_TRUE(notified.empty());
    runLater();
    EXPECT_EQ(notified, std::vector<std::string>{"playVideoSuccess"});
    call(off, "playVideo");
    runLater();
    // With advertising off, no success is reported, so the count stays at the one from before.
    EXPECT_EQ(notified.size(), 1u);

    call(rewards, "commentApp");
    runLater();
    // The trip to a comment page is played as one move to the background and one back.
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
    // Drops the callback while the list it refers to still exists.
    engine::hostCallbacks().broadcastNotification = nullptr;
}

TEST(DesktopPacing, SixtyStepsASecondWhateverTheDisplayRate)
{
    constexpr double kStep = 1.0 / 60;
    // Each rate runs for about ten seconds, which at sixty steps a second makes 600. The tolerance
    // of one covers the cut-off pass count and rounding, as 59.94 Hz gives 599 passes.
    for (const double hertz : {30.0, 59.94, 60.0, 75.0, 144.0, 240.0})
    {
        engine::FramePacer pacer;
        int steps = 0;
        for (int pass = 0; pass < static_cast<int>(hertz * 10); ++pass)
            steps += pacer.stepsDue(1.0 / hertz, kStep);
        EXPECT_NEAR(steps, 600, 1) << hertz;
    }
    engine::FramePacer stalled;
    // Two seconds would owe 120 steps; the pass is capped and the rest is dropped, so the next
    // pass gives a single step.
    EXPECT_EQ(stalled.stepsDue(2.0, kStep), engine::FramePacer::kMostStepsPerPass);
    EXPECT_EQ(stalled.stepsDue(kStep, kStep), 1) << "the stall is not owed afterwards";

    engine::FramePacer waiting;
    // Traced in steps: 0.25 passes and 0.75 remains. Two more make 2.25, of which two are taken,
    // so 0.75 remains again. Another 0.8 makes 1.05, one is taken, and 0.95 remains.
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

// The least an application can be: it reports a successful launch and does nothing else, so the
// loop runs without game content.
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
    engine::AppLifecycle lifecycle(std::make_unique<QuietApplication>());
    DesktopLoop loop(*window, lifecycle);
    engine::Director* director = engine::Director::getInstance();
    // The director is a singleton whose count may already have advanced, so the test works with
    // differences from this value.
    const uint64_t first = director->getFrameCount();
    int passes = 0;
    // Queues itself again on each run and so counts passes of the loop. It captures its own name
    // by reference, so the variable must live until the loop has ended.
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
    // For 20 steps this allows 42 passes; a loop that never slept would make far more.
    EXPECT_LE(passes, static_cast<int>(steps) * 2 + 2) << "the loop sleeps between steps instead of spinning";
    // Done while the window is still open, since the static pointer keeps it beyond this test.
    director->shutdown();
}

TEST(DesktopWindow, PortraitFitsWithBars)
{
    // A 9:16 drawable is filled whole. At 1920x1080, the width is 1080 * 9 / 16 = 607.5, cut to
    // 607, and the left bar is half the rest, cut to 656. At 900x3200, the height is 1600 with a
    // bar of 800 above and below.
    EXPECT_EQ(fitPortrait(engine::Size(1080, 1920)), engine::Rect(0, 0, 1080, 1920));
    EXPECT_EQ(fitPortrait(engine::Size(1920, 1080)), engine::Rect(656, 0, 607, 1080));
    EXPECT_EQ(fitPortrait(engine::Size(900, 3200)), engine::Rect(0, 800, 900, 1600));
    const engine::Size window = windowForScreen(engine::Size(2560, 1400));
    EXPECT_LE(window.height, 1400);
    EXPECT_NEAR(window.width / window.height, 9.0 / 16.0, 0.01);
    // A little over the size the pictures were made for, or a half of it: that size.
    EXPECT_EQ(windowForScreen(engine::Size(1920, 1080)), engine::Size(540, 960));
    EXPECT_EQ(windowForScreen(engine::Size(3840, 2160)), engine::Size(1080, 1920));
    // 1296 is nine tenths of the screen height, and 1296 * 9 / 16 = 729. For a height of 1080,
    // nine tenths is 972, just over 960, so that case settles on 540x960.
    EXPECT_EQ(windowForScreen(engine::Size(2560, 1440)), engine::Size(729, 1296));
}

TEST(DesktopWindow, DrawingThreadsFollowTheDrawablesPixels)
{
    // The count grows with the pixels and stops at the number of cores: 1080x1920 gets 7 threads
    // on 15 cores but 4 on four. Two is the least, even for an empty drawable or a single core.
    const struct
    {
        engine::Size drawable;
        int cores, threads;
    } cases[] = {
        {{540, 960}, 15, 2},    {{1080, 1920}, 15, 7}, {{1080, 1920}, 4, 4},
        {{2160, 3840}, 15, 15}, {{0, 0}, 15, 2},       {{1080, 1920}, 1, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(softwareDrawingThreads(c.drawable, c.cores), c.threads)
            << c.drawable.width << "x" << c.drawable.height << " on " << c.cores << " cores";
}

TEST(DesktopPaths, DataFolderFollowsXdg)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, because changing the environment may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/var/tmp/somewhere", 1);
    EXPECT_EQ(defaultDataFolder(), "/var/tmp/somewhere/quillmere/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_NE(defaultDataFolder().find("/.local/share/quillmere/"), std::string::npos);
    // If the variable was unset before, it is left unset, which is its state at this point.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);

    testsupport::TempDir root;
    // An empty temporary folder has no package near it, and the search answers with an empty path.
    EXPECT_EQ(findPackage(root.path() + "bin/"), "");
}

namespace
{

// Exit status of the child when the mount cannot be set up, kept apart from 0 and 1 so the parent
// can skip instead of failing.
constexpr int kNoMountHere = 77;

// In a mount namespace of its own, the folder mounted read-only on itself: what the program is
// told of it and of a folder it would have to make inside. Exits 0 when both are refused so.
[[noreturn]] void checkReadOnlyMount(const std::string& folder)
{
    // The order matters. The process gets its own mount namespace, then makes all mounts private
    // so that nothing spreads back to the system. The folder is bound onto itself to become a
    // mount of its own, and only a second call can make that read-only, as Linux ignores the flag
    // on the first bind.
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        _exit(kNoMountHere);
    // Copied into a string, since a later strerror call may reuse its buffer.
    const std::string readOnly = std::strerror(EROFS);
    // Leaves with _exit, so the forked child neither runs the test program's exit handlers nor
    // writes out buffers copied from the parent.
    _exit(unusableDataFolder(folder) == readOnly && unusableDataFolder(folder + "new/") == readOnly ? 0 : 1);
}

} // namespace

TEST(DesktopPaths, DataFolderThatCannotBeWrittenIsRefusedWithItsReason)
{
    testsupport::TempDir root;
    const std::string sound = root.path() + "sound/";
    // The folder does not exist yet. An empty answer means it can be used, and the check after it
    // needs the folder to have been created.
    EXPECT_EQ(unusableDataFolder(sound), "");
    EXPECT_TRUE(std::filesystem::is_empty(sound)) << "the trial file was left behind";

    testsupport::writeFile(root.file("plain"), "a file, not a folder");
    // A plain file stands in the middle of this path, so the system's own reason is expected. When
    // the path names the file itself, with or without a final slash, the answer has its own
    // wording.
    EXPECT_EQ(unusableDataFolder(root.file("plain") + "/data/"), std::strerror(ENOTDIR));
    for (const std::string& named : {root.file("plain"), root.file("plain") + "/"})
        EXPECT_EQ(unusableDataFolder(named), "it is not a folder") << named;

    const std::string locked = root.path() + "locked/";
    std::filesystem::create_directory(locked);
    if (geteuid() != 0)
    {
        // Mode 0555 takes the write permission away, which is enough for an ordinary user. It is
        // given back afterwards so that the folder can be changed again.
        ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
        EXPECT_EQ(unusableDataFolder(locked), std::strerror(EACCES));
        chmod(locked.c_str(), 0700);
        return;
    }
    // File modes do not bind the super-user; a read-only mount does.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child ends inside this call, so the rest of the test runs in the parent alone, whose own
    // mounts stay as they were.
    if (child == 0)
        checkReadOnlyMount(locked);
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status below has a meaning only if the child ended normally and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoMountHere)
        GTEST_SKIP() << "this machine allows no private read-only mount (needs CAP_SYS_ADMIN)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a read-only folder was taken for a writable one";
    // Neither a trial file nor the "new" folder may have reached the real folder.
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}
