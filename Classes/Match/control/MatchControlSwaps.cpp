// Possible swaps, swap validation, the shuffle and the start board.
#include "Match/control/MatchControl.h"

#include <cstdlib>

// One colour piece is enough; otherwise both pieces must pass couldSwapMatchDirectly. pairCounts
// and trySwapToMatch share this test, so listing a swap and firing its effect follow the same
// rule.
bool MatchControl::isSpecialSwap(Pieces* a, Pieces* b) const
{
    return a->getEffectType() == EffectColor || b->getEffectType() == EffectColor ||
           (a->couldSwapMatchDirectly() && b->couldSwapMatchDirectly());
}

// Exchanges the two pointers in place and tests only the two cells concerned.
bool MatchControl::pairCounts(Pieces* a, Pieces* b, int ca, int ra, int cb, int rb)
{
    // A special pair counts without a run only if both pieces pass isNormalOrColorPieces;
    // otherwise it needs a chain like an ordinary pair.
    bool counts = false;
    if (isSpecialSwap(a, b))
        counts = a->isNormalOrColorPieces() && b->isNormalOrColorPieces();
    dataPool->setPiecesAt(ca, ra, b);
    dataPool->setPiecesAt(cb, rb, a);
    if (!counts)
        counts = hasChainAtColumnRow(cb, rb) || hasChainAtColumnRow(ca, ra);
    // Undone on every path, since detectPossibleSwaps goes on scanning this same board. The
    // pieces' own column and row were never touched.
    dataPool->setPiecesAt(ca, ra, a);
    dataPool->setPiecesAt(cb, rb, b);
    return counts;
}

// Looks only at the next column and the next row, so each neighbouring pair is tried once: (2, 3)
// with (3, 3) is tested from (2, 3) alone. Clearing the list destroys its swaps, so a pointer got
// earlier from randomSwapOnce, randomSwapOnceAI or fixedMatchSwap must not be used after this.
void MatchControl::detectPossibleSwaps()
{
    possibleSwapList.clear();
    for (int r = S_StartRow; r <= S_EndRow; ++r)
        for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        {
            Pieces* a = dataPool->piecesAt(c, r);
            if (!dataPool->isPiecesCouldSwap(a))
                continue;
            if (c < S_EndColumn)
            {
                Pieces* b = dataPool->piecesAt(c + 1, r);
                if (dataPool->isPiecesCouldSwap(b) && pairCounts(a, b, c, r, c + 1, r))
                    possibleSwapList.push_back(std::make_unique<MatchSwap>(a, b));
            }
            if (r < S_EndRow)
            {
                Pieces* b = dataPool->piecesAt(c, r + 1);
                if (b && dataPool->isPiecesCouldSwap(b) && pairCounts(a, b, c, r, c, r + 1))
                    possibleSwapList.push_back(std::make_unique<MatchSwap>(a, b));
            }
        }
}

// Compares the pieces, not the swap objects, and in either order, so the caller may pass a swap it
// built itself.
bool MatchControl::isAvaildSwap(MatchSwap* swap) const
{
    for (const auto& listed : possibleSwapList)
        if ((listed->piecesA == swap->piecesA && listed->piecesB == swap->piecesB) ||
            (listed->piecesA == swap->piecesB && listed->piecesB == swap->piecesA))
            return true;
    return false;
}

// Relies on possibleSwapList being up to date for the present board. A refused swap leaves the
// board alone. An accepted special swap is also stored as a separate object for
// handleEffectSwapMatches; true is returned for ordinary swaps as well.
bool MatchControl::trySwapToMatch(MatchSwap* swap)
{
    if (!isAvaildSwap(swap))
        return false;
    dataPool->performSwap(swap);
    if (isSpecialSwap(swap->piecesA, swap->piecesB))
        pendingEffectSwap = std::make_unique<MatchSwap>(swap);
    return true;
}

// The result still belongs to possibleSwapList; the caller must not delete it.
MatchSwap* MatchControl::randomSwapOnce()
{
    if (possibleSwapList.empty())
        return nullptr;
    return possibleSwapList[static_cast<size_t>(std::rand()) % possibleSwapList.size()].get();
}

// Draws from RandomInt_Ai rather than std::rand. The upper bound is the last index, so the empty
// list has to be turned away first or the bound would be -1.
MatchSwap* MatchControl::randomSwapOnceAI()
{
    if (possibleSwapList.empty())
        return nullptr;
    return possibleSwapList[MatchDataPool::RandomInt_Ai(0, static_cast<int>(possibleSwapList.size()) - 1)]
        .get();
}

