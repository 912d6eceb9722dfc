/*
 * Makes pieces fall into holes, with portals, spawners and sideways slides as further sources.
 * handlePiecesDrop advances the pieces already falling, then searches for new falls, so a piece
 * started in one call first moves in the next. A falling piece takes its new cell on the board at
 * once and its drawn position catches up later; the search for holes reads the board. Row 0 is the
 * bottom and y grows with the row. droppingPieces holds ordinary falls, while a piece in a portal
 * passage is moved through forEachPassage until checkTransmitEnd ends the passage. initData must
 * run before the first drop, because it sizes slantFlags.
 */
#include "Match/control/DropControl.h"

#include "Match/message/MatchMessages.h"
#include "Match/message/MsgDispatch.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kArrivalSlack = 1.0f;
constexpr int kRowsBelowFollowAdjust = 2;

void postDrop(const std::vector<Pieces*>& pieces)
{
    MsgPiecesDrop msg(pieces);
    MsgDispatch::getInstance()->postMsg(MsgKindPiecesDrop, &msg);
}
} // namespace

// Loading a level forgets the falling pieces and passages of the previous one.
void DropControl::initData()
{
    deleteData();
    // One flag per cell, stored column by column: with 9 rows, column 2 row 3 sits at 2 * 9 + 3 =
    // 21. flagRows must match the size used here.
    flagRows = TotalNumRows;
    slantFlags.assign(static_cast<size_t>(TotalNumColumns) * static_cast<size_t>(TotalNumRows), true);
}

void DropControl::deleteData()
{
    slantFlags.clear();
    droppingPieces.clear();
    startedDropPieces.clear();
    releasePassageCopies();
}

void DropControl::releasePassageCopies()
{
    // The pool's flyList holds plain pointers to these copies, so they come out of it before their
    // owners are cleared and the pointers dangle.
    for (const auto& fly : passageFlyCopies)
        std::erase(dataPool->flyList, fly.get());
    passageFlyCopies.clear();
    passageCopies.clear();
}

bool DropControl::isNeedFillColumnRow(int column, int row) const
{
    return MatchDataPool::isOnBoard(column, row) && dataPool->tileAt(column, row) &&
           !dataPool->piecesAt(column, row) && !dataPool->itemsAt(column, row)->isHaveOccupyTerrain();
}

bool DropControl::isCouldPassPieces(int column, int row) const
{
    if (!MatchDataPool::isOnBoard(column, row) || !dataPool->tileAt(column, row))
        return false;
    const MatchItem* stack = dataPool->itemsAt(column, row);
    return !stack->isHaveOccupyTerrain() && !stack->isHaveForbidPiecesDrop();
}

bool DropControl::piecesCouldDropDown(Pieces* piece) const
{
    return piece->getDropState() == DropStateNone && piece->getMatchState() == MatchStateNone &&
           !piece->getBeInCombining() && !piece->getDropLock() &&
           !dataPool->itemsAt(piece->getColumn(), piece->getRow())->isHaveForbidPiecesDrop();
}

bool DropControl::tryPiecesCreate(int column, int row) const
{
    return MatchDataPool::isOnBoard(column, row) && dataPool->itemsAt(column, row)->isHavePiecesCreate();
}

// Gives null when the partner cell holds no entry. checkTransmitDrop tests for that before it
// starts a passage, so forEachPassage can use the result untested.
ItemTransmit* DropControl::entryOf(ItemTransmit* exit) const
{
    return dataPool->itemsAt(exit->getPartnerColumn(), exit->getPartnerRow())
        ->getFixedTypeTransmit(TransmitEntry);
}

void DropControl::handlePiecesDrop(float dt)
{
    if (dataPool->getLockDropTimes() > 0)
        return;
    updatePiecesDrop(dt);
    checkPiecesDrop();
    if (!startedDropPieces.empty())
    {
        // The list can contain portal copies. They are still alive here, as checkTransmitEnd next
        // runs in a later update, and clearing the list after posting keeps no pointer to them.
        postDrop(startedDropPieces);
        startedDropPieces.clear();
    }
}

