// Random taps, drags, back keys, trips to the background and calls from the host, across every
// screen of the real game: nothing crashes, nothing logs a fault, and home can always be reached
// again. A failure names the seed of the run and the input. The seed fixes the inputs and the
// boards the levels deal, so a failing seed replays its run.
//
// QUILLMERE_FUZZ_INPUTS sets the inputs of each seed (a short run by default),
// QUILLMERE_FUZZ_SEEDS the seeds ("1,2,3" or a range "1-8") and QUILLMERE_FUZZ_JOBS how many run
// at once.
#include "Soak/SoakSession.h"

#include "DevelopmentKit/Widget/KVZButton.h"
#include "GameData/DataSave.h"
#include "ScreenState.h"
#include "UI/Game/SceneGame.h"

#include "Common/Bridge/HostEntries.h"
#include "Match/control/GameDirector.h"
#include "Match/model/MatchDataPool.h"

#include "support/GameDriver.h"
#include "support/LevelScreen.h"

#include "Engine/base/Clock.h"
#include "Engine/host/Host.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <typeinfo>

using testsupport::EngineHarness;

namespace
{

constexpr uint64_t kDefaultInputs = 3000;
const char* const kDefaultSeeds = "1-2";
constexpr uint64_t kDefaultJobs = 2;
// With the default 3000 inputs, home is checked after 1000, 2000 and 3000 of them.
constexpr uint64_t kInputsBetweenHomeChecks = 1000;
constexpr int kLevels = 320;
constexpr int kMostWaitFrames = 180;
constexpr int kMostDragFrames = 12;
constexpr int kMostBackgroundFrames = 30;
// Of the taps on a button, this share goes to buttons that take a touch.
constexpr double kEnabledButtonShare = 0.85;
constexpr int kSecondFinger = 1;
// Of the swaps while the board waits for a move, this share is one that matches.
constexpr double kMatchingSwapShare = 0.8;
constexpr int kSwapBoostWhilePlaying = 8;
constexpr int kMostStreakMoves = 40;
// Game time allowed for each of the two waits of a streak move, so a board that never settles
// cannot hold up the run.
constexpr float kMoveSeconds = 20;
constexpr int kMostAwayMinutes = 3 * 24 * 60;
constexpr int64_t kMillisecondsPerMinute = 60'000;

// What the host tells the game: the notification names its relay passes on, and one it never
// sends.
const char* const kHostNotifications[] = {
    "playVideoSuccess",
    "purchaseSuccess",
    "purchaseFailure",
    "purchaseCanceled",
    "productRequestFailure",
    "restoreSuccess",
    "restoreFailure",
    "purchasePermanentEnergy",
    "applicationWillEnterForeground",
    "",
    "unknownNotice",
};
const char* const kAdvertisingModes[] = {"off", "rewards", "all"};

// Log lines that only a fault writes: the engine's errors and the game's own complaints. The
// scripted host answers no identity or statistics query, and the game's note of that is no fault.
const char* const kFaultLines[] = {
    "error: ",
    "Failed!",
    "failed!",
    "could not write",
    "Invalid spriteFrameName",
    "no picture",
    "sql exec error",
    "Error in SQLiteLocalData",
    "Error initializing DB",
    "no particle definition",
    "has no display order",
    "unsupported signature",
    "raised an exception",
    "empty json data",
    "表格不存在",
    "no copy",
};

// Each kind needs an entry in kInputs, or pick() never draws it, and a case in apply(), or drawing
// it does nothing.
enum class Input
{
    TapAnywhere,
    TapButton,
    Drag,
    Swap,
    Back,
    Background,
    HostNotification,
    HostEntry,
    Wait,
    SecondFinger,
    CancelTouch,
    AdvertisingMode,
    PlayOn,
    TimePasses,
};

// The weight is a share of the table's sum, not a percentage. The name is what the progress and a
// failure report show for the input.
struct Weighted
{
    Input input;
    int weight;
    const char* name;
};

// The weights add up to 104, so a button is tapped in about 29 of 100 draws while no level waits
// for a move. Changing a weight or the order changes what an existing seed plays.
const Weighted kInputs[] = {
    {Input::TapAnywhere, 18, "tap"},
    {Input::TapButton, 30, "tap a button"},
    {Input::Drag, 7, "drag"},
    {Input::Swap, 14, "swap"},
    {Input::Back, 8, "back key"},
    {Input::Background, 3, "background"},
    {Input::HostNotification, 4, "host notification"},
    {Input::HostEntry, 2, "host entry"},
    {Input::Wait, 10, "wait"},
    {Input::SecondFinger, 2, "second finger"},
    {Input::CancelTouch, 1, "cancelled touch"},
    {Input::AdvertisingMode, 1, "advertising mode"},
    {Input::PlayOn, 3, "play on"},
    {Input::TimePasses, 1, "time passes"},
};

// An unset or empty variable gives the fallback. Text that does not begin with a number reads as
// 0.
uint64_t numberFromEnvironment(const char* name, uint64_t otherwise)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

// Ranges include both ends and can be mixed with single seeds: "1,4-6" gives 1, 4, 5, 6. A range
// that runs backwards adds nothing, and a part without a number makes stoul throw.
std::vector<uint32_t> seedsFromEnvironment()
{
    const char* text = std::getenv("QUILLMERE_FUZZ_SEEDS");
    std::istringstream in(text && *text ? text : kDefaultSeeds);
    std::vector<uint32_t> seeds;
    std::string part;
    while (std::getline(in, part, ','))
    {
        const size_t dash = part.find('-');
        // Without a dash, find returns npos and substr(0, npos) takes the whole part.
        const uint32_t first = static_cast<uint32_t>(std::stoul(part.substr(0, dash)));
        const uint32_t last =
            dash == std::string::npos ? first : static_cast<uint32_t>(std::stoul(part.substr(dash + 1)));
        for (uint32_t seed = first; seed <= last; ++seed)
            seeds.push_back(seed);
    }
    return seeds;
}

// Gives the readable name of the node's real class, not of the pointer's type, so the node must
// not be null. The demangler allocates its result with malloc, which is why free releases it; the
// returned string is copied out before that happens. If demangling fails, the raw type name is
// used.
std::string className(const engine::Node* node)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? name.get() : typeid(*node).name();
}

