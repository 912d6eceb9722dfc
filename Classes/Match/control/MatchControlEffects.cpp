// Special-piece effects as timed records that strike the board cell by cell.
#include "Match/control/MatchControl.h"
#include "Match/message/MatchMessages.h"
#include "Match/message/MsgDispatch.h"

#include <cstdlib>

namespace
{
constexpr float kFishDelay = 1.0f;
constexpr float kRingStep = 0.032f;
constexpr float kColourPieceSeconds = 0.2f;

bool isLiquorice(BlockBase* block)
{
    return block && block->getBlockType() == BlockTypePieces &&
           static_cast<Pieces*>(block)->getPiecesType() == PiecesObstacle;
}

// Counts a record down; true once its time has come.
bool countDown(MatchEffectDelay* record, float dt)
{
    // A time at or below 0 counts as reached: a start of 0.016 with frames of 0.01 leaves 0.006
    // and then about -0.004, so the second frame strikes. The overshoot is not carried over: a
    // handler that goes on sets the time anew.
    record->setDelayTime(record->getDelayTime() - dt);
    return record->getDelayTime() <= 0;
}

struct Offset
{
    int dc, dr;
};
// Each table is a triangle pointing the named way: four cells beside the stone, three in the next
// line and one at the tip, which makes the eight that handleMagicStoneBombDelayMatch counts on. A
// stone at (4, 4) facing up reaches (4, 6) at its tip.
constexpr Offset kStoneUp[] = {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}};
constexpr Offset kStoneRight[] = {{0, 2}, {0, 1}, {0, -1}, {0, -2}, {1, 1}, {1, 0}, {1, -1}, {2, 0}};
constexpr Offset kStoneDown[] = {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {-1, -1}, {0, -1}, {1, -1}, {0, -2}};
constexpr Offset kStoneLeft[] = {{0, 2}, {0, 1}, {0, -1}, {0, -2}, {-1, 1}, {-1, 0}, {-1, -1}, {-2, 0}};
} // namespace

void MatchControl::strikeIfOnBoard(MatchInfoDef& info, int column, int row, bool anyDrop)
{
    if (MatchDataPool::isOnBoard(column, row))
        fixedPosHappenEffectMatch(info, column, row, anyDrop);
}

void MatchControl::handleEffectPiecesMatchRecord()
{
    // Firing may start other pieces matching; they wait for the next frame's call.
    const std::vector<Pieces*> firing = std::move(effectPiecesMatchRecord);
    effectPiecesMatchRecord.clear();
    for (Pieces* piece : firing)
    {
        const int c = piece->getColumn(), r = piece->getRow();
        switch (piece->getEffectType())
        {
        case EffectFish:
            effectFishPiecesMatch(piece->getPiecesType(), c, r);
            break;
        case EffectColumnLine:
            effectVerticalPiecesMatch(c, r, piece);
            break;
        case EffectRowLine:
            effectHorizontalPiecesMatch(c, r, piece);
            break;
        case EffectBomb:
            effectBombPiecesMatch(c, r);
            break;
        case EffectColor:
            effectColorPiecesMatch(piece, 0);
            break;
        default:
            break;
        }
    }
}