void DropControl::updatePiecesDrop(float dt)
{
    std::vector<Pieces*> moved;
    forEachPassage(
        [&](ItemTransmit* exit, ItemTransmit* entry, Pieces* real, Pieces* copy)
        {
            updateFixedPiecesDrop(real, dt);
            // d is the height the real piece still has to fall to the exit. With an example tile
            // height of 80, d = 80 puts the copy on the entry's centre and d = 20 puts it 60
            // below, so both move in step.
            const float d =
                real->getCurrentPos().y - dataPool->pointForColumnRow(exit->getColumn(), exit->getRow()).y;
            MatchVec2 at = dataPool->pointForColumnRow(entry->getColumn(), entry->getRow());
            at.y -= Cof_TileHeight - d;
            copy->setCurrentPos(at);
            copy->setSpeedY(real->getSpeedY());
            if (real->getMatchState() == MatchStateNone)
            {
                moved.push_back(copy);
                moved.push_back(real);
            }
        });
    for (Pieces* piece : droppingPieces)
    {
        updateFixedPiecesDrop(piece, dt);
        if (piece->getMatchState() == MatchStateNone)
            moved.push_back(piece);
    }
    // Posted before checkTransmitEnd, because moved can hold copies which that call destroys.
    if (!moved.empty())
        postDrop(moved);
    // A piece that leaves its passage still falling joins droppingPieces here, after the loop
    // above, so it is not moved twice in one frame.
    checkTransmitEnd();
    std::erase_if(droppingPieces,
                  [](Pieces* piece)
                  {
                      if (piece->getDropState() != DropStateNone)
                          return false;
                      piece->setDropType(DropTypeNone);
                      piece->setSpeedX(0);
                      piece->setSpeedY(0);
                      return true;
                  });
}

// Advances one piece by one frame. Speeds are distances per call: the slant speed is worked out
// anew from dt, while the straight speed builds up between calls.
void DropControl::updateFixedPiecesDrop(Pieces* piece, float dt)
{
    if (piece->getMatchState() != MatchStateNone && piece->getDropState() != DropStateNone)
    {
        piece->setDropState(DropStateNone);
        return;
    }
    if (piece->getDropState() == DropStateNone || piece->getDropLock())
        return;
    const int c = piece->getColumn(), r = piece->getRow();
    const int type = piece->getDropType();
    if (type == DropTypeSlantLeft || type == DropTypeSlantRight)
    {
        const float sx = Cof_SlantDropSpeed * dt;
        piece->setSpeedX(type == DropTypeSlantLeft ? -sx : sx);
        // Scaled by height over width so that both axes finish together: on an example tile 80
        // wide and 60 high, a sideways step of 4 goes with 3 downwards.
        piece->setSpeedY(-(Cof_SlantDropSpeed * dt * Cof_TileHeight / Cof_TileWidth));
    }
    else if (type == DropTypeStraight)
    {
        piece->setSpeedX(0);
        if (piece->getSpeedY() > -Cof_VerticalDropMaxSpeed)
        {
            piece->setSpeedY(piece->getSpeedY() - Cof_VerticalDropSpeedUp * dt);
            if (piece->getSpeedY() < -Cof_VerticalDropMaxSpeed)
                piece->setSpeedY(-Cof_VerticalDropMaxSpeed);
        }
    }
    const MatchVec2 target = dataPool->pointForColumnRow(c, r);
    MatchVec2 p = piece->getCurrentPos();
    bool arrived = false;
    if (target.x > p.x)
    {
        p.x += piece->getSpeedX();
        arrived = p.x >= target.x || std::fabs(target.x - p.x) < kArrivalSlack;
    }
    else if (target.x < p.x)
    {
        p.x += piece->getSpeedX();
        arrived = p.x <= target.x || std::fabs(target.x - p.x) < kArrivalSlack;
    }
    if (target.y < p.y)
    {
        p.y += piece->getSpeedY();
        arrived = arrived || p.y <= target.y || std::fabs(p.y - target.y) < kArrivalSlack;
    }
    else
        arrived = true;
    if (arrived)
    {
        const bool slanted = type == DropTypeSlantLeft || type == DropTypeSlantRight;
        // If the next cell down is also a hole, the piece claims it and keeps its drawn height,
        // overshoot included, so the fall does not halt at each cell. From y 165 with speed -9 and
        // target 160 it goes on from 156.
        if (isNeedFillColumnRow(c, r - 1))
        {
            moveOnBoard(piece, c, r, c, r - 1);
            if (slanted)
            {
                p.x = target.x;
                piece->setDropType(DropTypeStraight);
            }
        }
        else
        {
            piece->setDropState(DropStateNone);
            p = target;
        }
    }
    piece->setCurrentPos(p);
    if (piece->getDropType() == DropTypeStraight)
        fixedVecticalDropPosAndSpeed(piece);
}