// One seeded stream of inputs against the running game.
class Fuzzer
{
public:
    Fuzzer(EngineHarness& game, uint32_t seed) : m_game(game), m_random(seed) {}

    // Opens a random stretch of the map, so that later levels and their features are reached.
    void openLevels()
    {
        // Levels 1 to last - 1 get a stored result: a draw of 1 stores none, a draw of 320 stores
        // 319. The draws come from the same generator as the inputs, so this is part of what a
        // seed replays.
        const int last = number(1, kLevels);
        for (int level = 1; level < last; ++level)
            CDataSave::getInstance()->updateStageData(level, 1, number(1, 3));
    }

    // Plays one input. The order matters: the progress is set before the input is applied, so that
    // it already names the input if the game dies in it, and the scene is counted first because
    // the input may leave it. The screens are noted afterwards, when new ones may have opened.
    const char* next(uint64_t index, soak::Progress& progress)
    {
        const Weighted& chosen = pick();
        progress.set(index, chosen.name);
        ++m_inputsOn[onScreen(chosen)];
        apply(chosen.input);
        noteScreens();
        return chosen.name;
    }

    // The game classes that were on screen.
    const std::set<std::string>& screens() const { return m_screens; }
    // How many inputs each scene took ("GameScene moves" for the swaps while a level waits for one).
    const std::map<std::string, uint64_t>& inputsOn() const { return m_inputsOn; }

private:
    // Both ends are included. All choices come from this one generator, so adding or dropping a
    // draw anywhere shifts every later choice of a seed.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }

    // In a level that waits for a move, swaps come more often, so that levels are won and lost.
    static int weightNow(const Weighted& w)
    {
        // The boost turns the swap's weight from 14 into 112 and the sum from 104 into 202, which
        // lifts swaps from about 13 to about 55 in 100 inputs.
        return w.input == Input::Swap && testsupport::levelWaitsForInput() ? w.weight * kSwapBoostWhilePlaying
                                                                           : w.weight;
    }

