// Match states and match starts: how a hit at a cell reaches an item or a piece, and what follows.
#include "Match/control/MatchControl.h"
#include "Match/message/MatchMessages.h"
#include "Match/message/MsgDispatch.h"
#include "Match/model/ScoreControl.h"

#include <algorithm>

namespace
{
// Seconds between two starts from the auto-match queue.
constexpr float kAutoMatchGap = 0.384f;
constexpr float kSlowSwapSeconds = 1.0f;
// Two swapped colour pieces stay in their matching state this long.
constexpr float kColorPairMatchSeconds = 0.6f;
constexpr float kJellyCakeDelay = 1.0f;
constexpr float kMagicStoneDuration = 1.0f;
constexpr float kMagicStoneDelay = 0.4f;
constexpr int kGiftOutcomes = 4;
// Ordered like the gift weights: handleGiftPiecesCreate uses one index for both, so a change of
// order here shifts the odds.
constexpr int kGiftEffects[kGiftOutcomes] = {EffectNone, EffectRowLine, EffectColumnLine, EffectBomb};

// Picks how long a piece stays in MatchStateMatching. Ways other than a normal match or a special
// swap give 0, so the next updatePiecesMatchState already moves the piece on to MatchStateOver.
float matchSecondsOf(const Pieces* piece, const MatchInfoDef& info)
{
    if (info.matchWay == MatchWayNormal)
        return piece->piecesMatchNeedTime();
    if (info.matchWay != MatchWaySpecialSwap)
        return 0;
    // A range test: it relies on the enum keeping the colour-with-line and colour-with-bomb swaps
    // next to each other.
    if (info.effectSwap >= SwapColorWithRowLine && info.effectSwap <= SwapColorWithBomb)
        return kSlowSwapSeconds;
    if (info.effectSwap == SwapColorWithColor)
        return kColorPairMatchSeconds;
    return piece->piecesMatchNeedTime();
}

// The match type of the hit a queued piece gives its own cell's items.
int matchTypeOfEffect(int effect)
{
    switch (effect)
    {
    case EffectColumnLine:
        return MatchTypeColumnLine;
    case EffectRowLine:
        return MatchTypeRowLine;
    case EffectBomb:
        return MatchTypeBomb;
    case EffectColor:
        return MatchTypeColor;
    default:
        return MatchTypePlain;
    }
}

bool isLineType(int matchType)
{
    return matchType == MatchTypeRowLine || matchType == MatchTypeColumnLine;
}
} // namespace

// Drives each piece from matching to over to destroyed, one state per call at most. A piece whose
// matching time runs out now starts its delete countdown on the next call.
void MatchControl::updatePiecesMatchState(float dt)
{
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
        {
            Pieces* piece = dataPool->piecesAt(c, r);
            // Combining pieces are frozen here; their time runs in updatePiecesCombineState, and
            // their match state moves on only once that has cleared the flag.
            if (!piece || piece->getBeInCombining())
                continue;
            switch (piece->getMatchState())
            {
            case MatchStateNone:
                checkCollectPiecesBeCollected(piece);
                break;
            case MatchStateMatching:
                piece->setMatchProcessTime(piece->getMatchProcessTime() - dt);
                if (piece->getMatchProcessTime() <= 0)
                    piece->setMatchState(MatchStateOver);
                break;
            case MatchStateOver:
                piece->setOverToDeleteTime(piece->getOverToDeleteTime() - dt);
                if (piece->getOverToDeleteTime() <= 0)
                    destroyPiece(c, r, piece);
                break;
            default:
                break;
            }
        }
}

void MatchControl::updateItemMatchState(float dt)
{
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
        {
            MatchItem* stack = dataPool->itemsAt(c, r);
            for (size_t i = 0; i < stack->getItems().size();)
            {
                ItemBase* item = stack->getItems()[i];
                if (item->getMatchState() == MatchStateMatching)
                {
                    item->setMatchProcessTime(item->getMatchProcessTime() - dt);
                    if (item->getMatchProcessTime() <= 0)
                        item->setMatchState(MatchStateOver);
                }
                else if (item->getMatchState() == MatchStateOver)
                {
                    // Destroying shortens the stack, so i stays put and the next item moves into
                    // its slot. Advancing here would skip that item.
                    stack->destroyItemAt(i);
                    continue;
                }
                ++i;
            }
        }
}