void MatchControl::updateEffectDelayMatch(float dt)
{
    // Records appended during the pass are handled in the same pass.
    for (size_t i = 0; i < effectDelayList.size();)
    {
        // The list is walked by index because a handler may append, which can move the vector's
        // storage; the record itself stays put on the heap. Entry i is still the same record after
        // the call, as appending adds at the end.
        MatchEffectDelay* record = effectDelayList[i].get();
        switch (record->getDelayMatchType())
        {
        case DelayFish:
            handleFishDelayMatch(static_cast<FishMatchDelay*>(record), dt);
            break;
        case DelayVertical:
            handleVerticalDelayMatch(static_cast<VerticalMatchDelay*>(record), dt);
            break;
        case DelayHorizontal:
            handleHorizontalDelayMatch(static_cast<HorizontalMatchDelay*>(record), dt);
            break;
        case DelayBomb:
            handleBombDelayMatch(static_cast<BombMatchDelay*>(record), dt);
            break;
        case DelayBombWithBomb:
            handleBombWithBombDelayMatch(static_cast<BombWithBombMatchDelay*>(record), dt);
            break;
        case DelayColor:
            handleColorDelayMatch(static_cast<ColorMatchDelay*>(record), dt);
            break;
        case DelayColorWithColor:
            handleColorWithColorDelayMatch(static_cast<ColorWithColorMatchDelay*>(record), dt);
            break;
        case DelayJellyCake:
            handleJellyCakeBombDelayMatch(static_cast<JellyCakeBombMatchDelay*>(record), dt);
            break;
        case DelayMagicStone:
            handleMagicStoneBombDelayMatch(static_cast<MagicStoneMatchDelay*>(record), dt);
            break;
        default:
            break;
        }
        // After an erase, i already stands at the next record, so it is not advanced. A record
        // type without a handler above is not completed here and would keep checkAllMatchOver
        // false, so a new type needs its own case.
        if (effectDelayList[i]->getMatchComplete())
            effectDelayList.erase(effectDelayList.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

FishMatchDelay* MatchControl::effectFishPiecesMatch(int piecesType, int column, int row)
{
    (void)column, (void)row;
    // The fish's own cell plays no part. A cell with a tile is drawn by trying again until one is
    // found, and it is fixed now although the strike comes kFishDelay later. The record's original
    // position thus holds the target, which is what handleFishDelayMatch strikes.
    int c = 0, r = 0;
    // A loaded level always has a tile: a board without one could not be dealt.
    do
    {
        c = S_StartColumn + static_cast<int>(lrand48() % (S_EndColumn - S_StartColumn + 1));
        r = S_StartRow + static_cast<int>(lrand48() % (S_EndRow - S_StartRow + 1));
    } while (!dataPool->tileAt(c, r));
    return appendRecord(new FishMatchDelay(c, r, piecesType, kFishDelay));
}

VerticalMatchDelay* MatchControl::effectVerticalPiecesMatch(int column, int row, BlockBase* block)
{
    auto* record = appendRecord(new VerticalMatchDelay(column, row, kStrikeDelay));
    handleHorVerMatchStart(column, row, block, record);
    return record;
}

HorizontalMatchDelay* MatchControl::effectHorizontalPiecesMatch(int column, int row, BlockBase* block)
{
    auto* record = appendRecord(new HorizontalMatchDelay(column, row, kStrikeDelay));
    handleHorVerMatchStart(column, row, block, record);
    return record;
}

// Marks the record to carry jam when a normal or colour piece on a jam cell set it off. Other
// triggers, among them a null block, leave the marks as they are.
void MatchControl::handleHorVerMatchStart(int column, int row, BlockBase* block, MatchEffectDelay* record)
{
    if (!MatchDataPool::isOnBoard(column, row) || !cellHasJam(column, row) || !block ||
        block->getBlockType() != BlockTypePieces || !static_cast<Pieces*>(block)->isNormalOrColorPieces())
        return;
    record->MatchInfo.carryJam = true;
    // A line record holds one info for each direction, so the mark has to be set on both, or half
    // of the line would strike without it.
    if (record->getDelayMatchType() == DelayHorizontal)
        static_cast<HorizontalMatchDelay*>(record)->RightMatchInfo.carryJam = true;
    else if (record->getDelayMatchType() == DelayVertical)
        static_cast<VerticalMatchDelay*>(record)->BottomMatchInfo.carryJam = true;
}

BombMatchDelay* MatchControl::effectBombPiecesMatch(int column, int row)
{
    auto* record = appendRecord(new BombMatchDelay(column, row, kStrikeDelay));
    if (MatchDataPool::isOnBoard(column, row) && cellHasJam(column, row))
        record->MatchInfo.carryJam = true;
    return record;
}

ColorMatchDelay* MatchControl::effectColorPiecesMatch(Pieces* colourPiece, int colour)
{
    if (colour == 0)
    {
        // If there is no colour to draw from, colour stays 0 and no target is gathered, but the
        // record is still made and completes later without striking.
        const std::vector<int> candidates = getCouldSelectByColorEffectType();
        if (!candidates.empty())
            colour = candidates[static_cast<size_t>(
                MatchDataPool::RandomInt(0, static_cast<int>(candidates.size()) - 1))];
    }
    std::vector<RecordColorMatch> targets;
    if (colour != 0)
        for (int c = S_StartColumn; c <= S_EndColumn; ++c)
            for (int r = S_StartRow; r <= S_EndRow; ++r)
            {
                Pieces* piece = dataPool->piecesAt(c, r);
                const MatchItem* stack = dataPool->itemsAt(c, r);
                // Passes over pieces that are already matching, combining or covered.
                // ColorTargeted keeps two colour effects from claiming the same cell.
                if (!piece || piece->getPiecesType() != colour || piece->getMatchState() != MatchStateNone ||
                    piece->getBeInCombining() || stack->isHaveOverCoverPieces() ||
                    dataPool->getExistStateAtColumnRow(c, r, ColorTargeted))
                    continue;
                targets.emplace_back(c, r, piece->getObjUUID(), stack->isHaveHigherOrderItem(OrderInPlace));
                // With normal matching switched off, piecesCouldMatchByNormal refuses the target,
                // so no chain takes it while it waits. handleColorDelayMatch reverses the three
                // steps for a piece it strikes; a change here needs its counterpart there.
                piece->increaseDropLock(1);
                piece->setNormalMatchEnable(false);
                dataPool->increaseStateAtColumnRow(c, r, ColorTargeted, 1);
            }
    const int c = colourPiece->getColumn(), r = colourPiece->getRow();
    auto* record = appendRecord(new ColorMatchDelay(c, r, colour, colourPiece->getObjUUID(), targets, 0));
    if (MatchDataPool::isOnBoard(c, r) && cellHasJam(c, r))
        record->MatchInfo.carryJam = true;
    MsgColorEffectMatchReady msg(colourPiece->getObjUUID(), targets);
    MsgDispatch::getInstance()->postMsg(MsgKindColorEffectMatchReady, &msg);
    colourPiece->setMatchProcessTime(kColourPieceSeconds);
    return record;
}

void MatchControl::handleFishDelayMatch(FishMatchDelay* record, float dt)
{
    if (!countDown(record, dt))
        return;
    MatchInfoDef& info = record->MatchInfo;
    fixedPosHappenEffectMatch(info, record->getOriginalColumn(), record->getOriginalRow(), false);
    record->setMatchComplete(true);
}

// Strikes from beside the origin to the board's edge; a liquorice piece ends the direction.
void MatchControl::strikeLineCells(MatchInfoDef& info, int column, int row, int dc, int dr, bool anyDrop)
{
    for (int c = column + dc, r = row + dr; MatchDataPool::isOnBoard(c, r); c += dc, r += dr)
        if (isLiquorice(fixedPosHappenEffectMatch(info, c, r, anyDrop)))
            return;
}

void MatchControl::handleVerticalDelayMatch(VerticalMatchDelay* record, float dt)
{
    if (!countDown(record, dt))
        return;
    const int c = record->getOriginalColumn(), r = record->getOriginalRow();
    // The whole column is struck in one frame, down first and then up, each way with its own info;
    // a liquorice piece below does not stop the upward half.
    strikeLineCells(record->BottomMatchInfo, c, r, 0, -1, true);
    strikeLineCells(record->MatchInfo, c, r, 0, 1, true);
    record->setMatchComplete(true);
}

void MatchControl::handleHorizontalDelayMatch(HorizontalMatchDelay* record, float dt)
{
    if (countDown(record, dt))
    {
        const int column = record->getOriginalColumn(), row = record->getOriginalRow();
        // Works outward one cell per side and step. With columns 0 to 8, origin 2 and no
        // liquorice, steps 1 and 2 hit columns 1 and 0, and step 3 falls off the board and closes
        // the left; the right hits 3 to 8 and closes at step 7.
        const int step = record->getMatchTimes() + 1;
        if (!record->getLeftComplete())
        {
            const int x = column - step;
            if (x < S_StartColumn)
                record->setLeftComplete(true);
            else if (isLiquorice(fixedPosHappenEffectMatch(record->MatchInfo, x, row, false)))
                record->setLeftComplete(true);
        }
        if (!record->getRightComplete())
        {
            const int x = column + step;
            if (x > S_EndColumn)
                record->setRightComplete(true);
            else if (isLiquorice(fixedPosHappenEffectMatch(record->RightMatchInfo, x, row, false)))
                record->setRightComplete(true);
        }
        record->setMatchTimes(step);
        record->setDelayTime(record->getDelayTimeSet());
    }
    if (record->getLeftComplete() && record->getRightComplete())
        record->setMatchComplete(true);
}

void MatchControl::handleBombDelayMatch(BombMatchDelay* record, float dt)
{
    if (!countDown(record, dt))
        return;
    const int column = record->getOriginalColumn(), row = record->getOriginalRow();
    // Covers the eight cells around the origin; a bomb in a corner of the board reaches only three
    // of them, as strikeIfOnBoard drops the rest.
    for (int i = column - 1; i <= column + 1; ++i)
        for (int j = row - 1; j <= row + 1; ++j)
            if (i != column || j != row)
                strikeIfOnBoard(record->MatchInfo, i, j, true);
    record->setMatchComplete(true);
}

void MatchControl::handleBombWithBombDelayMatch(BombWithBombMatchDelay* record, float dt)
{
    if (!countDown(record, dt))
        return;
    const int column = record->getOriginalColumn(), row = record->getOriginalRow();
    // A block of five by five centred on the origin, without the origin and the other bomb's cell:
    // with the two side by side, that is 25 - 2 = 23 cells at most.
    for (int i = column - 2; i <= column + 2; ++i)
        for (int j = row - 2; j <= row + 2; ++j)
            if ((i != column || j != row) && (i != record->getOtherColumn() || j != record->getOtherRow()))
                strikeIfOnBoard(record->MatchInfo, i, j, true);
    record->setMatchComplete(true);
}

void MatchControl::handleColorDelayMatch(ColorMatchDelay* record, float dt)
{
    if (!countDown(record, dt))
        return;
    if (!record->colorTargets.empty())
    {
        MsgColorEffectMatchStart msg(record->getColorPiecesID(), record->colorTargets);
        MsgDispatch::getInstance()->postMsg(MsgKindColorEffectMatchStart, &msg);
    }
    for (const RecordColorMatch& target : record->colorTargets)
    {
        Pieces* piece = dataPool->piecesAt(target.column, target.row);
        // Strikes only if the gathered piece is still on its cell and not yet matching. Its lock
        // is released and its normal matching switched back on before the strike, not after.
        if (piece && piece->getObjUUID() == target.piecesID && piece->getMatchState() == MatchStateNone)
        {
            piece->decreaseDropLock(1);
            piece->setNormalMatchEnable(true);
            fixedPosHappenEffectMatch(record->MatchInfo, target.column, target.row, true);
        }
        // Runs for each target, struck or not, because the count was raised once per gathered
        // cell; a missed decrease would leave the cell marked, and effectColorPiecesMatch passes
        // over marked cells.
        dataPool->decreaseStateAtColumnRow(target.column, target.row, ColorTargeted, 1);
    }
    record->setMatchComplete(true);
}

void MatchControl::handleColorWithColorDelayMatch(ColorWithColorMatchDelay* record, float dt)
{
    if (!countDown(record, dt))
        return;
    // n is the distance of the ring from the pair and grows by one per step. The ring is split
    // into two halves of 4n + 1 cells: at n = 1 that is 5 and 5, the ten cells around two
    // neighbouring pieces.
    const int n = record->getMatchTimes() + 1;
    std::vector<CoordinateInt> first, second;
    if (record->horizontalPair)
    {
        const int x0 = std::min(record->pieceAColumn, record->pieceBColumn), y0 = record->pieceARow,
                  x1 = x0 + 1;
        // This is the far side of the left half, corners included. The next loop adds the top and
        // bottom edges and stops before j reaches n, since those corners are already in the list.
        for (int i = -n; i <= n; ++i)
            first.emplace_back(x0 - n, y0 + i);
        for (int j = 0; j < n; ++j)
            first.emplace_back(x0 - j, y0 + n), first.emplace_back(x0 - j, y0 - n);
        for (int i = -n; i <= n; ++i)
            second.emplace_back(x1 + n, y0 + i);
        for (int j = 0; j < n; ++j)
            second.emplace_back(x1 + j, y0 + n), second.emplace_back(x1 + j, y0 - n);
    }
    else
    {
        // For a pair standing one above the other, the first half grows up from the upper piece
        // and the second down from the lower.
        const int x0 = record->pieceAColumn, y0 = std::max(record->pieceARow, record->pieceBRow), y1 = y0 - 1;
        for (int m = -n; m <= n; ++m)
            first.emplace_back(x0 + m, y0 + n);
        for (int k = 0; k < n; ++k)
            first.emplace_back(x0 - n, y0 + k), first.emplace_back(x0 + n, y0 + k);
        for (int m = -n; m <= n; ++m)
            second.emplace_back(x0 + m, y1 - n);
        for (int k = 0; k < n; ++k)
            second.emplace_back(x0 - n, y1 - k), second.emplace_back(x0 + n, y1 - k);
    }
    auto strikeHalf = [&](const std::vector<CoordinateInt>& cells, bool& complete)
    {
        if (complete)
            return;
        bool any = false;
        for (const CoordinateInt& cell : cells)
            if (MatchDataPool::isOnBoard(cell.column, cell.row))
            {
                any = true;
                fixedPosHappenEffectMatch(record->MatchInfo, cell.column, cell.row, false);
            }
        // A half is finished once its whole ring lies off the board. Later rings would lie further
        // out still, so it is skipped from then on while the other half goes on.
        complete = !any;
    };
    strikeHalf(first, record->firstHalfComplete);
    strikeHalf(second, record->secondHalfComplete);
    if (record->firstHalfComplete && record->secondHalfComplete)
        record->setMatchComplete(true);
    else
    {
        record->setMatchTimes(n);
        record->setDelayTime(kRingStep);
    }
}

void MatchControl::handleJellyCakeBombDelayMatch(JellyCakeBombMatchDelay* record, float dt)
{
    if (!countDown(record, dt))
        return;
    const int n = record->getMatchTimes() + 1;
    for (auto& [corner, complete] : record->cornerComplete)
    {
        if (complete)
            continue;
        const CoordinateInt step = record->cornerSteps[corner];
        const CoordinateInt origin = record->cornerCells[corner];
        const int dx = step.column * n, dy = step.row * n;
        std::vector<CoordinateInt> offsets;
        // Each corner grows an L of its own. With a step of (1, -1) and n = 2, dx is 2 and dy is
        // -2: the loops give (0, -2), (1, -2), (2, 0) and (2, -1), and the line after them adds
        // the shared corner (2, -2). Testing with != lets the loops run in negative steps too.
        for (int x = 0; x != dx; x += step.column)
            offsets.emplace_back(x, dy);
        for (int y = 0; y != dy; y += step.row)
            offsets.emplace_back(dx, y);
        offsets.emplace_back(dx, dy);
        bool any = false;
        for (const CoordinateInt& offset : offsets)
        {
            const int c = origin.column + offset.column, r = origin.row + offset.row;
            if (!MatchDataPool::isOnBoard(c, r))
                continue;
            // Set before the cake test, so a ring that meets only cake cells does not end the
            // corner early.
            any = true;
            if (!dataPool->itemsAt(c, r)->isHaveFixedItem(ItemTypeJellyCake))
                fixedPosHappenEffectMatch(record->MatchInfo, c, r, false);
        }
        if (!any)
            complete = true;
    }
    bool all = true;
    for (const auto& entry : record->cornerComplete)
        all = all && entry.second;
    if (all)
    {
        record->setMatchComplete(true);
        // Reached once, when the last corner has left the board; the record then drops its pointer
        // to the cake.
        jellyCakeBombOver(record->getJellyCake());
        record->setJellyCake(nullptr);
    }
    else
    {
        record->setMatchTimes(n);
        record->setDelayTime(kRingStep);
    }
}

void MatchControl::handleMagicStoneBombDelayMatch(MagicStoneMatchDelay* record, float dt)
{
    record->setDurationTime(record->getDurationTime() - dt);
    if (record->getBombComplete())
    {
        if (record->getDurationTime() <= 0)
        {
            // The record outlives its blast until the duration is over; the stone must still exist
            // then, as it is written to here.
            record->getMagicStone()->setNeedShowMagic(false);
            record->setMatchComplete(true);
        }
        return;
    }
    if (!countDown(record, dt))
        return;
    ItemMagicStone* stone = record->getMagicStone();
    const Offset* offsets = nullptr;
    switch (stone->getDirection())
    {
    case DirectionUp:
        offsets = kStoneUp;
        break;
    case DirectionRight:
        offsets = kStoneRight;
        break;
    case DirectionDown:
        offsets = kStoneDown;
        break;
    case DirectionLeft:
        offsets = kStoneLeft;
        break;
    default:
        break;
    }
    if (offsets)
    {
        // Set only for the length of this loop, so that strikes from other records do not find
        // this stone's sequence.
        activeStoneSequence = record->sequence;
        for (int k = 0; k < 8; ++k)
            strikeIfOnBoard(record->MatchInfo, stone->getColumn() + offsets[k].dc,
                            stone->getRow() + offsets[k].dr, true);
        activeStoneSequence.reset();
    }
    // Set even when the direction has no table, so the record still ends once its duration is
    // over.
    record->setBombComplete(true);
}
