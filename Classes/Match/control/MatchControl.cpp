/*
 * Resets the matching state between levels, removes pieces together with the pointers to them, and
 * runs the matching steps of a frame in a fixed order. handlePiecesMatches drives the frame:
 * running match states advance first, new matches follow, and combining comes last. The working
 * lists hold raw piece pointers, so deletion has to go through destroyPiece.
 */
#include "Match/control/MatchControl.h"

#include <algorithm>

// Picks the piece in the greatest row, then the smallest column, and caches it: (4, 2), (3, 5) and
// (2, 5) give (2, 5). An empty chain caches nothing.
CoordinateInt MatchChain::getShowScorePos()
{
    if (showScorePos.column >= 0 || piecesList.empty())
        return showScorePos;
    const Pieces* best = piecesList.front();
    for (const Pieces* piece : piecesList)
        if (piece->getRow() > best->getRow() ||
            (piece->getRow() == best->getRow() && piece->getColumn() < best->getColumn()))
            best = piece;
    showScorePos = CoordinateInt(best->getColumn(), best->getRow());
    return showScorePos;
}

// 51 to 100 gives above and 1 to 50 gives otherwise, an even split.
int MatchControl::lineByCoin(int above, int otherwise)
{
    constexpr int kHalf = 50;
    return MatchDataPool::RandomInt(1, 100) > kHalf ? above : otherwise;
}

// Loading a level clears every list that points at the previous level's elements.
void MatchControl::initData()
{
    deleteData();
    AutoMatchTimeGap = 0;
    MatchBonus = 0;
    IntoFinalMatching = false;
    HavePiecesObstacleMatched = false;
    firstNormalMatch = true;
    hammerPos = crossPos = CoordinateInt(-1, -1);
}

void MatchControl::deleteData()
{
    effectDelayList.clear();
    waitMatchPieces.clear();
    possibleSwapList.clear();
    waitMatchPos.clear();
    giftPiecesPos.clear();
    pendingEffectSwap.reset();
    effectPiecesMatchRecord.clear();
    effectRoundRecords.clear();
    effectRoundMatchedPos.clear();
}

// The piece must stand at this cell, because the cell is cleared by position. All pointers are
// dropped before the delete.
void MatchControl::destroyPiece(int column, int row, Pieces* piece)
{
    std::erase(waitMatchPieces, piece);
    std::erase(effectPiecesMatchRecord, piece);
    if (dataPool->getLastSwapPiecesA() == piece)
        dataPool->setLastSwapPiecesA(nullptr);
    if (dataPool->getLastSwapPiecesB() == piece)
        dataPool->setLastSwapPiecesB(nullptr);
    for (ItemFly* fly : dataPool->flyList)
        if (fly->getAttachPieces() == piece)
            fly->setAttachPieces(nullptr);
    dataPool->setPiecesAt(column, row, nullptr);
    delete piece;
}

void MatchControl::handlePiecesMatches(float dt)
{
    updatePiecesMatchState(dt);
    handleGiftPiecesCreate();
    updateItemMatchState(dt);
    bool fired = false;
    handleEffectSwapMatches(fired);
    handleHammerMatch(fired);
    handleCrossMatch(fired);
    // Cleared before the normal matches run, so they already see the new value.
    if (fired)
        firstNormalMatch = false;
    handleNormalMatches();
    dataPool->clearSwapPiecesRecord();
    handleMatchAtWaitMatchPos();
    updateEffectDelayMatch(dt);
    updateWaitMatchPieces(dt);
    handleEffectRoundMatch();
    handleEffectPiecesMatchRecord();
    updatePiecesCombineState(dt);
}