void MatchControl::updatePiecesCombineState(float dt)
{
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
        {
            Pieces* piece = dataPool->piecesAt(c, r);
            if (!piece || !piece->getBeInCombining())
                continue;
            piece->setCombineRemainTime(piece->getCombineRemainTime() - dt);
            if (piece->getCombineRemainTime() <= 0)
                piece->setBeInCombining(false);
        }
}

// Starts at most one queued piece per call, then waits kAutoMatchGap. A wait that ends in this
// call doesn't cost another one: with 0.1 left and dt 0.15, it is set to 0 and a piece may start
// at once.
void MatchControl::updateWaitMatchPieces(float dt)
{
    if (AutoMatchTimeGap > 0)
    {
        AutoMatchTimeGap -= dt;
        if (AutoMatchTimeGap > 0)
            return;
        AutoMatchTimeGap = 0;
    }
    if (waitMatchPieces.empty())
        return;
    // Higher row numbers go first, and lower columns first within a row. Sorting is repeated on
    // each start because queued pieces may have moved or been added since.
    std::stable_sort(waitMatchPieces.begin(), waitMatchPieces.end(),
                     [](Pieces* a, Pieces* b) {
                         return a->getRow() != b->getRow() ? a->getRow() > b->getRow()
                                                           : a->getColumn() < b->getColumn();
                     });
    for (Pieces* piece : waitMatchPieces)
    {
        // A falling or combining piece keeps its place in the queue, and the next ready one goes
        // instead. If none is ready, no gap is set and the next call looks again.
        if (piece->getDropState() != DropStateNone || piece->getBeInCombining())
            continue;
        MatchInfoDef info(MatchTypePlain, MatchWayAuto);
        const int effect = piece->getEffectType();
        // This call erases the piece from waitMatchPieces, the very vector being looped over. The
        // loop must therefore end with the return below; going on would use invalid iterators.
        piecesIntoMatchStart(piece, info);
        // The piece starts as a plain match, while the items of its cell are hit with the type of
        // its effect. That type decides in fixedPosHappenPiecesMatch whether the neighbours get a
        // round hit as well.
        MatchInfoDef cellHit(matchTypeOfEffect(effect));
        fixedPosHappenPiecesMatch(cellHit, piece->getColumn(), piece->getRow());
        AutoMatchTimeGap = kAutoMatchGap;
        return;
    }
}

void MatchControl::piecesIntoAutoMatch(Pieces* piece)
{
    // A piece already matching or already queued would outlive its place in the queue.
    if (piece->getMatchState() != MatchStateNone ||
        std::find(waitMatchPieces.begin(), waitMatchPieces.end(), piece) != waitMatchPieces.end())
        return;
    // A fly on the cell takes the hit first. Its level is read after that hit: if more than 1 is
    // left, the piece isn't queued at all; otherwise it joins the queue in the same call.
    if (ItemBase* fly = dataPool->itemsAt(piece->getColumn(), piece->getRow())->getFixedTypeItem(ItemTypeFly))
    {
        MatchInfoDef info(MatchTypePlain);
        itemIntoMatchStart(fly, info);
        if (fly->getItemLevel() > 1)
            return;
    }
    waitMatchPieces.push_back(piece);
}

bool MatchControl::piecesCouldMatchByRoundOfNormal(Pieces* piece) const
{
    return piece && piece->getMatchState() == MatchStateNone && piece->getDropState() == DropStateNone &&
           piece->getPiecesType() == PiecesObstacle;
}

