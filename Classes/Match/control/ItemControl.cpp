/*
 * Gives the obstacles on the board their own behaviour, working on the cell stacks, pieces and
 * item lists of the shared MatchDataPool. setItemsBeforeStart runs once after the deal: it ties
 * flies to their pieces, places random bears and links the moving boards. After that each check
 * method lets one kind of obstacle act and returns whether it did, changing the pool and posting a
 * message that describes the change. A fly is known both by its cell and by its attached piece,
 * and the two must change together.
 */
#include "Match/control/ItemControl.h"

#include "Match/message/MatchMessages.h"
#include "Match/message/MsgDispatch.h"

#include <algorithm>

namespace
{
// Orientation codes of a randomBearList entry; with any other value randomCreateBear picks the
// orientation by a random draw.
constexpr int kUpright = 0;
constexpr int kRotated = 1;
// Piece type that a brooding egg gives its chosen pieces; pieces that already have it are not
// candidates.
constexpr int kEggColour = 2;

// Greatest row first, then smallest column: (3, 5) comes before (1, 4), and (1, 4) before (2, 4).
bool flyOrder(const ItemFly* a, const ItemFly* b)
{
    return a->getRow() != b->getRow() ? a->getRow() > b->getRow() : a->getColumn() < b->getColumn();
}

// Corner of a moving board from where its feeder and its target lie.
int cornerOf(int feederSide, int targetSide)
{
    struct Entry
    {
        int feeder, target, corner;
    };
    // The eight right-angle pairs. A feeder on the right with the target above gives
    // CornerRightAbove; swapping the two sides gives CornerAboveRight, so the direction of travel
    // matters.
    constexpr Entry kCorners[] = {
        {DirectionRight, DirectionUp, CornerRightAbove},   {DirectionRight, DirectionDown, CornerRightBelow},
        {DirectionDown, DirectionRight, CornerBelowRight}, {DirectionDown, DirectionLeft, CornerBelowLeft},
        {DirectionLeft, DirectionUp, CornerLeftAbove},     {DirectionLeft, DirectionDown, CornerLeftBelow},
        {DirectionUp, DirectionRight, CornerAboveRight},   {DirectionUp, DirectionLeft, CornerAboveLeft},
    };
    for (const Entry& e : kCorners)
        if (e.feeder == feederSide && e.target == targetSide)
            return e.corner;
    // Pairs of opposite or equal sides have no entry and count as straight.
    return CornerStraight;
}
} // namespace

// Stops at the first step that fails, with the reason in error. The start pieces must already be
// dealt, because a fly without a piece under it refuses the level.
bool ItemControl::setItemsBeforeStart(std::string& error)
{
    if (!setItemsWithPieces(error))
        return false;
    if (!randomCreateBear())
    {
        error = "randomBear: the bears do not fit under the ice of the candidate cells";
        return false;
    }
    processTransBoard();
    return true;
}

// Ties each fly to the piece in its cell and registers it in flyList. Scanning from the greatest
// row down and by rising column leaves the list in the order flyOrder defines.
bool ItemControl::setItemsWithPieces(std::string& error)
{
    for (int row = TotalNumRows - 1; row >= 0; --row)
        for (int column = 0; column < TotalNumColumns; ++column)
            for (ItemBase* item : dataPool->itemsAt(column, row)->getItems())
            {
                if (item->getItemType() != ItemTypeFly)
                    continue;
                Pieces* piece = dataPool->piecesAt(column, row);
                if (!piece)
                {
                    error = "element (" + std::to_string(column) + ", " + std::to_string(row) +
                            "): a fly on a cell without a piece";
                    return false;
                }
                // The item type test above is what makes this cast valid.
                auto* fly = static_cast<ItemFly*>(item);
                fly->setAttachPieces(piece);
                dataPool->flyList.push_back(fly);
            }
    return true;
}