    // Draws a number below the sum of the weights and walks the table, taking off each weight
    // until the number falls inside one. Outside a waiting level, 50 becomes 32 after the tap,
    // then 2 after the button tap, and 2 is below 7, so a drag is chosen. No frame runs between
    // the two loops, so both see the same weights.
    const Weighted& pick()
    {
        int total = 0;
        for (const Weighted& w : kInputs)
            total += weightNow(w);
        int roll = number(0, total - 1);
        for (const Weighted& w : kInputs)
        {
            if (roll < weightNow(w))
                return w;
            roll -= weightNow(w);
        }
        // The walk ends inside the table because the roll is below the sum; this only gives the
        // function a return on every path.
        return kInputs[0];
    }

    engine::Vec2 anywhere()
    {
        // The visible area need not start at zero, so its origin is added to the random offset.
        const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
        return {visible.origin.x + static_cast<float>(number(0, static_cast<int>(visible.size.width))),
                visible.origin.y + static_cast<float>(number(0, static_cast<int>(visible.size.height)))};
    }

    void apply(Input input)
    {
        switch (input)
        {
        case Input::TapAnywhere:
            return soak::tap(m_game, anywhere());
        case Input::TapButton:
            return tapButton();
        case Input::Drag:
            return drag(anywhere(), anywhere(), number(1, kMostDragFrames));
        case Input::Swap:
            return swap(kMatchingSwapShare);
        case Input::Back:
            return soak::pressBack(m_game);
        case Input::Background:
            return background();
        case Input::HostNotification:
            return hostNotification();
        case Input::HostEntry:
            return hostEntry();
        case Input::Wait:
            return soak::settle(m_game, number(1, kMostWaitFrames));
        case Input::SecondFinger:
            return secondFinger();
        case Input::CancelTouch:
            return cancelledTouch();
        case Input::PlayOn:
            return playOn();
        case Input::TimePasses:
            return timePasses();
        case Input::AdvertisingMode:
            // The 2 is the last index of kAdvertisingModes and has to follow that table when it
            // changes.
            return testsupport::answerAdvertising(m_game.host(), kAdvertisingModes[number(0, 2)]);
        }
    }

    void tapButton()
    {
        std::vector<KVZButton*> enabled, all;
        collectButtons(engine::Director::getInstance()->getRunningScene(), enabled, all);
        // The second list holds the enabled buttons too, so the remaining 15 percent of taps can
        // still land on one. The share is drawn only when there is an enabled button to choose.
        const std::vector<KVZButton*>& from = !enabled.empty() && chance(kEnabledButtonShare) ? enabled : all;
        // Reached when no visible button is on the screen, so the input still does something.
        if (from.empty())
            return soak::tap(m_game, anywhere());
        soak::tap(m_game, testsupport::screenPosition(
                              from[static_cast<size_t>(number(0, static_cast<int>(from.size()) - 1))]));
    }

    void collectButtons(engine::Node* node, std::vector<KVZButton*>& enabled, std::vector<KVZButton*>& all)
    {
        // A hidden node ends the search for its whole subtree, since its children are not drawn
        // even when they are marked visible themselves.
        if (!node || !node->isVisible())
            return;
        if (auto* button = dynamic_cast<KVZButton*>(node))
        {
            const engine::Vec2 at = testsupport::screenPosition(button);
            // A button scrolled or moved out of view keeps its place in the tree, but a tap at its
            // position would fall outside the visible area.
            if (engine::Director::getInstance()->getVisibleRect().contains(at))
            {
                all.push_back(button);
                if (button->getEnable())
                    enabled.push_back(button);
            }
        }
        // The children of a button are searched as well, so a button nested in another is found.
        for (const auto& child : node->getChildren())
            collectButtons(child.get(), enabled, all);
    }

    // Moves in a straight line with equal steps and lets the game run after each one, so that it
    // sees a moving finger and not a jump. With 4 frames the touch passes 1/4, 1/2, 3/4 and the
    // end. The count must be at least 1 for a move to happen before the finger lifts.
    void drag(engine::Vec2 from, engine::Vec2 to, int frames)
    {
        m_game.touchDown(from);
        soak::settle(m_game);
        for (int i = 1; i <= frames; ++i)
        {
            m_game.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            soak::settle(m_game);
        }
        m_game.touchUp(to);
        soak::settle(m_game);
    }