// The common entry for starting a piece. The state check makes a second hit on the same piece
// harmless: it neither scores nor counts for a mission twice.
void MatchControl::piecesIntoMatchStart(Pieces* piece, MatchInfoDef& info)
{
    if (piece->getMatchState() != MatchStateNone)
        return;
    // A gift skips the matching time and goes straight to over. Its cell is noted so that
    // handleGiftPiecesCreate can put the new piece there.
    if (piece->getEffectType() == EffectGift)
    {
        piece->setMatchState(MatchStateOver);
        giftPiecesPos.emplace_back(piece->getColumn(), piece->getRow());
    }
    else
    {
        piece->setMatchState(MatchStateMatching);
        piece->setMatchProcessTime(matchSecondsOf(piece, info));
    }
    // Pieces of a special swap are kept out of this record, and below they post no match message
    // either.
    if (info.matchWay != MatchWaySpecialSwap)
        effectPiecesMatchRecord.push_back(piece);
    ScoreControl::getInstance()->singlePiecesMatchGetScore(info, piece);
    // Normal matches don't count towards the mission here; the other match types do, special swaps
    // included.
    if (info.matchType != MatchTypeNormal)
        dataPool->completePiecesMatchMission(piece->getPiecesType(), piece->getEffectType(),
                                             piece->getColumn(), piece->getRow());
    if (info.matchType != MatchTypeNormal && info.matchWay != MatchWaySpecialSwap)
    {
        MsgPiecesMatch msg(piece, info.matchType, info.matchWay);
        MsgDispatch::getInstance()->postMsg(MsgKindPiecesMatch, &msg);
    }
    // Whatever started the piece, it must leave the queue now. It will be destroyed later, and a
    // pointer left behind would dangle in updateWaitMatchPieces.
    std::erase(waitMatchPieces, piece);
}

void MatchControl::piecesIntoMatchOfSwapEffect(Pieces* piece, int matchType, int effectSwap)
{
    MatchInfoDef info(matchType, MatchWaySpecialSwap, effectSwap);
    piecesIntoMatchStart(piece, info);
}

// The common entry for hitting an item. The early returns leave score, mission and messages
// untouched, so callers may hit an item that is already matching or has no level left.
void MatchControl::itemIntoMatchStart(ItemBase* item, MatchInfoDef& info)
{
    if (item->getMatchState() != MatchStateNone || item->getItemLevel() <= 0)
        return;
    // A magic stone already listed in the running sequence ignores hits from it. Without this, two
    // stones in reach of each other could keep setting each other off.
    if (item->getItemType() == ItemTypeMagicStone && activeStoneSequence &&
        std::find(activeStoneSequence->begin(), activeStoneSequence->end(), item->getObjUUID()) !=
            activeStoneSequence->end())
        return;
    if (!item->itemMatchDecreaseLevel())
        return;
    const int column = item->getColumn(), row = item->getRow();
    // Remembers that this cell was already hit, so handleEffectRoundMatch won't hit it again as a
    // neighbour.
    if (item->itemNeedEffectRoundMatch())
        effectRoundMatchedPos.emplace_back(column, row);
    if (!(item->getItemType() == ItemTypeIceCake && info.matchType == MatchTypeNormal))
        ScoreControl::getInstance()->itemMatchGetScore(info, item, column, row);
    dataPool->completeItemMatchMission(item, column, row);
    MsgItemMatch msg(item, info.matchType);
    MsgDispatch::getInstance()->postMsg(MsgKindItemMatch, &msg);
    switch (item->getItemType())
    {
    case ItemTypeChocolate:
        dataPool->setHadChocolateMatched(true);
        // Chocolate leaves its list on any hit that counts, whereas white chocolate and flies stay
        // listed until their level reaches 0.
        std::erase(dataPool->chocolateList, item);
        break;
    case ItemTypeWhiteChoc:
        dataPool->setHadWhiteChocMatched(true);
        if (item->getItemLevel() == 0)
            std::erase(dataPool->whiteChocList, item);
        break;
    case ItemTypeFly:
        if (item->getItemLevel() == 0)
            std::erase(dataPool->flyList, item);
        break;
    case ItemTypeMagicStone:
        checkMagicStoneShowMagic(static_cast<ItemMagicStone*>(item));
        break;
    default:
        break;
    }
}

// Hits the item in a cell that reacts to a match on top of it. Off-board cells give null, so line
// and burst code can pass coordinates past the edge.
ItemBase* MatchControl::fixedPosHappenPiecesMatch(MatchInfoDef& info, int column, int row)
{
    if (!MatchDataPool::isOnBoard(column, row))
        return nullptr;
    ItemBase* item = dataPool->itemsAt(column, row)->getMaxPriorityNeedPiecesMatchItem();
    if (item)
        itemIntoMatchStart(item, info);
    const int t = info.matchType;
    const bool roundType =
        !(t == MatchTypePlain || t == MatchTypeNormal || t == MatchTypeNearNormal ||
          t == MatchTypeNearEffect || t == MatchTypeColorWithColor || t == MatchTypeJellyCake);
    // Neighbour hits are only recorded here and carried out together in handleEffectRoundMatch.
    // They are recorded only while some kind of chocolate is on the board. A hammer hit counts
    // even though its match type is plain.
    if ((roundType || info.matchWay == MatchWayHammer) &&
        (!dataPool->whiteChocList.empty() || dataPool->isChocolateOnBoard()))
        effectRoundRecords.emplace_back(column, row, t);
    return item;
}