// Entry k of randomBearList holds the count and orientation of the bears of level k + 1. Positions
// are first worked out as plain coordinates and bears are created only when the whole plan fits,
// so a failure leaves the board without any random bear.
bool ItemControl::randomCreateBear()
{
    auto& wanted = dataPool->randomBearList;
    if (wanted.empty())
        return true;
    std::vector<CoordinateInt> existing;
    for (ItemBearBottomIce* bear : dataPool->bearBottomIceList)
        existing.insert(existing.end(), bear->getHoldPositionList().begin(),
                        bear->getHoldPositionList().end());
    // Grows with each planned bear, while existing keeps only the cells held by bears already on
    // the board, ready for a restart.
    std::vector<CoordinateInt> occupied = existing;
    std::vector<RecordRandomAddBear> plan;
    int restarts = 0;
    // Runs from the highest level down: with three entries, levels 3, 2 and 1.
    for (int k = static_cast<int>(wanted.size()) - 1; k >= 0; --k)
    {
        const auto [count, orientation] = wanted[static_cast<size_t>(k)];
        if (count == 0)
            continue;
        std::vector<CoordinateInt> candidates = dataPool->bearCandidateList;
        bool restarted = false;
        for (int placed = 0; placed < count && !restarted;)
        {
            MatchDataPool::removeSameCoordinate(candidates, occupied);
            if (candidates.empty())
            {
                // Running out of candidates means the earlier draws blocked the rest, so the whole
                // plan is dropped, not just this entry. The count spans the whole call: 200
                // restarts are allowed and the next shortage gives up.
                if (++restarts > kMaxBearPlanRestarts)
                    return false;
                occupied = existing;
                plan.clear();
                restarted = true;
                break;
            }
            const size_t i =
                static_cast<size_t>(MatchDataPool::RandomInt(0, static_cast<int>(candidates.size()) - 1));
            const CoordinateInt anchor = candidates[i];
            const int level = k + 1;
            bool fitted = false;
            if (orientation == kUpright || orientation == kRotated)
            {
                // With a fixed orientation the anchor gets a single try; the other orientation is
                // not considered.
                fitted = checkCouldAddNewBear(anchor, level, orientation == kRotated, occupied);
                if (fitted)
                    plan.emplace_back(anchor.column, anchor.row, level, orientation);
            }
            else
            {
                // Tries the drawn orientation, then the other one. With r = 1 the rotated form
                // goes first; if only the upright one fits, 1 - r records 0. The failed first try
                // reserves nothing, so the second sees the same occupied cells.
                const int r = MatchDataPool::RandomInt(0, 1);
                if (checkCouldAddNewBear(anchor, level, r == 1, occupied))
                    fitted = true, plan.emplace_back(anchor.column, anchor.row, level, r);
                else if (checkCouldAddNewBear(anchor, level, r != 1, occupied))
                    fitted = true, plan.emplace_back(anchor.column, anchor.row, level, 1 - r);
            }
            // Every pass either places a bear or drops an anchor from this entry's candidates, so
            // the loop ends.
            if (fitted)
                ++placed;
            else
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (restarted)
            k = static_cast<int>(wanted.size()); // the loop's decrement starts again from the last entry
    }
    // The plan is complete here, so creating the bears needs no further checks.
    for (const RecordRandomAddBear& planned : plan)
    {
        auto* bear = new ItemBearBottomIce(planned.level);
        bear->setPositionAndRotate(planned.column, planned.row, planned.rotate != 0);
        dataPool->addItemAtColumnRow(bear, planned.column, planned.row);
        dataPool->bearBottomIceList.push_back(bear);
    }
    return true;
}

// Each cell the bear would hold must be on the board, have an ice cake and be free. Success also
// reserves the cells in occupied; failure leaves the list unchanged. The bounds are tested first
// so that itemsAt gets only cells on the board.
bool ItemControl::checkCouldAddNewBear(const CoordinateInt& anchor, const int& level, const bool& rotate,
                                       std::vector<CoordinateInt>& occupied)
{
    std::vector<CoordinateInt> cells;
    MatchDataPool::getBearBottomIceHoldPosList(anchor, level, rotate, cells);
    for (const CoordinateInt& cell : cells)
        if (cell.column < 0 || cell.column >= TotalNumColumns || cell.row < 0 || cell.row >= TotalNumRows ||
            !dataPool->itemsAt(cell.column, cell.row)->isHaveFixedItem(ItemTypeIceCake) ||
            MatchDataPool::isContainCoordinate(occupied, cell))
            return false;
    occupied.insert(occupied.end(), cells.begin(), cells.end());
    return true;
}

// Same ice and overlap rules for a ready list of cells, but nothing is reserved and bounds are not
// tested, so the cells must already lie on the board.
bool ItemControl::checkCouldAddNewBear(const std::vector<CoordinateInt>& cells,
                                       const std::vector<CoordinateInt>& occupied)
{
    for (const CoordinateInt& cell : cells)
        if (!dataPool->itemsAt(cell.column, cell.row)->isHaveFixedItem(ItemTypeIceCake) ||
            MatchDataPool::isContainCoordinate(occupied, cell))
            return false;
    return true;
}

// Links each feeder to the board it delivers to and works out how each board is drawn: as a long
// jump, a corner or, by default, neither.
void ItemControl::processTransBoard()
{
    for (ItemTransBoard* board : dataPool->transBoardList)
    {
        const CoordinateInt pos(board->getColumn(), board->getRow());
        const CoordinateInt target(board->getTransColumn(), board->getTransRow());
        ItemTransBoard* feeder = getTransBoardWithTarget(pos.column, pos.row);
        if (feeder)
            feeder->setTargetTransBoard(board);
        // A target that is not next to the board is a jump and has no corner. The feeder was
        // linked above, before this early continue, so jumping boards are still part of the chain.
        if (!MatchDataPool::checkTwoPosAdjacent(pos, target))
        {
            board->setTransLongDistance(true);
            continue;
        }
        if (!feeder)
            continue;
        const CoordinateInt from(feeder->getColumn(), feeder->getRow());
        // A bend needs the feeder and the target to differ in both column and row. For a board at
        // (4, 4), feeder (5, 4) and target (4, 5) make a corner; feeder (3, 4) and target (5, 4)
        // share a row and do not.
        if (MatchDataPool::checkTwoPosAdjacent(pos, from) && from.column != target.column &&
            from.row != target.row)
            board->setCornerType(cornerOf(MatchDataPool::getDirectionWithTwoPos(pos, from),
                                          MatchDataPool::getDirectionWithTwoPos(pos, target)));
    }
}

// Finds the board that delivers to this cell, or nullptr if none does. The transport walk uses it
// to go backwards along a loop.
ItemTransBoard* ItemControl::getTransBoardWithTarget(int column, int row)
{
    for (ItemTransBoard* board : dataPool->transBoardList)
        if (board->getTransColumn() == column && board->getTransRow() == row)
            return board;
    return nullptr;
}

// Moves every loop of boards by one step. The result is true whenever the level has boards.
bool ItemControl::checkTransBoard()
{
    if (dataPool->transBoardList.empty())
        return false;
    for (;;)
    {
        // One run marks all boards of its loop, so the next unmarked board belongs to another
        // loop.
        auto next = std::find_if(dataPool->transBoardList.begin(), dataPool->transBoardList.end(),
                                 [](ItemTransBoard* b) { return !b->getHadTransOver(); });
        if (next == dataPool->transBoardList.end())
            break;
        transBoardRunWithFixedBoard(*next);
    }
    // Without this reset the next call would find every board done and move nothing.
    for (ItemTransBoard* board : dataPool->transBoardList)
        board->setHadTransOver(false);
    return true;
}

// The load refused boards that do not form closed loops, so this walk returns to its start.
void ItemControl::transBoardRunWithFixedBoard(ItemTransBoard* start)
{
    MatchDataPool& pool = *dataPool;
    // The walk goes against the direction of travel, so each cell is emptied before it is filled.
    // Only the start's content must be set aside. For A to B to C to A, starting at A: A is saved,
    // C moves to A, B moves to C, and the saved content goes to B.
    Pieces* savedPiece = pool.piecesAt(start->getColumn(), start->getRow());
    std::vector<ItemBase*> savedItems;
    pool.itemsAt(start->getColumn(), start->getRow())->removeAwayWithTransBoard(savedItems);
    ItemTransBoard* cur = start;
    for (;;)
    {
        ItemTransBoard* feeder = getTransBoardWithTarget(cur->getColumn(), cur->getRow());
        // Marked before the test for the start, so that the start board is marked too when the
        // loop closes.
        feeder->setHadTransOver(true);
        if (feeder == start)
            break;
        Pieces* piece = pool.piecesAt(feeder->getColumn(), feeder->getRow());
        pool.setPiecesAt(feeder->getColumn(), feeder->getRow(), nullptr);
        pool.addPiecesAtColumnRow(piece, cur->getColumn(), cur->getRow());
        std::vector<ItemBase*> items;
        pool.itemsAt(feeder->getColumn(), feeder->getRow())->removeAwayWithTransBoard(items);
        pool.addItemsAtColumnRow(items, cur->getColumn(), cur->getRow());
        // The message is a local object, so a receiver that needs its data later must copy it
        // rather than keep the pointer.
        MsgItemTransBoard msg(feeder, cur, piece, items);
        MsgDispatch::getInstance()->postMsg(MsgKindItemTransBoard, &msg);
        cur = feeder;
    }
    // Here cur is the board that start delivers to, and its own content has already moved on.
    pool.addPiecesAtColumnRow(savedPiece, cur->getColumn(), cur->getRow());
    pool.addItemsAtColumnRow(savedItems, cur->getColumn(), cur->getRow());
    MsgItemTransBoard msg(start, cur, savedPiece, savedItems);
    MsgDispatch::getInstance()->postMsg(MsgKindItemTransBoard, &msg);
}

// Makes flies follow their pieces: when a piece has changed cell, its fly moves to the same cell's
// stack. The drawn position is copied even if the cell is unchanged, and the message goes out on
// every call.
void ItemControl::handleItemsChangeAfterDrop(float dt)
{
    (void)dt;
    for (ItemFly* fly : dataPool->flyList)
    {
        Pieces* piece = fly->getAttachPieces();
        // MatchControl::destroyPiece clears this link when the piece goes; such a fly keeps its
        // cell and position.
        if (!piece)
            continue;
        if (piece->getColumn() != fly->getColumn() || piece->getRow() != fly->getRow())
        {
            if (MatchDataPool::isOnBoard(fly->getColumn(), fly->getRow()))
                dataPool->itemsAt(fly->getColumn(), fly->getRow())->removeItem(fly);
            dataPool->addItemAtColumnRow(fly, piece->getColumn(), piece->getRow());
        }
        fly->setCurrentPos(piece->getCurrentPos());
    }
    MsgItemFlyDrop msg(dataPool->flyList);
    MsgDispatch::getInstance()->postMsg(MsgKindItemFlyDrop, &msg);
}

// A fly may land wherever chocolate could spread. The board test comes first because neighbours of
// an edge cell can lie outside.
bool ItemControl::checkFlyEnableAtColumnRow(int column, int row)
{
    if (!MatchDataPool::isOnBoard(column, row))
        return false;
    return chocolateCouldCoverAtColumnRow(column, row);
}

// Needs a normal or colour piece with no item above order 0 on it. Callers rely on a true result
// to mean that the cell has a piece.
bool ItemControl::chocolateCouldCoverAtColumnRow(int column, int row)
{
    Pieces* piece = dataPool->piecesAt(column, row);
    return piece && piece->isNormalOrColorPieces() &&
           !dataPool->itemsAt(column, row)->isHaveHigherOrderItem(0);
}

// Draws one of the four side neighbours that can take a fly; out is left untouched when there is
// none.
bool ItemControl::randomGetFlyEnbaleToPos(ItemFly* fly, CoordinateInt& out)
{
    const int c = fly->getColumn(), r = fly->getRow();
    std::vector<CoordinateInt> candidates;
    for (const CoordinateInt& cell :
         {CoordinateInt(c, r + 1), CoordinateInt(c, r - 1), CoordinateInt(c - 1, r), CoordinateInt(c + 1, r)})
        if (checkFlyEnableAtColumnRow(cell.column, cell.row))
            candidates.push_back(cell);
    if (candidates.empty())
        return false;
    out =
        candidates[static_cast<size_t>(MatchDataPool::RandomInt(0, static_cast<int>(candidates.size()) - 1))];
    return true;
}

// Sorts flyList in place, since each jump changes the stacks that later flies see and the order
// therefore affects the outcome. False means that no fly could move, and then no message is sent.
bool ItemControl::checkFlyJump()
{
    auto& flies = dataPool->flyList;
    if (flies.empty())
        return false;
    std::stable_sort(flies.begin(), flies.end(), flyOrder);
    std::vector<ItemFly*> jumped;
    for (ItemFly* fly : flies)
    {
        CoordinateInt to;
        // Flies marked for breaking stay where they are for checkFlyBreakDown and use up no random
        // draw.
        if (fly->getNeedBreakDown() || !randomGetFlyEnbaleToPos(fly, to))
            continue;
        dataPool->itemsAt(fly->getColumn(), fly->getRow())->removeItem(fly);
        dataPool->addItemAtColumnRow(fly, to.column, to.row);
        // The link must change with the cell, or handleItemsChangeAfterDrop would carry the fly
        // back to its old piece.
        fly->setAttachPieces(dataPool->piecesAt(to.column, to.row));
        jumped.push_back(fly);
    }
    if (jumped.empty())
        return false;
    MsgItemFlyJump msg(jumped);
    MsgDispatch::getInstance()->postMsg(MsgKindItemFlyJump, &msg);
    return true;
}

bool ItemControl::checkFlyBreakDown()
{
    // A separate list is needed because new flies are appended to flyList below, which could
    // invalidate an iteration over it.
    std::vector<ItemFly*> marked;
    for (ItemFly* fly : dataPool->flyList)
        if (fly->getNeedBreakDown())
            marked.push_back(fly);
    if (marked.empty())
        return false;
    std::stable_sort(marked.begin(), marked.end(), flyOrder);
    for (ItemFly* fly : marked)
    {
        ItemFly* created = nullptr;
        CoordinateInt to;
        if (randomGetFlyEnbaleToPos(fly, to))
        {
            // The new fly starts at level 1 whatever the level of the marked one.
            created = new ItemFly(1);
            dataPool->addItemAtColumnRow(created, to.column, to.row);
            created->setAttachPieces(dataPool->piecesAt(to.column, to.row));
            dataPool->flyList.push_back(created);
        }
        // The marked fly loses a level even when no neighbour had room; created is then null in
        // the message. A level 2 fly with room becomes level 1 beside a new level 1 fly.
        fly->setItemLevel(fly->getItemLevel() - 1);
        fly->setNeedBreakDown(false);
        MsgItemFlyBreakDown msg(fly, created);
        MsgDispatch::getInstance()->postMsg(MsgKindItemFlyBreakDown, &msg);
    }
    return true;
}

// Collects uncovered normal pieces that carry no effect and do not yet have the egg colour. The S_
// bounds are inclusive.
void ItemControl::findPiecesForEggBrood(std::set<Pieces*, ById>& out)
{
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
        {
            Pieces* piece = dataPool->piecesAt(c, r);
            if (piece && piece->isNormalTypePieces() && piece->isEffectNone() &&
                piece->getPiecesType() != kEggColour && !dataPool->itemsAt(c, r)->isHaveHigherOrderItem(0))
                out.insert(piece);
        }
}

bool ItemControl::checkEggBrood()
{
    if (dataPool->eggList.empty())
        return false;
    bool result = false;
    bool gathered = false;
    std::set<Pieces*, ById> candidates;
    for (ItemEgg* egg : dataPool->eggList)
    {
        if (!egg->getNeedBrood())
            continue;
        result = true;
        // The board is scanned only once an egg needs it. All eggs then draw from the same
        // shrinking set, so no piece is chosen twice.
        if (!gathered)
        {
            findPiecesForEggBrood(candidates);
            gathered = true;
        }
        std::vector<Pieces*> chosen;
        // Stops early when candidates run out: with a create number of 3 and four candidates, the
        // first egg gets three and the second one. An egg left with none still broods.
        for (int k = 0; k < dataPool->getEggCreateNum() && !candidates.empty(); ++k)
        {
            auto it = candidates.begin();
            std::advance(it, MatchDataPool::RandomInt(0, static_cast<int>(candidates.size()) - 1));
            chosen.push_back(*it);
            candidates.erase(it);
        }
        for (Pieces* piece : chosen)
            piece->setPiecesType(kEggColour);
        egg->setNeedBrood(false);
        // The egg starts over from its full level.
        egg->setItemLevel(ItemEgg::getMaxLevel());
        MsgItemEggBrood msg(egg, chosen);
        MsgDispatch::getInstance()->postMsg(MsgKindItemEggBrood, &msg);
    }
    return result;
}

// Covers one neighbouring piece of the sources with a new chocolate of level 1.
bool ItemControl::spreadOnto(const std::vector<CoordinateInt>& sources, bool white)
{
    std::vector<CoordinateInt> around;
    MatchDataPool::getMultipleRoundPos(sources, around);
    // Pieces for which couldSwapMatchDirectly() holds are covered only when no other neighbour is
    // available.
    std::vector<CoordinateInt> plain, special;
    for (const CoordinateInt& cell : around)
        if (chocolateCouldCoverAtColumnRow(cell.column, cell.row))
            (dataPool->piecesAt(cell.column, cell.row)->couldSwapMatchDirectly() ? special : plain)
                .push_back(cell);
    if (plain.empty() && special.empty())
        return false;
    const std::vector<CoordinateInt>& from = plain.empty() ? special : plain;
    const CoordinateInt target =
        from[static_cast<size_t>(MatchDataPool::RandomInt(0, static_cast<int>(from.size()) - 1))];
    ItemBase* created = nullptr;
    if (white)
    {
        auto* item = new ItemWhiteChoc(1);
        dataPool->whiteChocList.push_back(item);
        created = item;
    }
    else
    {
        auto* item = new ItemChocolate(1);
        dataPool->chocolateList.push_back(item);
        created = item;
    }
    dataPool->addItemAtColumnRow(created, target.column, target.row);
    // When the mission is to clear all chocolate, each new one, white included, raises the target
    // by one.
    if (dataPool->getNeedRemoveAllChocolate())
        dataPool->missionTargetMap[MissionChocolate] += 1;
    std::vector<CoordinateInt> next;
    MatchDataPool::getSingleRoundPos(target, next);
    // Looks for a source next to the target, for the message only. The first neighbouring source
    // cell decides, and for ordinary chocolate a machine there serves if the cell has no
    // chocolate.
    ItemBase* source = nullptr;
    for (const CoordinateInt& cell : next)
    {
        if (!MatchDataPool::isContainCoordinate(sources, cell))
            continue;
        const MatchItem* stack = dataPool->itemsAt(cell.column, cell.row);
        source =
            white ? stack->getFixedTypeItem(ItemTypeWhiteChoc) : stack->getFixedTypeItem(ItemTypeChocolate);
        if (!source && !white)
            source = stack->getFixedTypeItem(ItemTypeChocMachine);
        break;
    }
    Pieces* covered = dataPool->piecesAt(target.column, target.row);
    // Posted while the covered piece still exists, so receivers can read it. The cell is then
    // cleared before the delete, which keeps the pool from holding a dangling pointer.
    MsgChocolateSpread msg(source, covered, created);
    MsgDispatch::getInstance()->postMsg(MsgKindChocolateSpread, &msg);
    dataPool->setPiecesAt(target.column, target.row, nullptr);
    delete covered;
    return true;
}

// A recorded chocolate match blocks spreading. Machines count as sources too, so chocolate can
// come back after the last one has been cleared.
bool ItemControl::checkChocolateDiffusion()
{
    if (dataPool->getHadChocolateMatched() ||
        (dataPool->chocolateList.empty() && dataPool->chocMachineList.empty()))
        return false;
    std::vector<CoordinateInt> sources;
    for (ItemChocolate* item : dataPool->chocolateList)
        sources.emplace_back(item->getColumn(), item->getRow());
    for (ItemChocMachine* item : dataPool->chocMachineList)
        sources.emplace_back(item->getColumn(), item->getRow());
    return spreadOnto(sources, false);
}

// Raises one randomly drawn level 1 white chocolate to level 2; the others stay as they are.
bool ItemControl::checkLevelOneWhiteChocGrow(std::vector<ItemWhiteChoc*>& small)
{
    if (small.empty())
        return false;
    ItemWhiteChoc* grow =
        small[static_cast<size_t>(MatchDataPool::RandomInt(0, static_cast<int>(small.size()) - 1))];
    grow->setItemLevel(2);
    MsgChocolateGrow msg(grow);
    MsgDispatch::getInstance()->postMsg(MsgKindChocolateGrow, &msg);
    return true;
}

bool ItemControl::checkLevelTwoWhiteChocDiffusion(std::vector<CoordinateInt>& grown)
{
    return !grown.empty() && spreadOnto(grown, true);
}

bool ItemControl::checkWhiteChocDiffusion()
{
    if (dataPool->getHadWhiteChocMatched() || dataPool->whiteChocList.empty())
        return false;
    std::vector<ItemWhiteChoc*> small;
    for (ItemWhiteChoc* item : dataPool->whiteChocList)
        if (item->getItemLevel() == 1)
            small.push_back(item);
    // Growing comes before the level 2 cells are gathered, so a lone level 1 white chocolate grows
    // and can spread in the same call. Both results are stored first, so growth never skips the
    // spreading.
    const bool grew = checkLevelOneWhiteChocGrow(small);
    std::vector<CoordinateInt> grown;
    for (ItemWhiteChoc* item : dataPool->whiteChocList)
        if (item->getItemLevel() == 2)
            grown.emplace_back(item->getColumn(), item->getRow());
    const bool spread = checkLevelTwoWhiteChocDiffusion(grown);
    return grew || spread;
}