// Keeps a straight fall from sinking into the straight fall below it. With an example tile height
// of 80, a leader at y 200 sets the bound at 280: a follower at 276 is lifted to 280 and takes the
// leader's speed, one at 279.5 is left alone.
void DropControl::fixedVecticalDropPosAndSpeed(Pieces* piece)
{
    const int c = piece->getColumn(), r = piece->getRow();
    if (!MatchDataPool::isOnBoard(c, r))
        return;
    Pieces* leader = nullptr;
    // At an entry in use, the piece ahead is the copy sinking out of it, not what lies in the next
    // row down.
    ItemTransmit* entry = dataPool->itemsAt(c, r)->getFixedTypeTransmit(TransmitEntry);
    if (entry && entry->getIsTransmiting())
        leader = entry->getTransmitingPieces();
    else if (r - 1 >= 0)
        leader = dataPool->piecesAt(c, r - 1);
    if (!leader || leader->getDropType() != DropTypeStraight)
        return;
    const float above = leader->getCurrentPos().y + Cof_TileHeight;
    MatchVec2 p = piece->getCurrentPos();
    if (p.y < above && above - p.y > kArrivalSlack)
    {
        p.y = above;
        piece->setCurrentPos(p);
        piece->setSpeedY(leader->getSpeedY());
    }
}

void DropControl::checkPiecesDrop()
{
    checkTransmitDrop();
    // Rows go from the bottom up, so one pass starts a whole stack: with a hole in row 2 and
    // pieces in rows 3 to 5, moving row 3 down makes room for row 4, and that for row 5.
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
        {
            if (r + 1 > S_EndRow || !isNeedFillColumnRow(c, r))
                continue;
            Pieces* piece = dataPool->piecesAt(c, r + 1);
            if (!piece || !piecesCouldDropDown(piece))
                continue;
            moveOnBoard(piece, c, r + 1, c, r);
            piecesIntoDropping(piece, DropTypeStraight, false);
        }
    checkPiecesCreate();
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
    {
        // bottom is the last blocked row seen. If row 4 is the first blocked cell, the call gets
        // (c, 4, -1) and searches rows 3 to 0. The scan goes one row past S_EndRow so that an open
        // top run can be closed too.
        int bottom = -1;
        for (int d = S_StartRow; d <= S_EndRow + 1; ++d)
            if (!isCouldPassPieces(c, d))
            {
                checkSlantDrop(c, d, bottom);
                bottom = d;
            }
    }
    // A slide clears the flag of the cell it leaves, which bars that cell from a sideways refill
    // for the rest of this pass.
    std::fill(slantFlags.begin(), slantFlags.end(), true);
}

// Searches an open run from the top down and starts at most one slide. It stops at a cell that is
// filled or can be fed by a spawner or a portal, since straight falls can then supply the cells
// below.
void DropControl::checkSlantDrop(int c, int top, int bottom)
{
    for (int r = top - 1; r > bottom; --r)
    {
        if (dataPool->piecesAt(c, r) || !slantFlag(c, r))
            return;
        const MatchItem* stack = dataPool->itemsAt(c, r);
        if (stack->isHavePiecesCreate())
            return;
        if (ItemTransmit* exit = stack->getFixedTypeTransmit(TransmitExit))
        {
            const int ec = exit->getPartnerColumn(), er = exit->getPartnerRow();
            if (dataPool->piecesAt(ec, er) && isCouldPassPieces(ec, er))
                return;
        }
        const float centreY = dataPool->pointForColumnRow(c, r).y;
        // Tells whether a piece that left this cell is still drawn close to it. Such a piece is
        // either straight below or on a lower diagonal: one in column c + 1 that slides right came
        // from c.
        auto leftJustNow = [&](int column, int row, int dropType)
        {
            if (!MatchDataPool::isOnBoard(column, row))
                return false;
            Pieces* p = dataPool->piecesAt(column, row);
            return p && p->getDropType() == dropType &&
                   std::fabs(p->getCurrentPos().y - centreY) < Cof_SlantDropGapWithNeighbor;
        };
        if (leftJustNow(c, r - 1, DropTypeStraight) || leftJustNow(c + 1, r - 1, DropTypeSlantRight) ||
            leftJustNow(c - 1, r - 1, DropTypeSlantLeft))
            return;
        const struct
        {
            int dc, type;
        } sources[] = {{1, DropTypeSlantLeft}, {-1, DropTypeSlantRight}};
        for (const auto& source : sources)
        {
            const int sc = c + source.dc;
            if (sc < S_StartColumn || sc > S_EndColumn || r > S_EndRow - 1)
                continue;
            Pieces* q = dataPool->piecesAt(sc, r + 1);
            if (!q || !piecesCouldDropDown(q))
                continue;
            moveOnBoard(q, sc, r + 1, c, r);
            slantFlag(sc, r + 1) = false;
            piecesIntoDropping(q, source.type, false);
            return;
        }
    }
}