// Hits one thing in the cell, in a fixed order: an item of order OrderInPlace or above, then a
// piece that effects can match, then a lower item. Returns what was hit, or null. anyDrop allows
// hits on pieces that are still falling.
BlockBase* MatchControl::fixedPosHappenEffectMatch(MatchInfoDef& info, int column, int row, bool anyDrop)
{
    if (!MatchDataPool::isOnBoard(column, row))
        return nullptr;
    BlockBase* hit = nullptr;
    ItemBase* item = dataPool->itemsAt(column, row)->getMaxPriorityNeedEffectMatchItem();
    Pieces* piece = dataPool->piecesAt(column, row);
    if (item && item->getOrderType() >= OrderInPlace)
    {
        itemIntoMatchStart(item, info);
        hit = item;
    }
    else if (piece && piece->couldMatchByEffect() && piece->getMatchState() == MatchStateNone &&
             (anyDrop || piece->getDropState() == DropStateNone))
    {
        piecesIntoMatchStart(piece, info);
        // An obstacle only sets the flag read by prepareIntoNextTurn; the items in its cell are
        // spared. Under any other piece the items are hit as well.
        if (piece->getPiecesType() == PiecesObstacle)
            HavePiecesObstacleMatched = true;
        else
            fixedPosHappenPiecesMatch(info, column, row);
        hit = piece;
    }
    else if (item)
    {
        itemIntoMatchStart(item, info);
        hit = item;
    }
    // Runs even when nothing was hit, since an empty cell can still receive jam carried by the
    // effect. It comes last because it needs to know what was hit.
    handleEffectMatchCreateJam(column, row, hit, &info);
    return hit;
}

ItemBase* MatchControl::fixedPosHappenEffectRoundMatch(int column, int row)
{
    ItemBase* item = dataPool->itemsAt(column, row)->getMaxPriorityNeedEffectRoundMatchItem();
    if (item)
    {
        MatchInfoDef info(MatchTypeNearEffect);
        itemIntoMatchStart(item, info);
    }
    return item;
}

// Handles a cell beside a normal match. An item that reacts to such neighbours takes the hit and
// shields the piece; without one, only a resting obstacle piece can be hit.
BlockBase* MatchControl::fixedPosHappenPiecesRoundMatch(const HandleRoundMatch& handle)
{
    const int column = handle.pos.column, row = handle.pos.row;
    ItemBase* item = dataPool->itemsAt(column, row)->getMaxPriorityNeedPiecesRoundMatchItem();
    // A level 2 fly is merely announced by its id; its level isn't touched, and the code goes on
    // to the piece.
    if (!item)
        if (ItemFly* fly = dataPool->getFlyAtColumnRow(column, row); fly && fly->getItemLevel() == 2)
        {
            unsigned long long id = fly->getObjUUID();
            MsgBase msg(MsgKindFlyNearMatch, &id);
            MsgDispatch::getInstance()->postMsg(MsgKindFlyNearMatch, &msg);
        }
    if (item)
    {
        // A colour stone reacts only if one of the neighbouring matches had its colour. On a
        // mismatch the cell is finished, and the piece there isn't tried.
        if (item->getItemType() == ItemTypeColourStone &&
            std::find(handle.piecesTypes.begin(), handle.piecesTypes.end(),
                      static_cast<ItemColourStone*>(item)->getMatchPiecesType()) == handle.piecesTypes.end())
            return nullptr;
        MatchInfoDef info(MatchTypeNearNormal, MatchWayNormal);
        itemIntoMatchStart(item, info);
        return item;
    }
    Pieces* piece = dataPool->piecesAt(column, row);
    if (!piecesCouldMatchByRoundOfNormal(piece))
        return nullptr;
    MatchInfoDef info(MatchTypeNearNormal, MatchWayNormal);
    piecesIntoMatchStart(piece, info);
    // In the first normal match the pending order for obstacles is cancelled directly. Later
    // matches set the flag, which prepareIntoNextTurn turns into the same zero.
    if (firstNormalMatch)
        dataPool->setNeedCreatePiecesObstacleNum(0);
    else
        HavePiecesObstacleMatched = true;
    return piece;
}

