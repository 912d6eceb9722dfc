// The final bonus phase, the turn preparation, chameleon pieces and the two striking tools.
#include "Match/control/MatchControl.h"
#include "Match/message/MatchMessages.h"
#include "Match/message/MsgDispatch.h"
#include "Match/model/ScoreControl.h"

#include <algorithm>

namespace
{
}

// Gathers the pieces that can go off on their own, appending to out without clearing it. The
// result can be true while out stays empty: steps left on a step-limited level are enough. So a
// true result doesn't promise a piece to start.
bool MatchControl::checkNeedIntoShowTime(std::vector<Pieces*>& out)
{
    for (int r = S_EndRow; r >= S_StartRow; --r)
        for (int c = S_StartColumn; c <= S_EndColumn; ++c)
            if (Pieces* piece = dataPool->piecesAt(c, r); piece && piece->couldSwapMatchDirectly())
                out.push_back(piece);
    if (!out.empty())
        return true;
    return dataPool->getRemainStep() > 0 && dataPool->getMissionLimitType() == LimitStep;
}

// Queues the pieces first and then sets the wait, so updateWaitMatchPieces starts none of them
// until gap seconds have run down. The assignment replaces any wait already running.
void MatchControl::autoMatchEffectPieces(std::vector<Pieces*>& pieces, float gap)
{
    for (Pieces* piece : pieces)
        piecesIntoAutoMatch(piece);
    AutoMatchTimeGap = gap;
}

Pieces* MatchControl::clearingOneTimesStep()
{
    if (dataPool->getRemainStep() <= 0)
        return nullptr;
    // The step is spent before a candidate is looked for. A null result may therefore still have
    // cost a step, and repeated calls reach zero even on a board with no candidate.
    dataPool->setRemainStep(dataPool->getRemainStep() - 1);
    std::vector<Pieces*> candidates;
    for (int r = S_EndRow; r >= S_StartRow; --r)
        for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        {
            Pieces* piece = dataPool->piecesAt(c, r);
            // Cells with a fly are left out because piecesIntoAutoMatch hits the fly first and may
            // then return without queueing the piece.
            if (piece && piece->isNormalTypePieces() && piece->couldBeCombine() &&
                !dataPool->itemsAt(c, r)->isHaveFixedItem(ItemTypeFly))
                candidates.push_back(piece);
        }
    if (candidates.empty())
        return nullptr;
    Pieces* piece =
        candidates[static_cast<size_t>(MatchDataPool::RandomInt(0, static_cast<int>(candidates.size()) - 1))];
    // The effect must be set before the piece is queued and started, since updateWaitMatchPieces
    // reads it to choose the kind of hit.
    piece->changePiecesEffect(lineByCoin(EffectRowLine, EffectColumnLine));
    ScoreControl::getInstance()->clearStepGetScore(piece->getColumn(), piece->getRow());
    piecesIntoAutoMatch(piece);
    return piece;
}

// Resets the per-turn state. HavePiecesObstacleMatched is read for the turn just ended and cleared
// only afterwards; clearing it earlier would order new obstacles even after a turn that matched
// one.
void MatchControl::prepareIntoNextTurn()
{
    MatchBonus = 0;
    firstNormalMatch = true;
    dataPool->setHadChocolateMatched(false);
    dataPool->setHadWhiteChocMatched(false);
    // Tops the obstacles up to the minimum: with a minimum of 3 and 1 on the board, 2 are ordered;
    // with 4 on the board, max keeps the result at 0.
    const int minimum = dataPool->getPiecesObstacleMinNum();
    if (minimum <= 0 || HavePiecesObstacleMatched)
        dataPool->setNeedCreatePiecesObstacleNum(0);
    else
        dataPool->setNeedCreatePiecesObstacleNum(
            std::max(0, minimum - dataPool->getFixedTypePiecesNumber(PiecesObstacle)));
    HavePiecesObstacleMatched = false;
}

bool MatchControl::picesChameleon()
{
    std::vector<Pieces*> changed;
    piecesChameleonType_2(changed);
    if (changed.empty())
        return false;
    MsgChameleonEffect msg(changed);
    MsgDispatch::getInstance()->postMsg(MsgKindChameleonEffect, &msg);
    return true;
}