// The piece changes cell on the board; where it is drawn is left to its fall.
void DropControl::moveOnBoard(Pieces* piece, int fromColumn, int fromRow, int column, int row)
{
    dataPool->setPiecesAt(fromColumn, fromRow, nullptr);
    dataPool->setPiecesAt(column, row, piece);
    piece->setColumn(column);
    piece->setRow(row);
}

// Portal pieces stay out of droppingPieces because their passage moves them. Slides start at speed
// zero, as updateFixedPiecesDrop sets their speed from dt.
void DropControl::piecesIntoDropping(Pieces* piece, int dropType, bool fromPortal)
{
    piece->setDropState(DropStateFalling);
    piece->setDropType(dropType);
    if (dropType == DropTypeStraight)
    {
        piece->setSpeedX(0);
        piece->setSpeedY(fromPortal ? -Cof_TransDropSpeedStart : -Cof_VerticalDropSpeedStart);
        if (!fromPortal)
            droppingPieces.push_back(piece);
    }
    else
    {
        piece->setSpeedX(0);
        piece->setSpeedY(0);
        droppingPieces.push_back(piece);
    }
    startedDropPieces.push_back(piece);
}

// Starts a passage when the exit cell is a hole and the entry holds a piece free to fall. The real
// piece takes the exit cell at once, drawn one tile above it, while a copy appears at the entry.
void DropControl::checkTransmitDrop()
{
    for (ItemTransmit* exit : dataPool->transmitList)
    {
        ItemTransmit* entry = entryOf(exit);
        if (!entry || !isNeedFillColumnRow(exit->getColumn(), exit->getRow()) || entry->getIsTransmiting())
            continue;
        Pieces* real = dataPool->piecesAt(entry->getColumn(), entry->getRow());
        if (!real || !piecesCouldDropDown(real))
            continue;
        moveOnBoard(real, entry->getColumn(), entry->getRow(), exit->getColumn(), exit->getRow());
        MatchVec2 above = dataPool->pointForColumnRow(exit->getColumn(), exit->getRow());
        above.y += Cof_TileHeight;
        real->setCurrentPos(above);
        piecesIntoDropping(real, DropTypeStraight, true);
        exit->setTransmitingPieces(real);

        auto copy = std::make_unique<Pieces>();
        copy->setPiecesType(real->getPiecesType());
        copy->changePiecesEffect(real->getEffectType());
        copy->setCurrentPos(dataPool->pointForColumnRow(entry->getColumn(), entry->getRow()));
        copy->setDropType(real->getDropType());
        copy->setDropState(real->getDropState());
        copy->setSpeedY(real->getSpeedY());
        entry->setTransmitingPieces(copy.get());
        startedDropPieces.push_back(copy.get());

        for (ItemFly* fly : dataPool->flyList)
            if (fly->getAttachPieces() == real && fly->getMatchState() == MatchStateNone)
            {
                exit->addTransmitingItem(fly);
                auto flyCopy = std::make_unique<ItemFly>(fly->getItemLevel());
                flyCopy->setAttachPieces(copy.get());
                flyCopy->setCurrentPos(copy->getCurrentPos());
                entry->addTransmitingItem(flyCopy.get());
                // This grows the list the loop is walking, so the break below must come before the
                // loop moves on.
                dataPool->flyList.push_back(flyCopy.get());
                passageFlyCopies.push_back(std::move(flyCopy));
                break;
            }
        passageCopies.push_back(std::move(copy));
        entry->setIsTransmiting(true);
        exit->setIsTransmiting(true);
    }
}