void MatchControl::handlePiecesRoundMatch(const std::vector<CreateRoundMatch>& creates)
{
    std::vector<HandleRoundMatch> handles;
    getHandleRoundMatchWithCreate(creates, handles);
    for (const HandleRoundMatch& handle : handles)
        fixedPosHappenPiecesRoundMatch(handle);
}

// Merges the neighbours of all matched cells into one entry per cell, so each is hit once per
// batch. If a cell of colour 1 and one of colour 3 share a neighbour, it gets one entry with types
// 1 and 3, and a colour stone there may answer to either.
void MatchControl::getHandleRoundMatchWithCreate(const std::vector<CreateRoundMatch>& creates,
                                                 std::vector<HandleRoundMatch>& out)
{
    std::vector<CoordinateInt> around;
    for (const CreateRoundMatch& create : creates)
    {
        around.clear();
        MatchDataPool::getSingleRoundPos(create.pos, around);
        for (const CoordinateInt& cell : around)
        {
            // A neighbour that was itself matched isn't a target; it was part of the match.
            if (checkRoundMatchContainPos(creates, cell))
                continue;
            auto known = std::find_if(out.begin(), out.end(),
                                      [&](const HandleRoundMatch& h) { return h.pos == cell; });
            if (known != out.end())
            {
                if (std::find(known->piecesTypes.begin(), known->piecesTypes.end(), create.piecesType) ==
                    known->piecesTypes.end())
                    known->piecesTypes.push_back(create.piecesType);
                continue;
            }
            HandleRoundMatch handle;
            handle.pos = cell;
            handle.piecesTypes.push_back(create.piecesType);
            out.push_back(handle);
        }
    }
}

bool MatchControl::checkRoundMatchContainPos(const std::vector<CreateRoundMatch>& list,
                                             const CoordinateInt& cell)
{
    return std::any_of(list.begin(), list.end(), [&](const CreateRoundMatch& c) { return c.pos == cell; });
}

// Copies the entry found into out. On false, out keeps its former content.
bool MatchControl::checkRoundMatchContainPos(const std::vector<HandleRoundMatch>& list,
                                             const CoordinateInt& cell, HandleRoundMatch& out)
{
    for (const HandleRoundMatch& handle : list)
        if (handle.pos == cell)
        {
            out = handle;
            return true;
        }
    return false;
}

// Carries out the neighbour hits collected by fixedPosHappenPiecesMatch. Targets are gathered for
// all records before the first hit, so a cell beside several struck cells is hit only once.
void MatchControl::handleEffectRoundMatch()
{
    if (effectRoundRecords.empty())
        return;
    std::vector<CoordinateInt> handled;
    std::vector<CoordinateInt> targets;
    std::vector<CoordinateInt> around;
    for (const EffectRoundRecord& record : effectRoundRecords)
    {
        const CoordinateInt cell(record.column, record.row);
        // Only the first record of a cell counts; a later one with another match type doesn't add
        // directions.
        if (MatchDataPool::isContainCoordinate(handled, cell))
            continue;
        handled.push_back(cell);
        around.clear();
        // A line affects just the cells beside its path: left and right for a column, above and
        // below for a row. Other types use the full surroundings.
        if (record.matchType == MatchTypeColumnLine)
            MatchDataPool::getSingleLeftRightPos(cell, around);
        else if (record.matchType == MatchTypeRowLine)
            MatchDataPool::getSingleTopDownPos(cell, around);
        else
            MatchDataPool::getSingleRoundPos(cell, around);
        for (const CoordinateInt& next : around)
            if (!MatchDataPool::isContainCoordinate(targets, next))
                targets.push_back(next);
    }
    // Cells whose item already took a hit that counts are passed over; otherwise one effect could
    // lower the same item twice.
    for (const CoordinateInt& target : targets)
        if (!MatchDataPool::isContainCoordinate(effectRoundMatchedPos, target))
            fixedPosHappenEffectRoundMatch(target.column, target.row);
    effectRoundRecords.clear();
    effectRoundMatchedPos.clear();
}

bool MatchControl::cellHasJam(int column, int row) const
{
    return dataPool->itemsAt(column, row)->isHaveFixedItem(ItemTypeJam);
}

