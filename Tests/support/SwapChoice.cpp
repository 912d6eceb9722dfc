#include "support/SwapChoice.h"

#include "Match/control/GameDirector.h"
#include "Match/element/MatchTypes.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace testsupport
{

namespace
{

constexpr int kShortestRun = 3;
// A special piece clears far more than a run of three.
constexpr int kSpecialWorth = 20;
// Mission types 1 to 6 are the colours; 7 counts the collectibles that reach their holes.
constexpr int kCollectMission = 7;

using Cell = std::pair<int, int>;
using Board = std::map<Cell, int>; // piece type by cell; a cell left out holds no piece

int colourAt(const Board& board, Cell cell)
{
    const auto it = board.find(cell);
    return it == board.end() ? 0 : it->second;
}

// The cells of the runs of three or more through the cell, along both directions.
void addRunsThrough(const Board& board, Cell cell, std::set<Cell>& cleared)
{
    const int colour = colourAt(board, cell);
    if (colour < PiecesColorFirst || colour > PiecesColorLast)
        return;
    for (const Cell& step : {Cell{1, 0}, Cell{0, 1}})
    {
        std::set<Cell> run{cell};
        for (const int sign : {1, -1})
            for (Cell next{cell.first + sign * step.first, cell.second + sign * step.second};
                 colourAt(board, next) == colour;
                 next = {next.first + sign * step.first, next.second + sign * step.second})
                run.insert(next);
        if (static_cast<int>(run.size()) >= kShortestRun)
            cleared.insert(run.begin(), run.end());
    }
}

// The board after the cleared cells empty and the pieces above them fall, ignoring what comes in
// from above; the cells whose piece changed are the ones that may make new runs.
Board afterFalling(const Board& board, const std::set<Cell>& cleared, std::set<Cell>& moved)
{
    Board fallen;
    std::map<int, int> nextRow;              // per column, the row the next surviving piece lands on
    for (const auto& [cell, colour] : board) // column by column, bottom row first
    {
        if (cleared.count(cell))
            continue;
        const int row = nextRow.count(cell.first) ? nextRow[cell.first] : 0;
        nextRow[cell.first] = row + 1;
        const Cell landed{cell.first, std::min(row, cell.second)};
        fallen[landed] = colour;
        if (landed != cell)
            moved.insert(landed);
    }
    return fallen;
}

bool missionWanted(int mission)
{
    GameDirector* director = GameDirector::getInstance();
    const std::map<int, int>& targets = *director->getMissionTarget();
    const std::map<int, int>& progress = *director->getMissionProgress();
    const auto target = targets.find(mission);
    const auto done = progress.find(mission);
    return target != targets.end() && (done == progress.end() || done->second < target->second);
}

// Wanted pieces among the cleared cells, and collectibles above them that would fall.
int worthOf(const Board& board, const std::set<Cell>& cleared)
{
    int worth = 0;
    for (const Cell& cell : cleared)
    {
        if (missionWanted(colourAt(board, cell)))
            ++worth;
        for (int r = cell.second + 1; missionWanted(kCollectMission) && r < TotalNumRows; ++r)
            if (Pieces* above = GameDirector::getInstance()->piecesAtColumnRow(cell.first, r);
                above && above->isCollectionTypePieces())
                ++worth;
    }
    return worth;
}

} // namespace

SwapEffect swapEffect(const MatchSwap& swap)
{
    GameDirector* director = GameDirector::getInstance();
    SwapEffect effect;
    effect.lowestRow = std::min(swap.piecesA->getRow(), swap.piecesB->getRow());
    if (!swap.piecesA->isEffectNone() || !swap.piecesB->isEffectNone())
    {
        effect.missionWorth = effect.cleared = kSpecialWorth;
        return effect;
    }

    Board board;
    for (int c = 0; c < TotalNumColumns; ++c)
        for (int r = 0; r < TotalNumRows; ++r)
            if (Pieces* piece = director->piecesAtColumnRow(c, r))
                board[{c, r}] = piece->getPiecesType();
    const Cell a{swap.piecesA->getColumn(), swap.piecesA->getRow()};
    const Cell b{swap.piecesB->getColumn(), swap.piecesB->getRow()};
    std::swap(board[a], board[b]);
    std::set<Cell> cleared;
    addRunsThrough(board, a, cleared);
    addRunsThrough(board, b, cleared);
    for (const Cell& cell : cleared)
        effect.lowestRow = std::min(effect.lowestRow, cell.second);
    effect.missionWorth = worthOf(board, cleared);

    std::set<Cell> moved;
    const Board fallen = afterFalling(board, cleared, moved);
    std::set<Cell> chained;
    for (const Cell& cell : moved)
        addRunsThrough(fallen, cell, chained);
    effect.missionWorth += worthOf(fallen, chained);
    effect.cleared = static_cast<int>(cleared.size() + chained.size());
    return effect;
}

const MatchSwap* chooseSwap(Aim aim)
{
    // Losing wants what least helps the missions, high on the board where little falls after it.
    auto rank = [aim](const SwapEffect& e)
    {
        return aim == Aim::Win ? std::tuple(e.missionWorth, e.cleared, -e.lowestRow)
                               : std::tuple(-e.missionWorth, e.lowestRow, -e.cleared);
    };
    const MatchSwap* best = nullptr;
    std::tuple<int, int, int> bestRank;
    for (const auto& swap : GameDirector::getInstance()->getMatchControl()->getPossibleSwaps())
    {
        const auto swapRank = rank(swapEffect(*swap));
        if (!best || swapRank > bestRank)
        {
            best = swap.get();
            bestRank = swapRank;
        }
    }
    return best;
}

} // namespace testsupport