void MatchControl::piecesChameleonType_2(std::vector<Pieces*>& out)
{
    for (int r = S_EndRow; r >= S_StartRow; --r)
        for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        {
            Pieces* piece = dataPool->piecesAt(c, r);
            if (!piece || piece->getEffectType() != EffectChameleon)
                continue;
            std::vector<int> options;
            for (int k = 1; k <= kColourCount; ++k)
                if (dataPool->colorEnable[k - 1] == 1 && k != piece->getPiecesType())
                    options.push_back(k);
            // Tries the other enabled colours in random order until one forms no chain. If each of
            // them makes a chain, the last one tried stays on the piece; with no other colour
            // enabled the piece keeps its own, yet is still reported in out.
            while (!options.empty())
            {
                const size_t j =
                    static_cast<size_t>(MatchDataPool::RandomInt(0, static_cast<int>(options.size()) - 1));
                piece->setPiecesType(options[j]);
                if (!hasChainAtColumnRow(c, r))
                    break;
                options.erase(options.begin() + static_cast<std::ptrdiff_t>(j));
            }
            out.push_back(piece);
        }
}

// Makes a chameleon swing between two colours, remembered in its history. Starting with colour 2
// and drawing 5, the history is 2, 5; the next call takes the second-last entry, 2, and the one
// after that 5 again.
void MatchControl::piecesChameleonType_1(std::vector<Pieces*>& out)
{
    constexpr int kMaxDraws = 1000;
    for (int r = S_EndRow; r >= S_StartRow; --r)
        for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        {
            Pieces* piece = dataPool->piecesAt(c, r);
            if (!piece || piece->getEffectType() != EffectChameleon)
                continue;
            std::vector<int>& history = piece->chameleonColorHistory;
            if (history.empty())
                history.push_back(piece->getPiecesType());
            int colour = piece->getPiecesType();
            if (history.size() < 2)
            {
                // Bounded, so that a level of one colour cannot hang the rule.
                for (int draws = 0; draws < kMaxDraws && colour == piece->getPiecesType(); ++draws)
                    colour = dataPool->randomGetPiecesType(false);
            }
            else
                colour = history[history.size() - 2];
            piece->setPiecesType(colour);
            history.push_back(colour);
            out.push_back(piece);
        }
}

// An item that takes effect hits makes the cell valid whatever piece lies there; otherwise a piece
// is needed that isn't a collection piece.
bool MatchControl::checkHammerEnableAtColumnRow(int column, int row)
{
    if (!MatchDataPool::isOnBoard(column, row))
        return false;
    if (dataPool->itemsAt(column, row)->getMaxPriorityNeedEffectMatchItem())
        return true;
    Pieces* piece = dataPool->piecesAt(column, row);
    return piece && !piece->isCollectionTypePieces();
}

void MatchControl::handleHammerMatch(bool& flag)
{
    if (hammerPos.column == -1 && hammerPos.row == -1)
        return;
    MatchInfoDef info(MatchTypePlain, MatchWayHammer);
    fixedPosHappenEffectMatch(info, hammerPos.column, hammerPos.row, false);
    // Back to (-1, -1), the mark for no pending strike, so the next call does nothing.
    hammerPos = CoordinateInt(-1, -1);
    flag = true;
}

void MatchControl::handleCrossMatch(bool& flag)
{
    if (crossPos.column == -1 && crossPos.row == -1)
        return;
    const int c = crossPos.column, r = crossPos.row;
    MatchInfoDef info(MatchTypePlain, MatchWayCross);
    BlockBase* struck = fixedPosHappenEffectMatch(info, c, r, false);
    // The struck cell is hit once, before the two lines start from it. struck is null when nothing
    // there could be hit, and the lines are created all the same.
    auto* row = effectHorizontalPiecesMatch(c, r, struck);
    row->getLeftMatchInfo().matchWay = row->getRightMatchInfo().matchWay = MatchWayCross;
    auto* column = effectVerticalPiecesMatch(c, r, struck);
    column->getTopMatchInfo().matchWay = column->getBottomMatchInfo().matchWay = MatchWayCross;
    crossPos = CoordinateInt(-1, -1);
    flag = true;
}