// Spreads jam over a whole match if at least one of its cells has it. True means that jam was
// involved, even when all cells had it already and none was created.
bool MatchControl::checkMatchCreateJam(const std::vector<CoordinateInt>& cells)
{
    if (std::none_of(cells.begin(), cells.end(),
                     [&](const CoordinateInt& c) { return cellHasJam(c.column, c.row); }))
        return false;
    std::vector<ItemJam*> created;
    for (const CoordinateInt& cell : cells)
    {
        if (cellHasJam(cell.column, cell.row))
            continue;
        // The new jam is handed to the cell's item stack; the created list only borrows the
        // pointers for the message.
        auto* jam = new ItemJam(cell.column, cell.row);
        dataPool->addItemAtColumnRow(jam, cell.column, cell.row);
        dataPool->completeFixedTypeMission(MissionJam, cell.column, cell.row);
        created.push_back(jam);
    }
    if (!created.empty())
    {
        MsgCreateJam msg(created);
        MsgDispatch::getInstance()->postMsg(MsgKindCreateJam, &msg);
    }
    return true;
}

bool MatchControl::tryCreateJamAtColumnRow(int column, int row)
{
    if (cellHasJam(column, row))
        return false;
    auto* jam = new ItemJam(column, row);
    dataPool->addItemAtColumnRow(jam, column, row);
    dataPool->completeFixedTypeMission(MissionJam, column, row);
    MsgCreateJam msg(jam);
    MsgDispatch::getInstance()->postMsg(MsgKindCreateJam, &msg);
    return true;
}

// Lets a moving effect carry jam from cell to cell through info->carryJam, so one info must be
// passed along the whole path. If a row line crosses columns 2 to 5 and column 3 has jam, then 4
// and 5 get jam while 2, already passed, doesn't.
void MatchControl::handleEffectMatchCreateJam(int column, int row, BlockBase* hit, MatchInfoDef* info)
{
    if (!MatchDataPool::isOnBoard(column, row))
        return;
    const bool line = isLineType(info->matchType);
    if (hit && hit->getBlockType() == BlockTypePieces)
    {
        auto* piece = static_cast<Pieces*>(hit);
        // Pieces other than normal or colour ones neither give nor take jam, but they don't stop
        // it: carryJam stays as it is for the next cell.
        if (!piece->isNormalOrColorPieces())
            return;
        if (info->carryJam)
            tryCreateJamAtColumnRow(column, row);
        else if (line && cellHasJam(column, row))
            info->carryJam = true;
        return;
    }
    if (hit)
    {
        const bool occupies = static_cast<ItemBase*>(hit)->getIsOccupyTerrain();
        // An item that occupies the terrain blocks the jam: a line loses what it carries and has
        // to cross another jam cell to pick it up again. Other match types keep the flag.
        if (line && info->carryJam && occupies)
            info->carryJam = false;
        else if (info->carryJam && !occupies)
            tryCreateJamAtColumnRow(column, row);
        else if (line && !info->carryJam && cellHasJam(column, row) && !occupies)
            info->carryJam = true;
        return;
    }
    // With nothing hit, jam is laid only where there is a tile and no item occupies the terrain.
    if (dataPool->tileAt(column, row) && !dataPool->itemsAt(column, row)->isHaveOccupyTerrain() &&
        info->carryJam)
        tryCreateJamAtColumnRow(column, row);
}

// Creates what comes out of the matched gifts. It has to run after the gift piece has left its
// cell: an occupied cell is skipped, and the clear at the end drops its position for good.
void MatchControl::handleGiftPiecesCreate()
{
    for (const CoordinateInt& cell : giftPiecesPos)
    {
        const int colour = dataPool->randomGetPiecesType(true);
        const int* weights = dataPool->giftRandomWeights;
        const int total = weights[0] + weights[1] + weights[2] + weights[3];
        int effect = EffectNone;
        if (total > 0)
        {
            // Weighted draw by running sum. With weights 50, 20, 20, 10 and r = 75, the sums are
            // 50, 70, 90, so index 2 wins and gives EffectColumnLine. An entry of weight 0 can't
            // win, as the sum doesn't grow there. If the total is 0, the effect stays EffectNone.
            const int r = MatchDataPool::RandomInt(1, total);
            for (int k = 0, sum = 0; k < kGiftOutcomes; ++k)
            {
                sum += weights[k];
                if (sum >= r)
                {
                    effect = kGiftEffects[k];
                    break;
                }
            }
        }
        if (colour < 0 || dataPool->piecesAt(cell.column, cell.row))
            continue;
        Pieces* piece = dataPool->createPiecesAtColumnRow(cell.column, cell.row, colour, effect);
        std::vector<BlockBase*> blocks{piece};
        MsgGiftPiecesMatch msg(&blocks);
        MsgDispatch::getInstance()->postMsg(MsgKindGiftPiecesMatch, &msg);
    }
    giftPiecesPos.clear();
}

