// Runs of three or more, their merging into L, T and cross shapes, and the special piece each makes.
#include "Match/control/MatchControl.h"
#include "Match/message/MatchMessages.h"
#include "Match/message/MsgDispatch.h"
#include "Match/model/ScoreControl.h"

#include <algorithm>

namespace
{
constexpr int kRunMin = 3;
// A straight run of exactly this length makes a line piece, and a longer one a colour piece.
// combineChain tests for more than kLineRun where effectOfChain tests for kLongRun, so the two
// constants must stay one apart.
constexpr int kLineRun = 4;
constexpr int kLongRun = 5;

// A line piece fires across the run that made it: four in a row give EffectColumnLine, which later
// strikes the column, and four in a column give EffectRowLine. The length n counts only for
// straight runs; for the merged shapes the type has already settled it.
int effectOfChain(int type, size_t n)
{
    switch (type)
    {
    case ChainSquare:
        return EffectFish;
    case ChainHorizontal:
        return n >= kLongRun ? EffectColor : n == kLineRun ? EffectColumnLine : EffectNone;
    case ChainVertical:
        return n >= kLongRun ? EffectColor : n == kLineRun ? EffectRowLine : EffectNone;
    case ChainCrossed:
        return EffectBomb;
    case ChainCrossedLong:
        return EffectColor;
    default:
        return EffectNone;
    }
}

// The one test of three in a row: kRunMin cells from (c, r) along (dc, dr) share a colour.
// `colourAt` answers 0 off the board and for a piece that takes no part in runs.
template <typename ColourAt>
bool runStartsAt(const ColourAt& colourAt, int c, int r, int dc, int dr)
{
    const int colour = colourAt(c, r);
    // 0 stands for no usable piece; without this test three empty cells would count as a run.
    if (colour == 0)
        return false;
    for (int k = 1; k < kRunMin; ++k)
        if (colourAt(c + k * dc, r + k * dr) != colour)
            return false;
    return true;
}

// A run along (dc, dr) that holds (c, r): one of the windows of kRunMin cells around it.
template <typename ColourAt>
bool runThrough(const ColourAt& colourAt, int c, int r, int dc, int dr)
{
    // For column 4 along a row, the windows start at columns 4, 3 and 2 and cover 4 to 6, 3 to 5
    // and 2 to 4, so a run is found wherever in it the cell lies.
    for (int back = 0; back < kRunMin; ++back)
        if (runStartsAt(colourAt, c - back * dc, r - back * dr, dc, dr))
            return true;
    return false;
}

// A cell's colour in a snapshot of the chain colours, column by column; 0 off the board.
int snapshotColour(const std::vector<int>& colours, int c, int r)
{
    // Must come before the index is worked out: a row just past the end would otherwise land in
    // the next column.
    if (!MatchDataPool::isOnBoard(c, r))
        return 0;
    const int rows = S_EndRow - S_StartRow + 1;
    // Columns lie one after another. On a board of nine rows, the cell two columns and three rows
    // from the start is at 2 * 9 + 3 = 21; snapshotChainColours writes with the same formula.
    return colours[static_cast<size_t>((c - S_StartColumn) * rows + (r - S_StartRow))];
}

void deleteChains(std::vector<MatchChain*>& chains)
{
    for (MatchChain* chain : chains)
        delete chain;
    chains.clear();
}
} // namespace

// The gate for normal matches, used by the run, square and chain tests. A null piece gives false,
// and a piece that is dropping, combining, already matching or held by an item that forbids it
// takes no part. The item test comes last, as it needs the piece's own cell.
bool MatchControl::piecesCouldMatchByNormal(Pieces* piece) const
{
    return piece && piece->getMatchState() == MatchStateNone && !piece->getBeInCombining() &&
           piece->getNormalMatchEnable() && piece->isNormalTypePieces() &&
           piece->getDropState() == DropStateNone &&
           !dataPool->itemsAt(piece->getColumn(), piece->getRow())->isHaveForbidPiecesNormalMatch();
}

// Returns a reference to the member chainColours, so the next call overwrites what an earlier
// caller still holds.
const std::vector<int>& MatchControl::snapshotChainColours()
{
    const int rows = S_EndRow - S_StartRow + 1;
    // Filling with 0 first keeps an old colour from surviving on a cell whose piece no longer
    // qualifies.
    chainColours.assign(static_cast<size_t>((S_EndColumn - S_StartColumn + 1) * rows), 0);
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
            if (Pieces* piece = dataPool->piecesAt(c, r); piecesCouldMatchByNormal(piece))
                chainColours[static_cast<size_t>((c - S_StartColumn) * rows + (r - S_StartRow))] =
                    piece->getPiecesType();
    return chainColours;
}

