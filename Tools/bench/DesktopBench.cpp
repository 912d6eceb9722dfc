/*
 * Opens a list of the game's screens one after another in the desktop loop and measures each at
 * rest: processor time used and frames drawn per second. desktopFigures sets up the save folder,
 * window, lifecycle and host, then hands the list to a ScreenTour and runs the loop. The tour
 * moves forward by steps it queues on that loop, and quits it after the last sample or when a
 * screen fails to show. The order of the list matters, because a dialog opens over whatever the
 * entry before it left on show. Only a complete tour yields figures.
 */
#include "DesktopBench.h"

#include "ReturningPlayer.h"

#include "GameData/DataSave.h"
#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Game/GuideSteps.h"
#include "support/GameDriver.h"
#include "support/TempDir.h"

#include "Desktop/DesktopHost.h"
#include "Desktop/DesktopLoop.h"
#include "Desktop/DrawingThreads.h"
#include "Engine/audio/Audio.h"
#include "Engine/host/AppLifecycle.h"
#include "Engine/host/Window.h"
#include "Engine/io/FileUtils.h"
#include "Engine/scene/Director.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

namespace bench
{
namespace
{

// Past the loading scene's last pictures and the screen's opening moves.
constexpr double kSettleSeconds = 1;
// Past a dialog's slide in, its buttons' pop-in and its stars.
constexpr double kDialogSettleSeconds = 3;
constexpr double kSampleSeconds = 5;
// Counted from the opening of a screen until shown() turns true; settling and sampling come on top
// of it.
constexpr double kShowWallSeconds = 60;
constexpr int kLevel = 10;
constexpr double kPercent = 100;
constexpr int kWinStars = 3;
constexpr int kWinScore = 12840;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of every thread of the process, the GL driver's included.
double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One stop of the tour: open() is called once, then shown() is polled on later passes until it
// returns true, so shown() must not be satisfied by what the previous stop left behind.
struct Screen
{
    const char* name;
    // The suffix of its own figure.
    const char* figure;
    std::function<void()> open;
    std::function<bool()> shown;
    double settleSeconds = kSettleSeconds;
};

struct Sample
{
    // Share of one core, so several busy threads together can take it above 100.
    double cpuPercent = 0;
    double drawnFps = 0;
};

// Opens each screen in turn from a step of the loop, lets it settle, then watches it at rest.
class ScreenTour
{
public:
    ScreenTour(desktop::DesktopLoop& loop, std::vector<Screen> screens)
        : m_loop(loop), m_screens(std::move(screens))
    {
    }

    void start()
    {
        // The queued step holds this object's address, so the tour must outlive the run of the
        // loop.
        m_loop.later([this] { pass(); });
    }
    // A screen gets its sample only when it is finished, so the number of samples is also the
    // index of the screen in hand.
    bool complete() const { return m_samples.size() == m_screens.size(); }
    const std::vector<Sample>& samples() const { return m_samples; }
    const char* figureName(size_t screen) const { return m_screens[screen].figure; }

private:
    enum class Phase
    {
        Opening,
        Settling,
        Sampling,
    };

    // Makes one check, then queues itself again, so the loop keeps running between checks and the
    // game goes on drawing while it is watched.
    void pass()
    {
        // complete() is tested first: once the last sample is in, advance() would index past the
        // end of the screens.
        if (complete() || !advance())
        {
            m_loop.quit();
            return;
        }
        m_loop.later([this] { pass(); });
    }

    // False when the screen failed to show in time.
    bool advance()
    {
        const Screen& screen = m_screens[m_samples.size()];
        if (!m_begun)
        {
            screen.open();
            m_begun = true;
            m_phase = Phase::Opening;
            // Taken after open() returns, so the time spent inside that call does not count
            // towards the limit.
            m_since = Clock::now();
            return true;
        }
        if (m_phase == Phase::Opening)
        {
            if (screen.shown())
                enter(Phase::Settling);
            else if (secondsSince(m_since) > kShowWallSeconds)
            {
                std::fprintf(stderr, "the %s never showed\n", screen.name);
                return false;
            }
        }
        else if (m_phase == Phase::Settling && secondsSince(m_since) >= screen.settleSeconds)
            enter(Phase::Sampling);
        else if (m_phase == Phase::Sampling && secondsSince(m_since) >= kSampleSeconds)
        {
            // The check runs only once per pass, so the span is a little over kSampleSeconds.
            // Dividing by the measured time keeps the rates right: 300 frames in 5.02 s give 59.8
            // a second, and 1.5 s of processor time in 5 s gives 30 percent.
            const double wall = secondsSince(m_since);
            m_samples.push_back({(processSeconds() - m_cpuAtStart) / wall * kPercent,
                                 static_cast<double>(m_loop.framesDrawn() - m_framesAtStart) / wall});
            // The new sample has already moved the index on, so the next pass opens the next
            // screen.
            m_begun = false;
        }
        return true;
    }

    // Restarts the wall clock and takes new processor and frame baselines. The sample is the
    // difference from the baselines taken on entering Sampling, which leaves loading and opening
    // moves out of it.
    void enter(Phase phase)
    {
        m_phase = phase;
        m_since = Clock::now();
        m_cpuAtStart = processSeconds();
        m_framesAtStart = m_loop.framesDrawn();
    }

    desktop::DesktopLoop& m_loop;
    std::vector<Screen> m_screens;
    std::vector<Sample> m_samples;
    bool m_begun = false;
    Phase m_phase = Phase::Opening;
    Clock::time_point m_since;
    double m_cpuAtStart = 0;
    long m_framesAtStart = 0;
};

bool onScene(const char* name)
{
    return testsupport::runningSceneName() == name;
}

// The map of a player who has won every level up to `last`.
class ReturningMap
{
public:
    explicit ReturningMap(int last) : m_last(last) {}