void MatchControl::checkCollectPiecesBeCollected(Pieces* piece)
{
    // Called each frame for pieces at rest in MatchStateNone. Starting the match changes that
    // state, which keeps a piece from being collected twice.
    if (!piece || !piece->isCollectionTypePieces() || piece->getMatchState() != MatchStateNone ||
        piece->getDropState() != DropStateNone ||
        !dataPool->itemsAt(piece->getColumn(), piece->getRow())->isHaveCollectionHole())
        return;
    MatchInfoDef info(MatchTypePlain, MatchWayCollected);
    piecesIntoMatchStart(piece, info);
    dataPool->collectOnBoardMap[MatchDataPool::getCollectMissionTypeOfPiecesType(piece->getPiecesType())] -=
        1;
    MatchDataPool& pool = *dataPool;
    const int onBoard = pool.getCollectMissionCurrentNum();
    // Orders enough new collection pieces to get back to the minimum, capped by what the mission
    // still lacks. With a minimum of 3, 1 on the board and nothing ordered, 2 are wanted; if 10
    // are needed in total and 8 collected, still is 10 - (8 + 1) = 1, so only 1 is ordered.
    if (pool.getCollectMinNum() > onBoard)
    {
        pool.setNeedCreateCollectNum(pool.getNeedCreateCollectNum() + pool.getCollectMinNum() - onBoard);
        const int still =
            pool.getCollectMissionTotalNeedNum() - (pool.getCollectMissionCollectedNum() + onBoard);
        if (pool.getNeedCreateCollectNum() > still)
            pool.setNeedCreateCollectNum(still);
    }
}

// Releases each bear whose cells are all free of ice cake. The cells it covered go to waitMatchPos
// and are struck later by handleMatchAtWaitMatchPos.
bool MatchControl::checkBearBottomIceFind()
{
    auto& bears = dataPool->bearBottomIceList;
    if (bears.empty())
        return false;
    bool found = false;
    for (size_t i = 0; i < bears.size();)
    {
        ItemBearBottomIce* bear = bears[i];
        const auto& cells = bear->getHoldPositionList();
        const bool iced =
            std::any_of(cells.begin(), cells.end(),
                        [&](const CoordinateInt& c)
                        { return dataPool->itemsAt(c.column, c.row)->isHaveFixedItem(ItemTypeIceCake); });
        if (iced)
        {
            ++i;
            continue;
        }
        MatchInfoDef info(MatchTypePlain, MatchWayNormal);
        itemIntoMatchStart(bear, info);
        // Erasing removes only the pointer from the list, not the bear, so cells, which refers to
        // the bear's own positions, can still be read below. The index stays, as the next bear
        // moves into this slot.
        bears.erase(bears.begin() + static_cast<std::ptrdiff_t>(i));
        waitMatchPos.insert(waitMatchPos.end(), cells.begin(), cells.end());
        found = true;
    }
    return found;
}

void MatchControl::handleMatchAtWaitMatchPos()
{
    if (waitMatchPos.empty())
        return;
    // The list is taken over before the hits start, so positions added meanwhile wait for the next
    // call instead of disturbing this loop. The clear is needed because a moved-from vector has no
    // guaranteed content.
    const std::vector<CoordinateInt> cells = std::move(waitMatchPos);
    waitMatchPos.clear();
    for (const CoordinateInt& cell : cells)
    {
        // A fresh info per cell keeps carried jam from passing between cells that aren't on one
        // path.
        MatchInfoDef info(MatchTypePlain);
        fixedPosHappenEffectMatch(info, cell.column, cell.row, false);
    }
}