    // A swap on the board: one that matches when there is one, else any pair of neighbours.
    void swap(double matchingShare)
    {
        // Outside a level there is no board to swap on, so the input turns into a plain tap.
        if (!CSceneGame::getInstance())
            return soak::tap(m_game, anywhere());
        GameDirector* level = GameDirector::getInstance();
        const int columns = TotalNumColumns, rows = TotalNumRows;
        // A random first cell keeps the swaps from gathering in one corner, as they would if each
        // search began at cell 0.
        const int start = number(0, columns * rows - 1);
        // The list of matching swaps holds only while the board waits for a move.
        const bool lookForMatch = testsupport::levelWaitsForInput() && chance(matchingShare);
        for (int i = 0; i < columns * rows; ++i)
        {
            // The index wraps past the last cell: on a board of 9 by 9, start 80 and i = 1 give
            // 81, which is column 0 and row 9 % 9 = 0.
            const int c = (start + i) % columns, r = (start + i) / columns % rows;
            // One direction is drawn for each cell, not all four tried, so a search for a matching
            // swap can pass over one. The tap after the loop covers a search that ends
            // empty-handed.
            const int direction = number(0, 3);
            const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
            const int c2 = c + dc[direction], r2 = r + dr[direction];
            if (c2 < 0 || r2 < 0 || c2 >= columns || r2 >= rows)
                continue;
            if (lookForMatch && !level->fixedMatchSwap(c, r, c2, r2))
                continue;
            const engine::Vec2 a = testsupport::cellPoint(c, r), b = testsupport::cellPoint(c2, r2);
            // Half the swaps are dragged and half are made by tapping one cell and then its
            // neighbour, so both ways of moving are played.
            if (chance(0.5))
                return drag(a, b, number(2, 6));
            soak::tap(m_game, a);
            return soak::tap(m_game, b);
        }
        soak::tap(m_game, anywhere());
    }

    // A player who keeps making moves that match, until the level ends or a streak is played.
    void playOn()
    {
        // The condition is read again before each move, so the streak also stops when the level is
        // won, lost or left.
        for (int move = 0; move < kMostStreakMoves && testsupport::levelWaitsForInput(); ++move)
        {
            // Kept from before the swap, because a change in the remaining steps is how the first
            // wait below knows that the move was taken.
            const int before = GameDirector::getInstance()->getRemainStep();
            swap(1);
            // Right after the touches the board may still be waiting for a move. Without this
            // first wait the second could end at once and the next swap would come before this one
            // had begun.
            soak::settleUntil(
                m_game,
                [before] {
                    return !testsupport::levelWaitsForInput() ||
                           GameDirector::getInstance()->getRemainStep() != before;
                },
                kMoveSeconds);
            // Now the board has to come to rest. A closed level scene ends the wait too, since no
            // board would be left to wait for.
            soak::settleUntil(
                m_game, [] { return testsupport::levelWaitsForInput() || !CSceneGame::getInstance(); },
                kMoveSeconds);
        }
        soak::settle(m_game);
    }

    void background()
    {
        testsupport::sendToBackground();
        // A draw of 0 asks for no frames at all, so the game can also be brought back at once.
        soak::settle(m_game, number(0, kMostBackgroundFrames));
        testsupport::bringToForeground();
        soak::settle(m_game);
    }

    // The player leaves the game in the background for minutes or days: energy refills, a new
    // day's check-in comes round, an unlimited-energy spell runs out.
    void timePasses()
    {
        testsupport::sendToBackground();
        soak::settle(m_game);
        // The clock jumps while the game is in the background, so it meets the gap on its return,
        // as after a real absence. The largest jump is 4320 * 60000 = 259200000 ms, three days.
        engine::Clock::advance(static_cast<int64_t>(number(1, kMostAwayMinutes)) * kMillisecondsPerMinute);
        testsupport::bringToForeground();
        soak::settle(m_game);
    }

    void hostNotification()
    {
        const std::string name = kHostNotifications[number(0, std::size(kHostNotifications) - 1)];
        // The callback may be unset; the input then only lets frames pass.
        if (auto& relay = engine::hostCallbacks().broadcastNotification)
            relay(name);
        soak::settle(m_game);
    }

