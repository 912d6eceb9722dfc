// Two special pieces swapped together, or a colour piece swapped with any piece, fire a combined effect.
#include "Match/control/MatchControl.h"
#include "Match/message/MatchMessages.h"
#include "Match/message/MsgDispatch.h"
#include "Match/model/ScoreControl.h"

namespace
{
// Two swapped colour pieces strike their first ring this long after the swap.
constexpr float kColorPairFirstRingDelay = 0.5f;
// Goes into AutoMatchTimeGap once a colour piece swapped with a line or a bomb has queued its
// pieces.
constexpr float kColorSpreadGap = 1.0f;

bool isLine(const Pieces* p)
{
    return p->getEffectType() == EffectRowLine || p->getEffectType() == EffectColumnLine;
}
bool isLineOrBomb(const Pieces* p)
{
    return isLine(p) || p->getEffectType() == EffectBomb;
}
CoordinateInt cellOf(const Pieces* p)
{
    return {p->getColumn(), p->getRow()};
}

// The message is the caller's local object and goes out by pointer, so cellList and
// changedPiecesList must be filled before this call.
void postSwap(MsgEffectSwapMatch& msg)
{
    MsgDispatch::getInstance()->postMsg(MsgKindEffectSwapMatch, &msg);
}
} // namespace

// Fires the swap that trySwapToMatch left in pendingEffectSwap. The flag is only raised here; with
// nothing pending it keeps the value the caller gave it.
void MatchControl::handleEffectSwapMatches(bool& flag)
{
    if (!pendingEffectSwap)
        return;
    // Moving the swap out empties the member before any effect starts, so one swap fires once, and
    // the local keeps it alive until the function returns.
    std::unique_ptr<MatchSwap> swap = std::move(pendingEffectSwap);
    effectPiecesSwapToMatch(swap->piecesA, swap->piecesB);
    flag = true;
}

// Picks the combination in two chains of tests, since either piece may be the one that must be
// passed first. With a line as a and a bomb as b, the first chain fires (b, a) and the second
// finds nothing; with the roles reversed, only the second fires. Two colour pieces are handled by
// the first chain, and the second has no colour-with-colour branch.
void MatchControl::effectPiecesSwapToMatch(Pieces* a, Pieces* b)
{
    a->setNormalMatchEnable(false);
    b->setNormalMatchEnable(false);
    // Tested before the colour branches, so a fish swapped with a colour piece takes the fish
    // route.
    if (a->getEffectType() == EffectFish || b->getEffectType() == EffectFish)
    {
        swap_effectFishMatch(a, b);
        return;
    }
    if (a->getEffectType() == EffectColor)
    {
        if (isTreatPiecesNoneWithMatch(b))
            swap_effectColorWithNormalMatch(a, b);
        else if (isLineOrBomb(b))
            swap_effectColorWithEffectMatch(a, b);
        else if (b->getEffectType() == EffectColor)
            swap_effectColorWithEffectColorMatch(a, b);
    }
    else if (isLine(a))
    {
        if (isLine(b))
            swap_effectHorWithVerMatch(a, b);
        else if (b->getEffectType() == EffectBomb)
            swap_effectBombWithHorVerMatch(b, a);
    }
    else if (a->getEffectType() == EffectBomb && b->getEffectType() == EffectBomb)
        swap_effectBombWithBombMatch(a, b);

    if (b->getEffectType() == EffectColor)
    {
        if (isTreatPiecesNoneWithMatch(a))
            swap_effectColorWithNormalMatch(b, a);
        else if (isLineOrBomb(a))
            swap_effectColorWithEffectMatch(b, a);
    }
    else if (isLine(b) && a->getEffectType() == EffectBomb)
        swap_effectBombWithHorVerMatch(a, b);
}

// No combination involves a fish: each of the two pieces fires its own effect.
void MatchControl::swap_effectFishMatch(Pieces* a, Pieces* b)
{
    for (Pieces* piece : {a, b})
    {
        // effectPiecesSwapToMatch turned normal matching off for both pieces. This route starts
        // them as plain matches, so it is turned on again first.
        piece->setNormalMatchEnable(true);
        MatchInfoDef info(MatchTypePlain, MatchWayNormal);
        piecesIntoMatchStart(piece, info);
    }
}

// The opening shared by the pairs that start both pieces: jam on either cell covers both, the message,
// the mission at the first piece's cell, the points, then the items of both cells.
void MatchControl::startPairSwap(Pieces* a, Pieces* b, int kind, int mission)
{
    piecesIntoMatchOfSwapEffect(a, MatchTypeSpecialSwap, kind);
    piecesIntoMatchOfSwapEffect(b, MatchTypeSpecialSwap, kind);
    checkMatchCreateJam({cellOf(a), cellOf(b)});
    MsgEffectSwapMatch msg(kind, a, b);
    postSwap(msg);
    dataPool->completeFixedTypeMission(mission, a->getColumn(), a->getRow());
    ScoreControl::getInstance()->swapEffectGetScore(kind, a, b);
    MatchInfoDef cellHit(MatchTypeSpecialSwap, MatchWaySpecialSwap, kind);
    fixedPosHappenPiecesMatch(cellHit, a->getColumn(), a->getRow());
    fixedPosHappenPiecesMatch(cellHit, b->getColumn(), b->getRow());
}