// Horizontal runs row by row, left to right; vertical runs column by column, bottom to top.
std::vector<MatchChain*> MatchControl::detectRuns(const std::vector<int>& colours, bool horizontal) const
{
    auto colourAt = [&](int c, int r) { return snapshotColour(colours, c, r); };
    const int dc = horizontal ? 1 : 0, dr = horizontal ? 0 : 1;
    std::vector<MatchChain*> result;
    const int outerFirst = horizontal ? S_StartRow : S_StartColumn,
              outerLast = horizontal ? S_EndRow : S_EndColumn;
    const int innerFirst = horizontal ? S_StartColumn : S_StartRow,
              innerLast = horizontal ? S_EndColumn : S_EndRow;
    for (int outer = outerFirst; outer <= outerLast; ++outer)
    {
        auto colourOf = [&](int inner)
        { return horizontal ? colourAt(inner, outer) : colourAt(outer, inner); };
        int i = innerFirst;
        while (i <= innerLast)
        {
            const int colour = colourOf(i);
            if (!runStartsAt(colourAt, horizontal ? i : outer, horizontal ? outer : i, dc, dr))
            {
                ++i;
                continue;
            }
            auto* chain = new MatchChain();
            chain->setChainType(horizontal ? ChainHorizontal : ChainVertical);
            chain->setChainPiecesType(colour);
            // Takes the whole run, not just three, and leaves i behind it. Colours 1 2 2 2 2 3
            // from index 0 give one chain of four at 1 to 4, and the scan goes on at 5, so runs in
            // one direction never share a piece.
            for (; i <= innerLast && colourOf(i) == colour; ++i)
                chain->addPieces(horizontal ? dataPool->piecesAt(i, outer) : dataPool->piecesAt(outer, i));
            result.push_back(chain);
        }
    }
    return result;
}

std::vector<MatchChain*> MatchControl::detectHorizontalMatches()
{
    return detectRuns(snapshotChainColours(), true);
}

std::vector<MatchChain*> MatchControl::detectVerticalMatches()
{
    return detectRuns(snapshotChainColours(), false);
}

std::vector<MatchChain*> MatchControl::detectSquareMatches()
{
    std::vector<MatchChain*> result;
    for (int r = S_StartRow; r < S_EndRow; ++r)
        for (int c = S_StartColumn; c < S_EndColumn; ++c)
        {
            // This cell is the lower left of the square, which is why both loops stop one short of
            // the edge. Squares may overlap: a block two wide and three high gives two chains with
            // two pieces in common.
            Pieces* corner = dataPool->piecesAt(c, r);
            if (!piecesCouldMatchByNormal(corner))
                continue;
            const int colour = corner->getPiecesType();
            if (!isCouldIntoChain(c + 1, r, colour) || !isCouldIntoChain(c, r + 1, colour) ||
                !isCouldIntoChain(c + 1, r + 1, colour))
                continue;
            auto* chain = new MatchChain();
            chain->setChainType(ChainSquare);
            chain->setChainPiecesType(colour);
            for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                chain->addPieces(dataPool->piecesAt(c + dc, r + dr));
            result.push_back(chain);
        }
    return result;
}

// Merges b into a if they share a piece. On true, b is used up and the caller must delete it; on
// false, neither chain has changed.
bool MatchControl::combineChain(MatchChain* a, MatchChain* b)
{
    const size_t sa = a->getPiecesList().size();
    const size_t sb = b->getPiecesList().size();
    std::vector<Pieces*>& inB = b->getPiecesList();
    bool shared = false;
    for (Pieces* piece : a->getPiecesList())
    {
        const size_t before = inB.size();
        std::erase(inB, piece);
        shared = shared || inB.size() != before;
    }
    if (!shared)
        return false;
    if (b->getChainType() != ChainSquare)
    {
        // A crossed chain's size counts both arms, so it says nothing about run length: two runs
        // of three sharing one piece hold 3 + 3 - 1 = 5 pieces, yet neither is long. Its size is
        // therefore ignored, while a ChainCrossedLong stays long because it already holds a run of
        // five.
        const bool longRun = (a->getChainType() != ChainCrossed && sa > kLineRun) ||
                             (b->getChainType() != ChainCrossed && sb > kLineRun);
        a->setChainType(longRun ? ChainCrossedLong : ChainCrossed);
        for (Pieces* piece : inB)
            a->addPieces(piece);
    }
    else if ((a->getChainType() == ChainHorizontal || a->getChainType() == ChainVertical) && sa <= kRunMin)
    {
        // A square widens only a straight run of three: with two shared pieces the result holds 3
        // + 2 = 5. Longer runs and crossed shapes keep their type, and the square's other pieces
        // stay out of the merged chain.
        a->setChainType(ChainSquare);
        for (Pieces* piece : inB)
            a->addPieces(piece);
    }
    return true;
}