    void hostEntry()
    {
        switch (number(0, 5))
        {
        case 0:
            Common::HostEntries::onPaySucess();
            break;
        case 1:
            Common::HostEntries::onPayFailed();
            break;
        case 2:
            Common::HostEntries::musicOn();
            break;
        case 3:
            Common::HostEntries::musicOff();
            break;
        case 4:
            Common::HostEntries::provideItem("energy");
            break;
        // Stands for a draw of 5, the report that a video was watched. Like the notification
        // relay, this callback is checked before it is called.
        default:
            if (auto& watched = engine::hostCallbacks().videoSucceeded)
                watched();
        }
        soak::settle(m_game);
    }

    void secondFinger()
    {
        const engine::Vec2 first = anywhere(), second = anywhere();
        m_game.touchDown(first);
        soak::settle(m_game);
        m_game.touchDown(second, kSecondFinger);
        soak::settle(m_game, number(1, 4));
        // The first finger lifts while the second is still down, so the game has to tell the two
        // touches apart by their ids and not by their order.
        m_game.touchUp(first);
        soak::settle(m_game);
        m_game.touchUp(second, kSecondFinger);
        soak::settle(m_game);
    }

    void cancelledTouch()
    {
        const engine::Vec2 at = anywhere();
        // The touch goes straight to the dispatcher, with finger 0 for both calls. The cancel ends
        // it, so no touch up follows.
        auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher.touchBegan(0, at);
        soak::settle(m_game, number(1, 4));
        dispatcher.touchCancelled(0, at);
        soak::settle(m_game);
    }

    // Looks two levels deep: the children of the scene, and below them the children that are
    // shown. Names go into a set, so a screen seen often is listed once.
    void noteScreens()
    {
        const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene)
            return;
        for (const auto& layer : scene->getChildren())
        {
            m_screens.insert(className(layer.get()));
            for (const auto& child : layer->getChildren())
                if (soak::shown(child.get()))
                    m_screens.insert(className(child.get()));
        }
    }

    static std::string onScreen(const Weighted& chosen)
    {
        const std::string scene = testsupport::runningSceneName();
        // A weight that differs from the table's means the boost is on, which happens only for a
        // swap while a level waits for a move. This holds as long as the boost is not 1.
        if (chosen.input == Input::Swap && weightNow(chosen) != chosen.weight)
            return scene + " moves";
        // An empty name means no named scene is running, and a readable key is kept for the
        // report.
        return scene.empty() ? "loading" : scene;
    }

    // Only a reference: the harness must outlive the fuzzer.
    EngineHarness& m_game;
    std::mt19937 m_random;
    std::set<std::string> m_screens;
    std::map<std::string, uint64_t> m_inputsOn;
};

// Returns the first log line that contains one of the fault texts, or an empty string when there
// is none. The search respects case, which is why the table holds both "Failed!" and "failed!".
std::string faultLine(const std::vector<std::string>& log)
{
    for (const std::string& line : log)
        for (const char* fault : kFaultLines)
            if (line.find(fault) != std::string::npos)
                return line;
    return {};
}

// Runs one seed and returns whether it held. The report carries the fault or the failed way home
// when it returns false, and a summary of the run when it returns true.
bool fuzz(EngineHarness& game, uint32_t seed, uint64_t inputs, soak::Progress& progress, std::string& report)
{
    Fuzzer fuzzer(game, seed);
    fuzzer.openLevels();
    std::string trail;
    for (uint64_t i = 0; i < inputs; ++i)
    {
        const char* what = fuzzer.next(i, progress);
        if (const std::string fault = faultLine(game.log()); !fault.empty())
        {
            report = "input " + std::to_string(i) + " (" + what + ") logged \"" + fault + "\"";
            return false;
        }
        // Cleared after each input, so that a fault found later belongs to the input that logged
        // it and the search stays short.
        game.clearLog();
        // The last input forces a home check of its own: with 2500 inputs, home is tried after
        // 1000, 2000 and 2500. A run shorter than 1000 is therefore checked as well.
        const bool last = i + 1 == inputs;
        if (((i + 1) % kInputsBetweenHomeChecks == 0 || last) && !soak::reachHome(game, trail))
        {
            report = "after input " + std::to_string(i) + " home was not reached: " + trail;
            return false;
        }
    }
    std::string seen;
    // Engine classes are dropped by their namespace, leaving the game's own. Searching backwards
    // from position 0 matches only at the start of the name.
    for (const std::string& screen : fuzzer.screens())
        if (screen.rfind("engine::", 0) != 0)
            seen += screen + " ";
    std::string inputsOn;
    for (const auto& [screen, count] : fuzzer.inputsOn())
        inputsOn += screen + " " + std::to_string(count) + ", ";
    report = "game time reached " + std::to_string(engine::Clock::nowMilliseconds()) + " ms; inputs on " +
             inputsOn + "seen: " + seen;
    return true;
}

} // namespace