    void open()
    {
        // The wins are recorded before the map scene is asked for, so that the map is built from
        // them.
        winLevelsUpTo(m_last);
        m_loading = false;
        engine::Director::getInstance()->replaceScene(GoToMapScene());
    }
    // The new map, after the loading scene, not the one that was showing.
    bool shown()
    {
        // Latches once any other scene has been seen since open(). The second returning map is
        // opened while the first is still showing, and without the latch the old StageScene would
        // pass for the new one at once.
        m_loading = m_loading || !onScene("StageScene");
        return m_loading && onScene("StageScene");
    }

private:
    int m_last;
    bool m_loading = false;
};

// A dialog opened as the game opens it, watched once it has come in and come to rest.
Screen dialogScreen(const char* name, const char* figure, const char* nodeName, std::function<void()> open)
{
    // The lambda keeps only the pointer to the node's name, so callers must pass text that
    // outlives the tour, such as a literal.
    return {name, figure, std::move(open), [nodeName] { return testsupport::dialogCameIn(nodeName); },
            kDialogSettleSeconds};
}

} // namespace

Figures desktopFigures(const std::string& package, int width, int height)
{
    // Declared first and so destroyed last, after the window, lifecycle and host that run on top
    // of the saved data.
    testsupport::TempDir home;
    auto* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(package);
    files->setWritablePath(home.path());
    std::string error;
    engine::Window::Options options;
    options.width = width;
    options.height = height;
    const std::unique_ptr<engine::Window> window = desktop::openWindow(
        options, engine::Size(static_cast<float>(width), static_cast<float>(height)), error);
    if (!window)
    {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return {};
    }
    engine::Director* director = engine::Director::getInstance();
    director->setGameView(window.get());
    engine::AppLifecycle lifecycle(createApplication());
    desktop::DesktopLoop loop(*window, lifecycle);
    desktop::DesktopHost host(desktop::AdsMode::Off,
                              {[&loop] { return loop.playSeconds(); },
                               [&loop](std::function<void()> step) { loop.later(std::move(step)); },
                               [] { return true; }, [&loop] { loop.quit(); },
                               [&lifecycle] { lifecycle.enterBackground(); },
                               [&lifecycle] { lifecycle.enterForeground(); }});
    // Connected before launch(), so the host is already in place while the game starts.
    lifecycle.connectHost(&host);
    if (!lifecycle.launch())
    {
        std::fprintf(stderr, "the game could not start\n");
        return {};
    }
    const auto openLevel = []
    {
        // GoToGameScene() takes no arguments: the level number and the guide step have to be set
        // before it is called.
        Play_LevelID = kLevel;
        CDataSave::getInstance()->setGuideStep(kGuideStepsDone);
        engine::Director::getInstance()->replaceScene(GoToGameScene());
    };
    // The tour's lambdas refer to these two by reference, so they must live until loop.run() has
    // returned.
    ReturningMap nearStart(kWonNearStart), farAlong(kWonFarAlong);
    // The home screen needs no opening, since the launch leads there. Help then opens over home,
    // the level-start dialog over the map and the win dialog over the level, so moving an entry
    // changes what its dialog is drawn on.
    ScreenTour tour(
        loop,
        {{"home screen", "home", [] {}, [] { return onScene("HomeScene"); }},
         dialogScreen("help over the home screen", "help", "LayerHelp", [] { testsupport::openHelp(); }),
         {"map", "map", [] { engine::Director::getInstance()->replaceScene(GoToMapScene()); },
          [] { return onScene("StageScene"); }},
         dialogScreen("level-start dialog over the map", "level_start", "ReadyLayer",
                      [] { testsupport::openLevelStart(); }),
         {"level", "level", openLevel, testsupport::levelWaitsForInput},
         dialogScreen("win dialog", "win", "WinLayer",
                      [] { testsupport::openWin(kLevel, kWinStars, kWinScore); }),
         {"returning player's map", "map_returning", [&] { nearStart.open(); },
          [&] { return nearStart.shown(); }},
         {"map far along", "map_far", [&] { farAlong.open(); }, [&] { return farAlong.shown(); }}});
    tour.start();
    loop.run();
    // Shut down while the window still exists, since the director was given a plain pointer to it.
    director->shutdown();
    engine::Audio::getInstance()->shutdown();
    // Locals are destroyed in reverse order, the host before the lifecycle, so the lifecycle must
    // let go of its pointer first.
    lifecycle.connectHost(nullptr);
    // A partial tour gives no figures at all, as a worst case over only some of the screens would
    // look better than it is.
    if (!tour.complete())
        return {};

    // A complete tour has one sample per screen, so the list is not empty and the iterators below
    // can be dereferenced.
    const auto& samples = tour.samples();
    const auto byCpu = [](const Sample& a, const Sample& b) { return a.cpuPercent < b.cpuPercent; };
    const auto byFps = [](const Sample& a, const Sample& b) { return a.drawnFps < b.drawnFps; };
    const auto [fewest, most] = std::minmax_element(samples.begin(), samples.end(), byFps);
    // The headline share is the highest of all the screens: shares of 4, 9 and 6 percent report 9.
    Figures figures{{"idle_cpu_percent", std::max_element(samples.begin(), samples.end(), byCpu)->cpuPercent},
                    {"drawn_fps_min", fewest->drawnFps},
                    {"drawn_fps_max", most->drawnFps}};
    // Each screen's own share too, to tell which one sets the worst.
    for (size_t screen = 0; screen < samples.size(); ++screen)
        figures.push_back(
            {std::string("idle_cpu_percent_") + tour.figureName(screen), samples[screen].cpuPercent});
    return figures;
}

} // namespace bench