// Each piece strikes in its own direction: two row lines standing in rows 4 and 5 start two
// horizontal records, one per row, and no vertical one.
void MatchControl::swap_effectHorWithVerMatch(Pieces* a, Pieces* b)
{
    startPairSwap(a, b, SwapLineWithLine, MissionLineWithLine);
    for (Pieces* piece : {a, b})
        if (piece->getEffectType() == EffectRowLine)
        {
            auto* line = effectHorizontalPiecesMatch(piece->getColumn(), piece->getRow(), piece);
            // The call that makes the record takes no swap kind, so both of its directions are
            // tagged afterwards.
            line->getLeftMatchInfo().effectSwap = line->getRightMatchInfo().effectSwap = SwapLineWithLine;
        }
        else
        {
            auto* line = effectVerticalPiecesMatch(piece->getColumn(), piece->getRow(), piece);
            line->getTopMatchInfo().effectSwap = line->getBottomMatchInfo().effectSwap = SwapLineWithLine;
        }
}

// Fires up to three parallel lines centred on the bomb. It has its own opening instead of
// startPairSwap, since its message can be posted only after the struck cells are listed. The
// direction shows in kind, which goes to the message, the strikes and the records; the pieces,
// points and item hits use SwapBombWithRowLine for both directions.
void MatchControl::swap_effectBombWithHorVerMatch(Pieces* bomb, Pieces* line)
{
    const bool column = line->getEffectType() == EffectColumnLine;
    const int kind = column ? SwapBombWithColumnLine : SwapBombWithRowLine;
    piecesIntoMatchOfSwapEffect(bomb, MatchTypeSpecialSwap, SwapBombWithRowLine);
    piecesIntoMatchOfSwapEffect(line, MatchTypeSpecialSwap, SwapBombWithRowLine);
    checkMatchCreateJam({cellOf(bomb), cellOf(line)});
    dataPool->completeFixedTypeMission(MissionBombWithLine, bomb->getColumn(), bomb->getRow());
    ScoreControl::getInstance()->swapEffectGetScore(SwapBombWithRowLine, bomb, line);
    MatchInfoDef cellHit(MatchTypeSpecialSwap, MatchWaySpecialSwap, SwapBombWithRowLine);
    fixedPosHappenPiecesMatch(cellHit, bomb->getColumn(), bomb->getRow());
    fixedPosHappenPiecesMatch(cellHit, line->getColumn(), line->getRow());

    MsgEffectSwapMatch msg(kind, bomb, line);
    const int centre = column ? bomb->getColumn() : bomb->getRow();
    // Clamps the band to the board. For a column line, a bomb in column 4 away from the edges
    // gives 3 to 5; in S_StartColumn low stays at the centre, so no line is started outside the
    // board.
    const int low = centre > (column ? S_StartColumn : S_StartRow) ? centre - 1 : centre;
    const int high = centre < (column ? S_EndColumn : S_EndRow) ? centre + 1 : centre;
    for (int k = low; k <= high; ++k)
    {
        // The band spreads around the bomb, but its cells lie level with the line piece. A column
        // line at (4, 3) with the bomb at (4, 2) gives (3, 3), (4, 3) and (5, 3), without the
        // bomb's own cell; side by side in one row, both pieces are in the band.
        const int x = column ? k : line->getColumn();
        const int y = column ? line->getRow() : k;
        msg.cellList.emplace_back(x, y);
        // The record starts from the bomb or the line where one of them stands, otherwise from
        // whatever the strike on that cell returns.
        BlockBase* origin = nullptr;
        if (x == bomb->getColumn() && y == bomb->getRow())
            origin = bomb;
        else if (x == line->getColumn() && y == line->getRow())
            origin = line;
        else
        {
            MatchInfoDef strike(column ? MatchTypeColumnLine : MatchTypeRowLine, MatchWayNormal, kind);
            origin = fixedPosHappenEffectMatch(strike, x, y, false);
        }
        if (column)
        {
            auto* record = effectVerticalPiecesMatch(x, y, origin);
            record->getTopMatchInfo().effectSwap = record->getBottomMatchInfo().effectSwap = kind;
        }
        else
        {
            auto* record = effectHorizontalPiecesMatch(x, y, origin);
            record->getLeftMatchInfo().effectSwap = record->getRightMatchInfo().effectSwap = kind;
        }
    }
    postSwap(msg);
}

