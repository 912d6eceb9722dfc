#include "MatchBench.h"

#include "Match/control/GameDirector.h"

#include <chrono>
#include <string>

namespace bench
{
namespace
{

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTurns = 4000;
constexpr int kFrameCap = 100000;
constexpr unsigned long long kSeed = 20261229;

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

} // namespace

double matchTurnsPerSecond()
{
    const std::string level = plainLevel();
    GameDirector* director = GameDirector::getInstance();
    director->setChessBoardSeed(kSeed);
    if (!director->loadLevelData(level, MatchVec2(540, 960)) || !settle(director))
        return 0;
    int turns = 0;
    const auto start = std::chrono::steady_clock::now();
    unsigned long long pick = kSeed;
    while (turns < kTurns)
    {
        const auto& swaps = director->getMatchControl()->getPossibleSwaps();
        if (swaps.empty())
            break;
        pick = pick * 6364136223846793005ULL + 1442695040888963407ULL;
        const MatchSwap* swap = swaps[(pick >> 33) % swaps.size()].get();
        director->trySwapPieces(swap->piecesA->getColumn(), swap->piecesA->getRow(),
                                swap->piecesB->getColumn(), swap->piecesB->getRow());
        ++turns;
        if (!settle(director))
            break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    GameDirector::exitGame();
    return seconds > 0 ? turns / seconds : 0;
}

} // namespace bench
