#include "Soak/SoakSession.h"

#include "DevelopmentKit/Layer/LayerOrderCtrl.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "GameData/DataSave.h"
#include "ScreenState.h"
#include "UI/Game/GuideSteps.h"
#include "UI/Game/SceneGame.h"
#include "UI/Home/SceneHome.h"

#include "support/GameDriver.h"

#include "Engine/input/EventDispatcher.h"
#include "Engine/io/FileUtils.h"
#include "Engine/net/HttpClient.h"
#include "Engine/render/TextureCache.h"
#include "Engine/scene/Director.h"

#include <gtest/gtest.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::EngineHarness;

namespace soak
{

namespace
{

constexpr float kFramesPerSecond = 60;
constexpr float kLoadingSeconds = 60;
constexpr float kAfterEachWayOut = 1.5f;
constexpr int kMostWaysOut = 40;
// A child that writes no report and exits with this code could not launch the game.
constexpr int kNoLaunch = 3;
const char* const kReportName = "report.txt";

// Buttons that close a dialog or leave a screen, in the order a player would try them.
const char* const kWaysOut[] = {"quit_btn",    "backButton", "close_btn",
                                "closeButton", "jumpBtn",    "continue_btn"};

KVZButton* shownButton(const char* name)
{
    auto* button = dynamic_cast<KVZButton*>(testsupport::findNode(name));
    return button && button->getEnable() && shown(button) ? button : nullptr;
}

std::string screenNow()
{
    const std::string scene = testsupport::runningSceneName();
    return (scene.empty() ? std::string("loading") : scene) + "/" +
           std::to_string(LayerOrderCtrl::getInstance()->size());
}

// The child ends without the checks that run at exit, so the leak check runs here, once the
// game's scenes and caches are gone.
bool leaksFound()
{
#ifdef __SANITIZE_ADDRESS__
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

// The level's swap tutorial lets no input but its own swap leave it, the pause and the back key
// included: a player makes that swap. False when no swap tutorial is open.
bool makeGuidedSwap(EngineHarness& game)
{
    if (Play_GuideType != GuideTypeSwap || !CSceneGame::getInstance())
        return false;
    const GuideStep* step = findGuideStep(CDataSave::getInstance()->getGuideStep(), Play_LevelID);
    if (!step || step->guideType != GuideTypeSwap || step->cells.size() < 2)
        return false;
    settleUntil(game, testsupport::levelWaitsForInput, kLoadingSeconds);
    tap(game, testsupport::cellPoint(step->cells[0].column, step->cells[0].row));
    tap(game, testsupport::cellPoint(step->cells[1].column, step->cells[1].row));
    return true;
}

// Every session's boards, and the rules' own draws, follow from its seed, so that a failing
// session replays whole.
void seedSession(uint32_t seed)
{
    std::srand(seed);
    srand48(static_cast<long>(seed));
    auto boards = std::make_shared<std::mt19937_64>(seed);
    CSceneGame::setBoardSeedSource([boards] { return (*boards)(); });
}

} // namespace

bool shown(const engine::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible() || !node->isRunning())
            return false;
    return true;
}

void Progress::set(uint64_t at, const char* what)
{
    step = at;
    std::strncpy(doing, what, sizeof doing - 1);
}

void settle(EngineHarness& game, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        engine::TextureCache::getInstance()->waitForWorkers();
        engine::HttpClient::getInstance()->waitForRequests();
        game.step();
    }
}

bool settleUntil(EngineHarness& game, const std::function<bool()>& condition, float seconds)
{
    const int limit = static_cast<int>(seconds * kFramesPerSecond);
    for (int i = 0; i < limit && !condition(); ++i)
        settle(game);
    return condition();
}

void tap(EngineHarness& game, engine::Vec2 at)
{
    game.touchDown(at);
    settle(game);
    game.touchUp(at);
    settle(game);
}

void pressBack(EngineHarness& game)
{
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher.keyPressed(engine::KeyCode::Back);
    dispatcher.keyReleased(engine::KeyCode::Back);
    settle(game);
}

bool atHome()
{
    if (testsupport::runningSceneName() != "HomeScene")
        return false;
    auto* home = dynamic_cast<CSceneHome*>(testsupport::findNode("SceneHome"));
    return home && LayerOrderCtrl::getInstance()->top() == home;
}

bool reachHome(EngineHarness& game, std::string& trail)
{
    trail.clear();
    for (int attempt = 0; attempt < kMostWaysOut; ++attempt)
    {
        settleUntil(
            game, [] { return !testsupport::runningSceneName().empty(); }, kLoadingSeconds);
        if (atHome())
            return true;
        trail += screenNow() + " ";
        if (makeGuidedSwap(game))
        {
            trail += "(guided swap) ";
            continue;
        }
        // The key first; when it has led nowhere, a button.
        KVZButton* button = nullptr;
        if (attempt % 2 == 1)
            for (const char* name : kWaysOut)
                if ((button = shownButton(name)))
                    break;
        if (button)
            tap(game, testsupport::screenPosition(button));
        else
            pressBack(game);
        settle(game, static_cast<int>(kAfterEachWayOut * kFramesPerSecond));
    }
    return atHome();
}

Child::Child(const Session& session) : m_data(std::make_unique<testsupport::TempDir>())
{
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return;
    m_progress = new (shared) Progress();
    m_pid = fork();
    if (m_pid != 0)
        return;
    // A session outlives no test program that is stopped, on a time-out say.
    prctl(PR_SET_PDEATHSIG, SIGKILL);

    engine::FileUtils::getInstance()->setWritablePath(m_data->path());
    EngineHarness::Options options;
    options.width = 540;
    options.height = 960;
    options.draw = false;
    options.seed = session.seed;
    seedSession(session.seed);
    bool ok = false;
    std::string report;
    {
        EngineHarness game(options);
        testsupport::answerAdvertising(game.host(), session.advertising);
        if (!testsupport::startLaunch() || !settleUntil(game, atHome, kLoadingSeconds))
            _exit(kNoLaunch);
        ok = session.body(game, *m_progress, report) && !::testing::Test::HasFailure();
    }
    if (leaksFound())
    {
        ok = false;
        report += " (and leaks: see the sanitizer's report above)";
    }
    std::ofstream(m_data->file(kReportName)) << report;
    // Without the test program's own ending: the parent reports for the session.
    _exit(ok ? 0 : 1);
}

Child::~Child()
{
    if (m_pid > 0)
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    if (m_progress)
        munmap(m_progress, sizeof(Progress));
}

bool Child::finish(std::string& report)
{
    if (m_pid <= 0)
    {
        report = "the session could not start";
        return false;
    }
    int status = 0;
    const bool waited = waitpid(m_pid, &status, 0) == m_pid;
    m_pid = -1;
    report = testsupport::readFile(m_data->file(kReportName));
    if (waited && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    std::ostringstream how;
    if (!waited)
        how << "lost the child";
    else if (WIFSIGNALED(status))
        how << "killed by signal " << WTERMSIG(status);
    else if (WEXITSTATUS(status) == kNoLaunch)
        how << "the game did not launch";
    else
        how << "exit code " << WEXITSTATUS(status);
    how << " at step " << m_progress->step << " (" << m_progress->doing << ")";
    if (!report.empty())
        how << ": " << report;
    report = how.str();
    return false;
}

} // namespace soak