// Finds a listed swap by the cells its pieces now stand on, in either order; null means that the
// pair is not a possible swap.
MatchSwap* MatchControl::fixedMatchSwap(int column1, int row1, int column2, int row2)
{
    auto at = [](Pieces* p, int c, int r) { return p->getColumn() == c && p->getRow() == r; };
    for (const auto& swap : possibleSwapList)
        if ((at(swap->piecesA, column1, row1) && at(swap->piecesB, column2, row2)) ||
            (at(swap->piecesA, column2, row2) && at(swap->piecesB, column1, row1)))
            return swap.get();
    return nullptr;
}

// Deals the plain movable pieces out again over the cells they came from, until the board has no
// ready run and at least one possible swap. On success possibleSwapList already describes the new
// board, and moved holds the pieces that took part, even one that landed on its old cell.
bool MatchControl::shuffle(std::vector<Pieces*>& moved)
{
    moved.clear();
    std::vector<Pieces*> work;
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
        {
            Pieces* piece = dataPool->piecesAt(c, r);
            // Pieces that fail these tests stay where they are, and the shuffle works around them.
            if (!dataPool->isPiecesCouldSwap(piece) || !piece->isNormalTypePieces() ||
                !isTreatPiecesNoneWithMatch(piece))
                continue;
            work.push_back(piece);
            moved.push_back(piece);
            dataPool->setPiecesAt(c, r, nullptr);
        }
    const size_t n = work.size();
    // Until the shuffle succeeds, every piece's own column and row still name the cell it was taken from.
    for (int attempt = 1; attempt <= kMaxShuffleAttempts; ++attempt)
    {
        for (size_t k = 0; k < n; ++k)
            std::swap(work[k],
                      work[static_cast<size_t>(MatchDataPool::RandomInt(0, static_cast<int>(n) - 1))]);
        // work supplies the cells and moved the pieces. With moved as P, Q, R and work shuffled to
        // Q, R, P, P goes to Q's cell, Q to R's and R to P's. Every emptied cell gets one piece,
        // so the next attempt can simply overwrite this one.
        for (size_t l = 0; l < n; ++l)
            dataPool->setPiecesAt(work[l]->getColumn(), work[l]->getRow(), moved[l]);
        if (isExistCouldMatchs())
            continue;
        detectPossibleSwaps();
        if (possibleSwapList.empty())
            continue;
        // Both vectors hold the same pieces, so the target cells are copied out before placing a
        // piece can change the column and row that a later step would read.
        std::vector<CoordinateInt> cells;
        for (Pieces* piece : work)
            cells.emplace_back(piece->getColumn(), piece->getRow());
        for (size_t l = 0; l < n; ++l)
            dataPool->addPiecesAtColumnRow(moved[l], cells[l].column, cells[l].row);
        return true;
    }
    // Give every cell back the piece it held, and list that board's swaps again: the attempts overwrote
    // them, and the shuffle tool goes on waiting for input.
    for (Pieces* piece : moved)
        dataPool->setPiecesAt(piece->getColumn(), piece->getRow(), piece);
    detectPossibleSwaps();
    return false;
}

// Deals until the board has no ready run but a possible swap, at most kMaxStartDeals times. On
// false, error holds the reason.
bool MatchControl::initPieces(std::string& error)
{
    std::vector<Pieces*> dealt;
    bool ready = false;
    for (int deal = 0; deal < kMaxStartDeals && !ready; ++deal)
    {
        for (Pieces* piece : dealt)
        {
            // The cell is cleared before the piece is deleted, or the board would keep a dangling
            // pointer. Only the random fill is in dealt; collectibles from an earlier deal are not
            // removed here.
            dataPool->setPiecesAt(piece->getColumn(), piece->getRow(), nullptr);
            delete piece;
        }
        dealt.clear();
        if (!randomInitialChessBoard(dealt, error))
            return false;
        // Applied again after each deal, as the fill pieces are new, and before the swaps are
        // listed, as effects decide which swaps are special.
        for (const RecordPiecesEffect& pending : dataPool->pendingEffectList)
            if (Pieces* piece = dataPool->piecesAt(pending.column, pending.row))
                piece->changePiecesEffect(pending.effectType);
        if (!isExistCouldMatchs())
        {
            detectPossibleSwaps();
            ready = !possibleSwapList.empty();
        }
    }
    if (!ready)
    {
        error = "start board: no deal without a ready run and with a possible swap";
        return false;
    }
    dataPool->startEmptyList.clear();
    if (!dataPool->randomEffectList.empty())
    {
        std::vector<Pieces*> changed;
        // Works on the accepted board and ends by listing the swaps again, so the new effects are
        // counted.
        const bool placed = randomAddPiecesEffect(dataPool->randomEffectList, changed);
        dataPool->randomEffectList.clear();
        if (!placed)
        {
            error = "randomElement: too few plain pieces for the special pieces asked for";
            return false;
        }
    }
    return true;
}

