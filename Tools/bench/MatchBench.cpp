/*
 * Measures how many turns a second the match rules can play, with no drawing. matchTurnsPerSecond
 * registers playTurns with the benchmark library and runs it once; playTurns loads a generated
 * level, plays seeded swaps and leaves its turn count in a counter. TurnRateReporter divides that
 * count by the measured time, and the rate stays 0 when the run failed.
 */
#include "MatchBench.h"

#include "Match/control/GameDirector.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench
{
namespace
{

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTurns = 4000;
constexpr int kFrameCap = 100000;
constexpr unsigned long long kSeed = 20261229;
constexpr const char* kBenchmarkName = "match_turns";
constexpr const char* kTurnsCounter = "turns";

// Builds a 9 x 9 level as JSON text in which only the last row, r == 8, has a [1,0] entry in each
// cell.
std::string plainLevel()
{
    std::string spawners;
    for (int c = 0; c < 9; ++c)
        spawners += std::string(c ? "," : "") + "[1,0]";
    std::string empty;
    for (int c = 0; c < 9; ++c)
        empty += std::string(c ? "," : "") + "[]";
    std::string element = "[";
    for (int r = 0; r < 9; ++r)
        element += std::string(r ? "," : "") + "[" + (r == 8 ? spawners : empty) + "]";
    element += "]";
    return R"({"column":9,"row":9,"colorEnable":[1,1,1,1,1,0],"missionLimit":[0,1000000,1,2,3],"element":)" +
           element + "}";
}

// True once the match waits for input; false when it is over or still moving after kFrameCap
// steps. The state is read before each step, so a resting board is not advanced.
bool settle(GameDirector* director)
{
    for (int f = 0; f < kFrameCap; ++f)
    {
        const int state = director->getMatchState();
        if (state == LoopWaitInput || state == LoopOver)
            return state == LoopWaitInput;
        director->matchGameLoop(kFrame);
    }
    return false;
}

// One session of kTurns turns from a fixed seed is the measure; the library times only the play, not
// the level's load and first settle, and runs it once so the draws stay those of a single session.
void playTurns(benchmark::State& state)
{
    const std::string level = plainLevel();
    GameDirector* director = GameDirector::getInstance();
    director->setChessBoardSeed(kSeed);
    if (!director->loadLevelData(level, MatchVec2(540, 960)) || !settle(director))
    {
        GameDirector::exitGame();
        state.SkipWithError("the level did not come to rest");
        return;
    }
    int turns = 0;
    for (auto _ : state)
    {
        unsigned long long pick = kSeed;
        while (turns < kTurns)
        {
            const auto& swaps = director->getMatchControl()->getPossibleSwaps();
            if (swaps.empty())
                break;
            // Unsigned overflow wraps, which this generator relies on. The shift by 33 below keeps
            // the high bits, as the low ones repeat in short cycles.
            pick = pick * 6364136223846793005ULL + 1442695040888963407ULL;
            const MatchSwap* swap = swaps[(pick >> 33) % swaps.size()].get();
            director->trySwapPieces(swap->piecesA->getColumn(), swap->piecesA->getRow(),
                                    swap->piecesB->getColumn(), swap->piecesB->getRow());
            ++turns;
            if (!settle(director))
                break;
        }
    }
    state.counters[kTurnsCounter] = turns;
    GameDirector::exitGame();
}

// Keeps the library's own report off the output: the program prints its figures itself.
class TurnRateReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const auto turns = run.counters.find(kTurnsCounter);
            // SkipWithError leaves a run marked as failed, and it is passed over.
            if (run.error_occurred || turns == run.counters.end() || run.real_accumulated_time <= 0)
                continue;
            // 4000 turns in 0.5 s give 8000.
            rate_ = turns->second.value / run.real_accumulated_time;
        }
    }

    double rate() const { return rate_; }

private:
    double rate_ = 0;
};

} // namespace

double matchTurnsPerSecond()
{
    // One iteration only: turns is not reset, so a second would play nothing yet add to the time.
    benchmark::RegisterBenchmark(kBenchmarkName, playTurns)->Iterations(1)->Unit(benchmark::kSecond);
    TurnRateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter, kBenchmarkName);
    // Without this, another call would register the same benchmark twice.
    benchmark::ClearRegisteredBenchmarks();
    return reporter.rate();
}

} // namespace bench