// Inputs may open a level's swap tutorial, which no key or button leaves: the way home makes its
// swap.
TEST(Fuzz, TheWayHomeLeavesAnOpenSwapTutorial)
{
    soak::Session session;
    session.body = [](EngineHarness& game, soak::Progress&, std::string& report)
    {
        constexpr int kLevelWithASwapStep = 1, kItsStoredStep = 2;
        constexpr unsigned long long kBoardSeed = 7;
        if (!testsupport::openLevel(game, kLevelWithASwapStep, kItsStoredStep, kBoardSeed, report))
            return false;
        // If the tutorial were not open, reaching home would succeed without showing anything
        // about leaving it, so that case has to fail.
        if (Play_GuideType != GuideTypeSwap)
        {
            report = "the level opened without its swap tutorial";
            return false;
        }
        std::string trail;
        if (!soak::reachHome(game, trail))
        {
            report = "home was not reached: " + trail;
            return false;
        }
        // On success the report is the way taken home.
        report = trail;
        return true;
    };
    soak::Child child(session);
    std::string report;
    EXPECT_TRUE(child.finish(report)) << report;
}

TEST(Fuzz, RandomInputsOnEveryScreenLeaveTheGameWhole)
{
    const uint64_t inputs = numberFromEnvironment("QUILLMERE_FUZZ_INPUTS", kDefaultInputs);
    // At least 1, because the loop over the seeds advances by this number and would never end with
    // 0.
    const size_t jobs = std::max<uint64_t>(1, numberFromEnvironment("QUILLMERE_FUZZ_JOBS", kDefaultJobs));
    const std::vector<uint32_t> seeds = seedsFromEnvironment();
    const auto began = std::chrono::steady_clock::now();

    // Seeds run in batches, and a batch starts only when the one before is finished. Five seeds
    // with two jobs give batches of 2, 2 and 1.
    for (size_t first = 0; first < seeds.size(); first += jobs)
    {
        std::vector<std::unique_ptr<soak::Child>> children;
        for (size_t i = first; i < std::min(seeds.size(), first + jobs); ++i)
        {
            const uint32_t seed = seeds[i];
            soak::Session session;
            session.seed = seed;
            // The seed also picks the advertising mode, so a replay gets the same one. The default
            // seeds 1 and 2 give "rewards" and "all"; seed 3 gives "off".
            session.advertising = kAdvertisingModes[seed % std::size(kAdvertisingModes)];
            // The seed is captured by value because it goes out of scope with this pass of the
            // loop, before the child is finished below.
            session.body = [seed, inputs](EngineHarness& game, soak::Progress& progress, std::string& report)
            { return fuzz(game, seed, inputs, progress, report); };
            children.push_back(std::make_unique<soak::Child>(session));
        }
        // Finishing is a loop of its own: done right after each child is made, it would leave the
        // children to run one after another.
        for (size_t i = 0; i < children.size(); ++i)
        {
            std::string report;
            const bool ok = children[i]->finish(report);
            // An expectation, not an assertion, so one failing seed does not keep the others from
            // being finished and reported.
            EXPECT_TRUE(ok) << "seed " << seeds[first + i] << ": " << report;
            if (ok)
                std::cout << "seed " << seeds[first + i] << ", " << inputs << " inputs: " << report << "\n";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Seeds times inputs, which is the number asked for: 2 * 3000 = 6000 by default. A seed that
    // stops at a fault still counts in full.
    std::cout << seeds.size() * inputs << " inputs in " << seconds << " s\n";
}