// Asked only on a still board with no effect record left, so no burst is running while it looks.
bool MatchControl::checkJellyCakeBomb()
{
    if (dataPool->jellyCakeList.empty())
        return false;
    bool burst = false;
    for (ItemJellyCake* cake : dataPool->jellyCakeList)
    {
        auto& related = cake->getRelatedJellyCake();
        // The cake bursts only when it and all its related parts are down to level 0; a single
        // part with level left holds it back.
        if (cake->getItemLevel() > 0 || std::any_of(related.begin(), related.end(),
                                                    [](ItemJellyCake* p) { return p->getItemLevel() > 0; }))
            continue;
        appendRecord(new JellyCakeBombMatchDelay(cake->getColumn(), cake->getRow(), cake, kJellyCakeDelay));
        // Adds one drop lock per bursting cake. jellyCakeBombOver takes it back, so the two must
        // stay paired or the board would remain locked.
        dataPool->setLockDropTimes(dataPool->getLockDropTimes() + 1);
        std::vector<ItemJellyCake*> copy = related;
        // The message points at local data, so receivers must be done with it, or have copied it,
        // when postMsg returns.
        MsgJellyCakeBombStart msg(cake, &copy);
        MsgDispatch::getInstance()->postMsg(MsgKindJellyCakeBombStart, &msg);
        burst = true;
    }
    return burst;
}

// Ends the burst begun in checkJellyCakeBomb. Parts and cake are taken out of their cell stacks
// before deletion, as the stacks would otherwise hold dangling pointers. The cake goes last,
// because the list of parts is read through it.
void MatchControl::jellyCakeBombOver(ItemJellyCake* cake)
{
    for (ItemJellyCake* part : cake->getRelatedJellyCake())
    {
        dataPool->itemsAt(part->getColumn(), part->getRow())->removeItem(part);
        delete part;
    }
    std::erase(dataPool->jellyCakeList, cake);
    dataPool->itemsAt(cake->getColumn(), cake->getRow())->removeItem(cake);
    delete cake;
    dataPool->setLockDropTimes(dataPool->getLockDropTimes() - 1);
}

void MatchControl::checkMagicStoneShowMagic(ItemMagicStone* stone)
{
    if (!stone->getNeedShowMagic())
        return;
    auto* record = appendRecord(new MagicStoneMatchDelay(stone->getColumn(), stone->getRow(), stone,
                                                         kMagicStoneDuration, kMagicStoneDelay));
    // A stone set off by another joins the running sequence; one set off by anything else starts a
    // new one. The list is shared, not copied, so each record of the chain sees all the stones
    // that have fired, which is what itemIntoMatchStart checks.
    record->sequence =
        activeStoneSequence ? activeStoneSequence : std::make_shared<std::vector<unsigned long long>>();
    record->sequence->push_back(stone->getObjUUID());
    MsgMagicStoneBombStart msg(stone);
    MsgDispatch::getInstance()->postMsg(MsgKindMagicStoneBombStart, &msg);
}

// Lists the colours a colour effect may choose, each once, in the order the scan meets them. A
// colour counts only if at least one of its pieces is idle, uncovered, not combining and not
// already targeted. The list is empty if there is none.
std::vector<int> MatchControl::getCouldSelectByColorEffectType()
{
    std::vector<int> colours;
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
        {
            Pieces* piece = dataPool->piecesAt(c, r);
            if (!piece || piece->getMatchState() != MatchStateNone || !piece->isNormalTypePieces() ||
                piece->getBeInCombining() || dataPool->itemsAt(c, r)->isHaveOverCoverPieces() ||
                dataPool->getExistStateAtColumnRow(c, r, ColorTargeted))
                continue;
            if (std::find(colours.begin(), colours.end(), piece->getPiecesType()) == colours.end())
                colours.push_back(piece->getPiecesType());
            // Once all colours are found, the rest of the board can't add anything.
            if (static_cast<int>(colours.size()) >= MatchDataPool::S_TotalColor)
                return colours;
        }
    return colours;
}

// Both line directions share one counter. An effect not listed here is still passed on, under
// StatisticNone.
void MatchControl::increaseCombineStatistic(int effect, int count)
{
    int key = StatisticNone;
    if (effect == EffectColumnLine || effect == EffectRowLine)
        key = StatisticLineCreated;
    else if (effect == EffectBomb)
        key = StatisticBombCreated;
    else if (effect == EffectColor)
        key = StatisticColorCreated;
    dataPool->increaseFixedTypeStatistic(key, count);
}