void DropControl::checkTransmitEnd()
{
    forEachPassage(
        [this](ItemTransmit* exit, ItemTransmit* entry, Pieces* real, Pieces* copy)
        {
            // The passage ends when the real piece has come to rest or has left the exit cell; in
            // the second case it continues as an ordinary fall.
            const bool stillFalling = real->getDropState() != DropStateNone;
            if (stillFalling && dataPool->piecesAt(exit->getColumn(), exit->getRow()) == real)
                return;
            // The id is read and posted while the copy is alive. After the erase below, copy
            // points to a destroyed piece.
            unsigned long long id = copy->getObjUUID();
            MsgBase copyEnd(MsgKindTransmitEnd, &id);
            MsgDispatch::getInstance()->postMsg(MsgKindTransmitEnd, &copyEnd);
            std::erase_if(passageCopies,
                          [copy](const std::unique_ptr<Pieces>& p) { return p.get() == copy; });
            if (ItemBase* flyCopy = entry->getFixedTransmitingItem(ItemTypeFly))
            {
                unsigned long long flyId = flyCopy->getObjUUID();
                MsgBase flyEnd(MsgKindTransmitEnd, &flyId);
                MsgDispatch::getInstance()->postMsg(MsgKindTransmitEnd, &flyEnd);
                entry->removeTransmitingItem(flyCopy);
                std::erase(dataPool->flyList, flyCopy);
                std::erase_if(passageFlyCopies,
                              [flyCopy](const std::unique_ptr<ItemFly>& f) { return f.get() == flyCopy; });
            }
            entry->setTransmitingPieces(nullptr);
            exit->setTransmitingPieces(nullptr);
            entry->clearTransmitingItems();
            exit->clearTransmitingItems();
            entry->setIsTransmiting(false);
            exit->setIsTransmiting(false);
            if (stillFalling)
                droppingPieces.push_back(real);
        });
}

// A spawner is ready when its own cell is a hole and the cell above is closed to pieces, so that
// nothing could fall in from there.
void DropControl::checkPiecesCreate()
{
    std::vector<ItemPiecesCreate*> ready;
    for (ItemPiecesCreate* spawner : dataPool->piecesCreateList)
        if (isNeedFillColumnRow(spawner->getColumn(), spawner->getRow()) &&
            !isCouldPassPieces(spawner->getColumn(), spawner->getRow() + 1))
            ready.push_back(spawner);
    if (!ready.empty())
        piecesCreateNew(ready);
}

// Spawners are taken in random order, so scarce special pieces do not depend on the order of the
// list: with one collect piece owed and three suitable spawners, any of them may get it.
void DropControl::piecesCreateNew(std::vector<ItemPiecesCreate*> spawners)
{
    MatchDataPool& pool = *dataPool;
    while (!spawners.empty())
    {
        const auto at =
            static_cast<size_t>(MatchDataPool::RandomInt(0, static_cast<int>(spawners.size()) - 1));
        ItemPiecesCreate* spawner = spawners[at];
        spawners.erase(spawners.begin() + static_cast<std::ptrdiff_t>(at));
        const int c = spawner->getColumn(), r = spawner->getRow();
        int type = PiecesNone;
        int effect = EffectNone;
        // This stays true for the spawner even if no mission type is found below. It then skips
        // the obstacle and makes an ordinary piece.
        const bool collectDue =
            pool.getNeedCreateCollectNum() > 0 && spawner->checkDropAvailable(DropAvailableCollect);
        if (collectDue)
        {
            const int mission = pool.randomGetMissionCollectType();
            if (mission != 0)
            {
                type = MatchDataPool::getPiecesTypeOfCollectMissionType(mission);
                pool.setNeedCreateCollectNum(pool.getNeedCreateCollectNum() - 1);
                pool.collectOnBoardMap[mission] += 1;
            }
            else
                pool.setNeedCreateCollectNum(0); // owed, but no mission needs one any more
        }
        if (!collectDue && pool.getNeedCreatePiecesObstacleNum() > 0 &&
            spawner->checkDropAvailable(DropAvailableObstacle))
        {
            type = PiecesObstacle;
            pool.setNeedCreatePiecesObstacleNum(pool.getNeedCreatePiecesObstacleNum() - 1);
        }
        if (type == PiecesNone)
        {
            type = pool.randomGetPiecesType(true);
            if (type < 0)
                continue;
            if (pool.getNeedCreateChameleonNum() > 0 && spawner->checkDropAvailable(DropAvailableChameleon))
            {
                effect = EffectChameleon;
                pool.setNeedCreateChameleonNum(pool.getNeedCreateChameleonNum() - 1);
            }
        }
        Pieces* piece = pool.createPiecesAtColumnRow(c, r, type, effect);
        piece->setCurrentPos(pool.pointForColumnRow(c, r + 1));
        piecesIntoDropping(piece, DropTypeStraight, false);
        // The start position and speed set above are replaced when the piece below is in straight
        // fall: one tile height above it and at its speed, the column stays evenly spaced. In rows
        // 0 and 1 the start values stand.
        if (r >= kRowsBelowFollowAdjust)
            if (Pieces* below = pool.piecesAt(c, r - 1); below && below->getDropType() == DropTypeStraight &&
                                                         below->getDropState() == DropStateFalling)
            {
                MatchVec2 p = below->getCurrentPos();
                p.y += Cof_TileHeight;
                piece->setCurrentPos(p);
                piece->setSpeedY(below->getSpeedY());
            }
    }
}