// Places collectibles up to the required minimum first, then fills the remaining open cells with
// colours that avoid a ready run where possible.
bool MatchControl::randomInitialChessBoard(std::vector<Pieces*>& dealt, std::string& error)
{
    MatchDataPool& pool = *dataPool;
    if (pool.getIsCollectMission() && pool.getCollectMissionCurrentNum() < pool.getCollectMinNum())
    {
        std::vector<CoordinateInt> candidates;
        for (int r = 0; r < TotalNumRows; ++r)
            for (int c = 0; c < TotalNumColumns; ++c)
            {
                const MatchItem* stack = pool.itemsAt(c, r);
                auto* spawner = static_cast<ItemPiecesCreate*>(stack->getFixedTypeItem(ItemTypePiecesCreate));
                if (spawner && !stack->isHaveFixedOrderTypeItem(OrderInPlace) &&
                    spawner->checkDropAvailable(DropAvailableCollect))
                    candidates.emplace_back(c, r);
            }
        int count = pool.getCollectMissionCurrentNum();
        int draws = 0;
        while (count < pool.getCollectMinNum())
        {
            // An occupied cell stays among the candidates and uses up a draw. With two free
            // candidates and three collectibles to place, the third can never land, and this limit
            // ends the loop with an error.
            if (candidates.empty() || ++draws > kMaxRandomDraws)
            {
                error = "collectMin: no free spawner cell that may hold a collectible";
                return false;
            }
            const CoordinateInt cell = candidates[static_cast<size_t>(
                MatchDataPool::RandomInt(0, static_cast<int>(candidates.size()) - 1))];
            if (pool.piecesAt(cell.column, cell.row))
                continue;
            // A result of 0 ends the placing early without an error, even below the minimum.
            const int mission = pool.randomGetMissionCollectType();
            if (mission == 0)
                break;
            pool.createPiecesAtColumnRow(
                cell.column, cell.row, MatchDataPool::getPiecesTypeOfCollectMissionType(mission), EffectNone);
            pool.collectOnBoardMap[mission] += 1;
            ++count;
        }
    }
    for (int k = 0; k < TotalNumRows; ++k)
        for (int l = 0; l < TotalNumColumns; ++l)
        {
            if (!pool.tileAt(l, k) || pool.piecesAt(l, k) || pool.isEmptyPiecesAtColumnRow(l, k) ||
                pool.itemsAt(l, k)->isHaveFixedOrderTypeItem(OrderInPlace))
                continue;
            // The piece is put on the board before it has a colour, because hasChainAtColumnRow
            // tests the cell as it stands.
            Pieces* piece = pool.createPiecesAtColumnRow(l, k, PiecesNone, EffectNone);
            int colours[kColourCount];
            int n = 0;
            for (int m = 0; m < kColourCount; ++m)
                if (pool.colorEnable[m] == 1)
                    colours[n++] = m + 1;
            // Tries the enabled colours in random order without repeats. If every one makes a
            // chain, the piece keeps the last one tried, and initPieces turns the deal down if a
            // ready run is left.
            while (n > 0)
            {
                const int i = MatchDataPool::RandomInt(0, n - 1);
                piece->setPiecesType(colours[i]);
                if (!hasChainAtColumnRow(l, k))
                    break;
                // Closes the gap left by the failed colour: with 1, 3, 5 and i = 1, the list
                // becomes 1, 5 and n drops to 2.
                std::copy(colours + i + 1, colours + n, colours + i);
                --n;
            }
            dealt.push_back(piece);
        }
    return true;
}

// Each effect has its own limit of kMaxRandomDraws. Running out makes the result false, but
// effects already given stay and the next entries are still tried. changed is added to, not
// cleared.
bool MatchControl::randomAddPiecesEffect(std::vector<std::pair<int, int>>& effects,
                                         std::vector<Pieces*>& changed)
{
    bool complete = true;
    for (const auto& [effect, count] : effects)
    {
        int given = 0;
        for (int draws = 0; given < count; ++draws)
        {
            if (draws >= kMaxRandomDraws)
            {
                complete = false;
                break;
            }
            const int c = MatchDataPool::RandomInt(S_StartColumn, S_EndColumn);
            const int r = MatchDataPool::RandomInt(S_StartRow, S_EndRow);
            Pieces* piece = dataPool->piecesAt(c, r);
            const MatchItem* stack = dataPool->itemsAt(c, r);
            // Requiring a piece without an effect also keeps one piece from being picked twice. A
            // colour effect is further refused where the items forbid swapping.
            if (!piece || !piece->isNormalTypePieces() || !piece->isEffectNone() ||
                stack->isHaveForbidPiecesNormalMatch() ||
                (effect == EffectColor && stack->isHaveForbidPiecesSwap()))
                continue;
            piece->changePiecesEffect(effect);
            changed.push_back(piece);
            ++given;
        }
    }
    detectPossibleSwaps();
    return complete;
}