void MatchControl::handleNormalMatches()
{
    const std::vector<int>& colours = snapshotChainColours();
    std::vector<MatchChain*> chains = detectRuns(colours, true);
    std::vector<MatchChain*> vertical = detectRuns(colours, false);
    for (MatchChain* h : chains)
        for (size_t i = 0; i < vertical.size();)
            if (combineChain(h, vertical[i]))
            {
                delete vertical[i];
                vertical.erase(vertical.begin() + static_cast<std::ptrdiff_t>(i));
            }
            else
                ++i;
    chains.insert(chains.end(), vertical.begin(), vertical.end());
    // One pass can leave two chains sharing a piece (two runs joined through a third); merge until none do.
    for (bool merged = true; merged;)
    {
        // A chain may grow after it has already been compared with another, so passes repeat until
        // one merges nothing. A merge shortens the list, so the loop ends.
        merged = false;
        for (size_t i = 0; i < chains.size(); ++i)
            for (size_t j = i + 1; j < chains.size();)
                if (combineChain(chains[i], chains[j]))
                {
                    delete chains[j];
                    chains.erase(chains.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
                else
                    ++j;
    }
    if (chains.empty())
        return;
    // Chains in higher rows go first, then those further left. The order matters because
    // processMatchChains numbers the chains for the bonus as it goes.
    std::stable_sort(chains.begin(), chains.end(),
                     [](MatchChain* a, MatchChain* b)
                     {
                         const CoordinateInt pa = a->getShowScorePos(), pb = b->getShowScorePos();
                         return pa.row != pb.row ? pa.row > pb.row : pa.column < pb.column;
                     });
    processMatchChains(chains);
    MsgPiecesNormalMatch msg(chains);
    // Posted after the chains are processed and before they are deleted; a chain pointer must not
    // be kept beyond this call.
    MsgDispatch::getInstance()->postMsg(MsgKindPiecesNormalMatch, &msg);
    deleteChains(chains);
}

void MatchControl::processMatchChains(std::vector<MatchChain*>& chains)
{
    if (MatchBonus > 0)
        firstNormalMatch = false;
    for (MatchChain* chain : chains)
    {
        std::vector<Pieces*>& pieces = chain->getPiecesList();
        std::vector<CoordinateInt> cells;
        for (Pieces* piece : pieces)
            cells.emplace_back(piece->getColumn(), piece->getRow());
        checkMatchCreateJam(cells);

        const int effect = effectOfChain(chain->getChainType(), pieces.size());
        Pieces* receiver = nullptr;
        if (effect != EffectNone)
        {
            std::vector<Pieces*> candidates;
            for (Pieces* piece : pieces)
            {
                if (!piece->couldBeCombine())
                    continue;
                // A piece of the last swap that can be combined wins at once; otherwise one of the
                // rest is drawn at random. If no piece can be combined, the chain still matches
                // but leaves no special piece.
                if (piece == dataPool->getLastSwapPiecesA() || piece == dataPool->getLastSwapPiecesB())
                {
                    receiver = piece;
                    break;
                }
                candidates.push_back(piece);
            }
            if (!receiver && !candidates.empty())
                receiver = candidates[MatchDataPool::RandomInt(0, static_cast<int>(candidates.size()) - 1)];
            if (receiver)
            {
                // Done before the loop below, which leaves the receiver on the board as the new
                // special piece instead of starting its match.
                receiver->changePiecesEffect(effect);
                increaseCombineStatistic(effect, 1);
                receiver->piecesIntoCombining();
                chain->setCombineEffectPieces(receiver);
            }
        }
        MatchBonus += 1;
        chain->setMatchBouns(MatchBonus);

        std::vector<CreateRoundMatch> round;
        std::vector<ItemBase*> hitItems;
        for (Pieces* piece : pieces)
        {
            MatchInfoDef info(MatchTypeNormal);
            const int column = piece->getColumn(), row = piece->getRow();
            ItemBase* item = fixedPosHappenPiecesMatch(info, column, row);
            // An item of order above 0 takes the hit in the piece's place: the piece is not
            // started, is not counted for the mission and adds no entry to round.
            const bool absorbed = item && item->getOrderType() > 0;
            if (!absorbed)
            {
                round.emplace_back(column, row, piece->getPiecesType());
                if (piece != receiver)
                    piecesIntoMatchStart(piece, info);
                if (piece->getEffectType() != EffectGift)
                {
                    const bool isReceiver = piece == receiver;
                    // A receiver that has become PiecesColorful no longer shows its run's colour,
                    // so the chain's stored colour is counted. Its effect is reported as
                    // EffectNone, since the special piece has only just been made and not used up.
                    const int type = isReceiver && piece->getPiecesType() == PiecesColorful
                                         ? chain->getChainPiecesType()
                                         : piece->getPiecesType();
                    dataPool->completePiecesMatchMission(
                        type, isReceiver ? EffectNone : piece->getEffectType(), column, row);
                }
            }
            if (item)
                hitItems.push_back(item);
            if (piece == receiver && IntoFinalMatching)
                piecesIntoAutoMatch(receiver);
        }
        ScoreControl::getInstance()->normalMatchGetScore(MatchBonus, chain, hitItems);
        handlePiecesRoundMatch(round);
    }
}

// Any run of three of one colour, in either direction; builds no chain.
bool MatchControl::isExistCouldMatchs()
{
    const std::vector<int>& colours = snapshotChainColours();
    auto colourAt = [&](int c, int r) { return snapshotColour(colours, c, r); };
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
            if (runStartsAt(colourAt, c, r, 1, 0) || runStartsAt(colourAt, c, r, 0, 1))
                return true;
    return false;
}

bool MatchControl::checkAllMatchOver()
{
    // The board scan stands last, so it runs only when the list tests have found nothing waiting.
    return waitMatchPieces.empty() && effectDelayList.empty() && waitMatchPos.empty() &&
           giftPiecesPos.empty() && !isExistCouldMatchs();
}

bool MatchControl::isTreatPiecesNoneWithMatch(Pieces* piece)
{
    const int effect = piece->getEffectType();
    return effect == EffectNone || effect == EffectChameleon || effect == EffectGift;
}

bool MatchControl::hasChainAtColumnRow(int column, int row)
{
    auto colourAt = [this](int c, int r)
    {
        if (!MatchDataPool::isOnBoard(c, r))
            return 0;
        Pieces* piece = dataPool->piecesAt(c, r);
        return piecesCouldMatchByNormal(piece) ? piece->getPiecesType() : 0;
    };
    return runThrough(colourAt, column, row, 1, 0) || runThrough(colourAt, column, row, 0, 1);
}

bool MatchControl::isCouldIntoChain(int column, int row, int piecesType)
{
    if (!MatchDataPool::isOnBoard(column, row))
        return false;
    Pieces* piece = dataPool->piecesAt(column, row);
    return piecesCouldMatchByNormal(piece) && piece->getPiecesType() == piecesType;
}

// The corner says which corner of the square the given cell is. Rows grow upward, so for
// CornerTopLeft the other cells lie to the right and below: from (3, 5) they are (4, 5), (4, 4)
// and (3, 4).
bool MatchControl::hasSquareAtColumnRow(int column, int row, int corner)
{
    Pieces* piece = dataPool->piecesAt(column, row);
    if (!piecesCouldMatchByNormal(piece))
        return false;
    const int t = piece->getPiecesType();
    const int c = column, r = row;
    auto all = [&](std::initializer_list<CoordinateInt> cells)
    {
        for (const CoordinateInt& cell : cells)
            if (!isCouldIntoChain(cell.column, cell.row, t))
                return false;
        return true;
    };
    switch (corner)
    {
    case CornerTopLeft:
        return c < S_EndColumn && r > S_StartRow && all({{c + 1, r}, {c + 1, r - 1}, {c, r - 1}});
    case CornerTopRight:
        return c > S_StartColumn && r > S_StartRow && all({{c, r - 1}, {c - 1, r - 1}, {c - 1, r}});
    case CornerBottomRight:
        return c > S_StartColumn && r < S_EndRow && all({{c - 1, r}, {c - 1, r + 1}, {c, r + 1}});
    case CornerBottomLeft:
        return c < S_EndColumn && r < S_EndRow && all({{c, r + 1}, {c + 1, r + 1}, {c + 1, r}});
    default:
        return false;
    }
}