void MatchControl::swap_effectBombWithBombMatch(Pieces* a, Pieces* b)
{
    startPairSwap(a, b, SwapBombWithBomb, MissionBombWithBomb);
    // The record needs both cells: a's go in through the constructor, b's through the setters
    // below.
    auto* record = appendRecord(new BombWithBombMatchDelay(a->getColumn(), a->getRow(), kStrikeDelay));
    record->setOtherColumn(b->getColumn());
    record->setOtherRow(b->getRow());
    // Asked after startPairSwap, because its jam check may have just covered these cells.
    if (cellHasJam(a->getColumn(), a->getRow()) || cellHasJam(b->getColumn(), b->getRow()))
        record->MatchInfo.carryJam = true;
}

// Only the colour piece is started and reported. The plain one gives its cell to the jam check and
// its type to effectColorPiecesMatch, and null takes its place in the message and the score.
void MatchControl::swap_effectColorWithNormalMatch(Pieces* colour, Pieces* plain)
{
    piecesIntoMatchOfSwapEffect(colour, MatchTypeSpecialSwap, SwapColorWithNormal);
    checkMatchCreateJam({cellOf(colour), cellOf(plain)});
    MsgEffectSwapMatch msg(SwapColorWithNormal, colour, nullptr);
    postSwap(msg);
    ScoreControl::getInstance()->swapEffectGetScore(SwapColorWithNormal, colour, nullptr);
    MatchInfoDef cellHit(MatchTypeSpecialSwap, MatchWaySpecialSwap, SwapColorWithNormal);
    fixedPosHappenPiecesMatch(cellHit, colour->getColumn(), colour->getRow());
    effectColorPiecesMatch(colour, plain->getPiecesType());
}

void MatchControl::swap_effectColorWithEffectMatch(Pieces* colour, Pieces* special)
{
    // Copied before the scan, which can reach the special piece itself and change its effect. A
    // swapped row line may turn into a column line, yet the remaining pieces must still be judged
    // by the effect that was swapped.
    const int c = special->getPiecesType();
    const int e = special->getEffectType();
    // Kept until after the scan, since the pieces that need jam are not known yet.
    const bool jam = checkMatchCreateJam({cellOf(colour), cellOf(special)});
    int kind = SwapColorWithBomb;
    int mission = MissionColorWithBomb;
    if (e == EffectRowLine)
        kind = SwapColorWithRowLine, mission = MissionColorWithLine;
    else if (e == EffectColumnLine)
        kind = SwapColorWithColumnLine, mission = MissionColorWithLine;
    piecesIntoMatchOfSwapEffect(colour, MatchTypeSpecialSwap, kind);
    dataPool->completeFixedTypeMission(mission, colour->getColumn(), colour->getRow());
    ScoreControl::getInstance()->swapEffectGetScore(kind, colour, nullptr);
    MatchInfoDef cellHit(MatchTypeSpecialSwap, MatchWaySpecialSwap, kind);
    fixedPosHappenPiecesMatch(cellHit, colour->getColumn(), colour->getRow());

    MsgEffectSwapMatch msg(kind, colour, nullptr);
    for (int r = S_EndRow; r >= S_StartRow; --r)
        for (int col = S_StartColumn; col <= S_EndColumn; ++col)
        {
            Pieces* piece = dataPool->piecesAt(col, r);
            // Passes over empty cells, other colours, pieces already matching or dropping, and
            // gifts. Whatever gets through is queued by piecesIntoAutoMatch, even where its effect
            // stays as it was.
            if (!piece || piece->getPiecesType() != c || piece->getMatchState() != MatchStateNone ||
                piece->getDropState() != DropStateNone || piece->getEffectType() == EffectGift)
                continue;
            if (e != EffectBomb)
            {
                if (piece->couldBeCombine())
                {
                    // The direction is drawn for each piece, so one swap can produce both row and
                    // column lines, whichever line was swapped.
                    piece->changePiecesEffect(lineByCoin(EffectColumnLine, EffectRowLine));
                    msg.changedPiecesList.push_back(piece);
                }
            }
            else if (piece->getEffectType() != EffectBomb)
            {
                // Other effects of this colour, such as a line, become bombs too; a piece that is
                // already a bomb is queued but not listed as changed.
                piece->changePiecesEffect(EffectBomb);
                msg.changedPiecesList.push_back(piece);
            }
            piecesIntoAutoMatch(piece);
        }
    if (jam)
        for (Pieces* piece : msg.changedPiecesList)
            tryCreateJamAtColumnRow(piece->getColumn(), piece->getRow());
    postSwap(msg);
    AutoMatchTimeGap = kColorSpreadGap;
}

void MatchControl::swap_effectColorWithEffectColorMatch(Pieces* a, Pieces* b)
{
    startPairSwap(a, b, SwapColorWithColor, MissionColorWithColor);
    auto* record = appendRecord(new ColorWithColorMatchDelay(a->getColumn(), a->getRow(), b->getColumn(),
                                                             b->getRow(), kColorPairFirstRingDelay));
    // As with two bombs, jam on one of the cells is enough for the record to carry it.
    if (cellHasJam(a->getColumn(), a->getRow()) || cellHasJam(b->getColumn(), b->getRow()))
        record->MatchInfo.carryJam = true;
}
