/*
 * Builds, fills, queries and tears down the grids of a level, and draws the random numbers its
 * rules depend on. The size globals are copied into the pool when initData builds the grids, and
 * cell lookups then use that copy. Level parameters and elements have to be filled in after
 * initData, which wipes them, and before initGameStart, which derives limits and mission targets
 * from them. The remaining methods are queries on the finished board, plus coordinate helpers that
 * need no board beyond its bounds.
 */
#include "Match/model/MatchDataPool.h"

#include <algorithm>
#include <cstdlib>

int TotalNumColumns = 9;
int TotalNumRows = 9;
int S_StartColumn = 0;
int S_EndColumn = 8;
int S_StartRow = 0;
int S_EndRow = 8;
int MatchDataPool::S_TotalColor = 0;

namespace
{
// Both streams are process-wide: they outlive any one level and any one director.
unsigned long long boardRandomState = 1102448343ULL;
unsigned long long moveAiRandomState = 2233435ULL;
constexpr unsigned long long kLcgMultiplier = 1103515245ULL;
constexpr unsigned long long kLcgIncrement = 12345ULL;
constexpr int kDefaultBoardSize = 9;
constexpr int kGiftOutcomes = 4;
constexpr int kDefaultGiftWeight = 100;

// Advances the state by one linear congruential step, wrapping at 64 bits, and returns bits 16 to
// 30, so the result lies in 0..32767. From state 1 the new state is 1103527590, and shifted right
// by 16 that gives 16838. A changed constant or an extra draw alters every later result of the
// same seed.
int step(unsigned long long& state)
{
    state = state * kLcgMultiplier + kLcgIncrement;
    return static_cast<int>((state >> 16) & 0x7FFF);
}
} // namespace

// Puts the size globals back to 9 by 9 but builds no grid. A different level size therefore has to
// be written to them after construction and before initData.
MatchDataPool::MatchDataPool()
{
    TotalNumColumns = kDefaultBoardSize;
    TotalNumRows = kDefaultBoardSize;
    S_StartColumn = 0;
    S_EndColumn = kDefaultBoardSize - 1;
    S_StartRow = 0;
    S_EndRow = kDefaultBoardSize - 1;
}

MatchDataPool::~MatchDataPool()
{
    deleteData();
}

int MatchDataPool::Random()
{
    return step(boardRandomState);
}
// Both ends are included and b must not be below a; b = a - 1 would divide by zero. With a = 1 and
// b = 6, a draw of 32767 leaves remainder 1 and returns 2. One number is consumed even when a
// equals b.
int MatchDataPool::RandomInt(int a, int b)
{
    return a + Random() % (b - a + 1);
}
int MatchDataPool::Random_Ai()
{
    return step(moveAiRandomState);
}
// Same arithmetic as RandomInt but on its own state, so draws made here do not shift the board's
// sequence.
int MatchDataPool::RandomInt_Ai(int a, int b)
{
    return a + Random_Ai() % (b - a + 1);
}
void MatchDataPool::setChessBoardSeed(unsigned long long seed)
{
    boardRandomState = seed;
}
void MatchDataPool::setMoveAiSeed(unsigned long long seed)
{
    moveAiRandomState = seed;
}

// Can be called again for the next level, since it frees the previous grids first. Both size
// globals must hold the new level's size by then.
void MatchDataPool::initData()
{
    deleteData();
    S_StartColumn = 0;
    S_EndColumn = TotalNumColumns - 1;
    S_StartRow = 0;
    S_EndRow = TotalNumRows - 1;
    gridColumns = TotalNumColumns;
    gridRows = TotalNumRows;
    const size_t cells = static_cast<size_t>(gridColumns) * static_cast<size_t>(gridRows);
    _chessBoard.assign(cells, nullptr);
    tileGrid.resize(cells);
    itemGrid.resize(cells);
    stateGrid.assign(cells, {});
    // Each cell gets its own tile and item stack, while pieces start as null. Cells the level does
    // not have lose their tile later through destroyTileAt.
    for (size_t i = 0; i < cells; ++i)
    {
        tileGrid[i] = new MatchTile();
        itemGrid[i] = new MatchItem();
    }
    resetLevelParameters();
}

// Returns the parameters to their defaults so that nothing carries over from the previous level.
// Counters that belong to a single play, such as RemainStep and RemainTime, are set in
// initGameStart instead.
void MatchDataPool::resetLevelParameters()
{
    MoveStep = 0;
    NeedCreateCollectNum = 0;
    TimeLimit = 0;
    StepLimit = 0;
    OneStarScore = 0;
    TwoStarScore = 0;
    ThreeStarScore = 0;
    CurrentScore = 0;
    LockDropTimes = 0;
    CollectMinNum = 1;
    IsCollectMission = false;
    PiecesObstacleMinNum = 0;
    EggCreateNum = 4;
    ChameleonNum = 0;
    ChameleonStep = 0;
    ExistJamNum = 0;
    NeedRemoveAllChocolate = false;
    LastSwapPiecesA = LastSwapPiecesB = nullptr;
    colorProbabilityList.clear();
    pendingEffectList.clear();
    randomEffectList.clear();
    startEmptyList.clear();
    bearCandidateList.clear();
    randomBearList.clear();
    clearElementLists();
    missionTargetMap.clear();
    missionProgressMap.clear();
    collectExpectMap.clear();
    collectOnBoardMap.clear();
    std::fill(giftRandomWeights, giftRandomWeights + kGiftOutcomes, kDefaultGiftWeight);
    scoreLog.clear();
    missionLog.clear();
    statisticMap.clear();
}

void MatchDataPool::clearElementLists()
{
    piecesCreateList.clear();
    transmitList.clear();
    chocolateList.clear();
    whiteChocList.clear();
    flyList.clear();
    eggList.clear();
    chocMachineList.clear();
    bearBottomIceList.clear();
    transBoardList.clear();
    jellyCakeList.clear();
}

// Does nothing without a board, so the destructor may run after an explicit call. Level parameters
// such as limits and missions survive; only initData resets those.
void MatchDataPool::deleteData()
{
    if (!hasBoard())
        return;
    // Slots may be null here, for empty cells and destroyed tiles, and deleting null has no
    // effect.
    for (size_t i = 0; i < _chessBoard.size(); ++i)
    {
        delete _chessBoard[i];
        delete tileGrid[i];
        delete itemGrid[i];
    }
    _chessBoard.clear();
    tileGrid.clear();
    itemGrid.clear();
    stateGrid.clear();
    gridColumns = gridRows = 0;
    // Every list below points into the grids just freed.
    LastSwapPiecesA = LastSwapPiecesB = nullptr;
    clearElementLists();
}

// The slot must become null: tileExists reads null as "no cell here", and deleteData would
// otherwise free the tile a second time. The item stack of the cell stays in place.
void MatchDataPool::destroyTileAt(int column, int row)
{
    delete tileGrid[index(column, row)];
    tileGrid[index(column, row)] = nullptr;
}

// Run once the level is loaded, because it reads the limits, the chocolate lists and the jam
// count. It leaves the grids as they are.
void MatchDataPool::initGameStart()
{
    LastSwapPiecesA = LastSwapPiecesB = nullptr;
    CurrentScore = 0;
    NeedCreatePiecesObstacleNum = 0;
    NeedCreateChameleonNum = 0;
    HadChocolateMatched = HadWhiteChocMatched = false;
    MoveStep = 0;
    RemainStep = StepLimit.GetValue();
    RemainTime = static_cast<float>(TimeLimit.GetValue());
    // Steps take precedence: a level with both a step and a time limit counts as step limited.
    if (StepLimit > 0)
        MissionLimitType = LimitStep;
    else if (TimeLimit > 0)
        MissionLimitType = LimitTime;
    // The target is taken from what lies on the board now and replaces any loaded value; 3
    // chocolates and 2 white ones give 5.
    if (NeedRemoveAllChocolate)
        missionTargetMap[MissionChocolate] = static_cast<int>(chocolateList.size() + whiteChocList.size());
    if (ExistJamNum > 0)
        initMissionCompleteNum(MissionJam, ExistJamNum);
    scoreLog.clear();
    missionLog.clear();
    statisticMap.clear();
}

// Returns the centre of a cell on a board that is itself centred on CenterPos, with y growing with
// the row. For 9 columns of width 10, column 0 lies at -45 + 5 = -40 from the centre, column 4 at
// 0 and column 8 at 40.
MatchVec2 MatchDataPool::pointForColumnRow(int column, int row) const
{
    const float w = Cof_TileWidth;
    const float h = Cof_TileHeight;
    return {CenterPos.x + (-w * static_cast<float>(TotalNumColumns)) / 2 +
                (static_cast<float>(column) * w + w / 2),
            CenterPos.y + (-h * static_cast<float>(TotalNumRows)) / 2 +
                (static_cast<float>(row) * h + h / 2)};
}

// Picks a colour by the level's weights if asked and possible, otherwise evenly among the enabled
// colours. Returns -1 when no colour is enabled, which callers have to handle before creating a
// piece. The weighted path does not look at colorEnable.
int MatchDataPool::randomGetPiecesType(bool useProbability)
{
    if (useProbability)
        for (const std::vector<int>& weights : colorProbabilityList)
        {
            // Entry 0 is the move count from which the row applies. The first row that applies and
            // has a positive total decides, so the order of the list matters: an early row with a
            // low threshold hides those after it.
            if (weights.empty() || weights[0] > MoveStep.GetValue())
                continue;
            int total = 0;
            for (size_t j = 1; j < weights.size(); ++j)
                total += weights[j];
            if (total <= 0)
                continue;
            // Walks the running sum until it reaches r. For {5, 20, 0, 30} the total is 50: r from
            // 1 to 20 gives type 1, 21 to 50 gives type 3, and type 2 with weight 0 is never
            // chosen.
            const int r = RandomInt(1, total);
            int sum = 0;
            for (size_t j = 1; j < weights.size(); ++j)
            {
                sum += weights[j];
                if (sum >= r)
                    return static_cast<int>(j);
            }
        }
    int enabled[kColourCount];
    int n = 0;
    // Piece types count from 1 but colorEnable from 0, hence the shift by one.
    for (int c = 1; c <= kColourCount; ++c)
        if (colorEnable[c - 1] == 1)
            enabled[n++] = c;
    if (n == 0)
        return -1;
    return enabled[RandomInt(0, n - 1)];
}

// Pieces already being matched are left out, as they are about to change or go.
int MatchDataPool::getFixedTypePiecesNumber(int piecesType) const
{
    int count = 0;
    for (Pieces* piece : _chessBoard)
        if (piece && piece->getPiecesType() == piecesType && piece->getMatchState() == MatchStateNone)
            ++count;
    return count;
}

// Lists each colour once, in the order met going up each column from the left. It stops as soon as
// S_TotalColor colours are found, so that value must be set before the call.
std::vector<int> MatchDataPool::getExistPiecesType() const
{
    std::vector<int> types;
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
        {
            Pieces* piece = piecesAt(c, r);
            if (!piece || !piece->isNormalTypePieces() || piece->getMatchState() != MatchStateNone)
                continue;
            if (std::find(types.begin(), types.end(), piece->getPiecesType()) == types.end())
                types.push_back(piece->getPiecesType());
            if (static_cast<int>(types.size()) >= S_TotalColor)
                return types;
        }
    return types;
}

// The pool owns the new piece through the grid. Whatever pointer the cell held is overwritten
// without being deleted, so the cell should be empty or its old piece kept elsewhere.
Pieces* MatchDataPool::createPiecesAtColumnRow(int column, int row, int piecesType, int effectType)
{
    auto* piece = new Pieces();
    piece->setPiecesType(piecesType);
    piece->setColumn(column);
    piece->setRow(row);
    piece->changePiecesEffect(effectType);
    piece->setMatchState(MatchStateNone);
    piece->setCurrentPos(pointForColumnRow(column, row));
    setPiecesAt(column, row, piece);
    return piece;
}

// Passing null empties the cell without deleting its piece, which is then the caller's to keep.
// When a piece moves, the caller also has to clear its former cell; a pointer left in two cells
// would be deleted twice by deleteData.
void MatchDataPool::addPiecesAtColumnRow(Pieces* piece, int column, int row)
{
    setPiecesAt(column, row, piece);
    if (!piece)
        return;
    piece->setColumn(column);
    piece->setRow(row);
    piece->setCurrentPos(pointForColumnRow(column, row));
}

// The item learns its place before it joins the stack. Registering it in a typed list such as
// flyList is a separate step.
void MatchDataPool::addItemAtColumnRow(ItemBase* item, int column, int row)
{
    item->setColumn(column);
    item->setRow(row);
    item->setCurrentPos(pointForColumnRow(column, row));
    itemsAt(column, row)->addItem(item);
}

void MatchDataPool::addItemsAtColumnRow(std::vector<ItemBase*>& items, int column, int row)
{
    for (ItemBase* item : items)
    {
        item->setColumn(column);
        item->setRow(row);
        item->setCurrentPos(pointForColumnRow(column, row));
    }
    itemsAt(column, row)->addItems(items);
}

// Answers from the level's start list and not from the grid, so a listed cell counts as empty even
// while a piece is in it.
bool MatchDataPool::isEmptyPiecesAtColumnRow(int column, int row) const
{
    return isContainCoordinate(startEmptyList, CoordinateInt(column, row));
}

bool MatchDataPool::isPiecesCouldSwap(Pieces* piece) const
{
    if (!piece || !isOnBoard(piece->getColumn(), piece->getRow()))
        return false;
    return !itemsAt(piece->getColumn(), piece->getRow())->isHaveForbidPiecesSwap();
}

// Exchanges grid slots, coordinates and positions, after saving all the old values because the
// setters overwrite them. Calling it again with the same swap restores the board, which makes it
// usable for a trial swap. Neither piece may be null.
void MatchDataPool::performSwap(MatchSwap* swap)
{
    Pieces* a = swap->piecesA;
    Pieces* b = swap->piecesB;
    const int ca = a->getColumn(), ra = a->getRow(), cb = b->getColumn(), rb = b->getRow();
    const MatchVec2 pa = a->getCurrentPos(), pb = b->getCurrentPos();
    setPiecesAt(ca, ra, b);
    b->setColumn(ca);
    b->setRow(ra);
    b->setCurrentPos(pa);
    setPiecesAt(cb, rb, a);
    a->setColumn(cb);
    a->setRow(rb);
    a->setCurrentPos(pb);
}

void MatchDataPool::clearSwapPiecesRecord()
{
    LastSwapPiecesA = LastSwapPiecesB = nullptr;
}

ItemFly* MatchDataPool::getFlyAtColumnRow(int column, int row) const
{
    for (ItemFly* fly : flyList)
        if (fly->getColumn() == column && fly->getRow() == row)
            return fly;
    return nullptr;
}

// States are counted, not flagged, so several causes can hold a cell at once: after two increases
// by 1 and one decrease by 1 the state still exists.
void MatchDataPool::increaseStateAtColumnRow(int column, int row, ChessBoardStateEnum state, int n)
{
    stateGrid[index(column, row)][state] += n;
}

// A state never raised is left without an entry. The count is not clamped at 0, so every decrease
// should answer an earlier increase of the same size.
void MatchDataPool::decreaseStateAtColumnRow(int column, int row, ChessBoardStateEnum state, int n)
{
    auto& counters = stateGrid[index(column, row)];
    auto it = counters.find(state);
    if (it != counters.end())
        it->second -= n;
}

bool MatchDataPool::getExistStateAtColumnRow(int column, int row, ChessBoardStateEnum state) const
{
    const auto& counters = stateGrid[index(column, row)];
    auto it = counters.find(state);
    return it != counters.end() && it->second > 0;
}

// The strict test for a board at rest: no drop lock, no piece dropping, matching or combining, and
// no item in the middle of a match.
bool MatchDataPool::isChessBoardBecomeStillness() const
{
    if (LockDropTimes > 0)
        return false;
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
        {
            const MatchItem* stack = itemsAt(c, r);
            if (Pieces* piece = piecesAt(c, r))
            {
                if (piece->getDropState() != DropStateNone || piece->getMatchState() != MatchStateNone ||
                    piece->getBeInCombining())
                    return false;
                // A collection piece resting on a hole is still due to be collected, so the board
                // is not yet at rest.
                if (piece->isCollectionTypePieces() && stack->isHaveCollectionHole())
                    return false;
            }
            for (ItemBase* item : stack->getItems())
                if (item->getMatchState() != MatchStateNone)
                    return false;
        }
    return true;
}

// Weaker than isChessBoardBecomeStillness: only MatchStateMatching blocks here, and items, drop
// locks and combining pieces are not considered.
bool MatchDataPool::isAllPiecesIntoDropNoneMatchOver() const
{
    for (Pieces* piece : _chessBoard)
        if (piece && (piece->getDropState() != DropStateNone || piece->getMatchState() == MatchStateMatching))
            return false;
    return true;
}

// Appends up, down, left, right and never clears out, so callers reusing a vector must empty it.
// Cells beyond the bounds are dropped: at corner (0, 0) only (0, 1) and (1, 0) remain. Cells
// without a tile are still included.
void MatchDataPool::getSingleRoundPos(const CoordinateInt& cell, std::vector<CoordinateInt>& out)
{
    getSingleTopDownPos(cell, out);
    getSingleLeftRightPos(cell, out);
}

void MatchDataPool::getSingleTopDownPos(const CoordinateInt& cell, std::vector<CoordinateInt>& out)
{
    if (cell.row + 1 <= S_EndRow)
        out.emplace_back(cell.column, cell.row + 1);
    if (cell.row - 1 >= S_StartRow)
        out.emplace_back(cell.column, cell.row - 1);
}

void MatchDataPool::getSingleLeftRightPos(const CoordinateInt& cell, std::vector<CoordinateInt>& out)
{
    if (cell.column - 1 >= S_StartColumn)
        out.emplace_back(cell.column - 1, cell.row);
    if (cell.column + 1 <= S_EndColumn)
        out.emplace_back(cell.column + 1, cell.row);
}

// Collects the outline of a group, each cell once and without the group itself. For (3, 3) and (4,
// 3) that is six cells. Entries already in out are kept and not added again.
void MatchDataPool::getMultipleRoundPos(const std::vector<CoordinateInt>& cells,
                                        std::vector<CoordinateInt>& out)
{
    std::vector<CoordinateInt> around;
    for (const CoordinateInt& cell : cells)
    {
        around.clear();
        getSingleRoundPos(cell, around);
        for (const CoordinateInt& next : around)
            if (!isContainCoordinate(cells, next) && !isContainCoordinate(out, next))
                out.push_back(next);
    }
}

// Lists the cells covered by a rectangle one size wide and two sizes high, or the reverse when
// rotated. The given position is its top left cell, since rows are counted downwards from it: size
// 1 at (3, 5) covers (3, 5) and (3, 4), or rotated (3, 5) and (4, 5). Bounds are not checked.
void MatchDataPool::getBearBottomIceHoldPosList(const CoordinateInt& position, const int& size,
                                                const bool& rotated, std::vector<CoordinateInt>& out)
{
    out.clear();
    const int columns = rotated ? 2 * size : size;
    const int rows = rotated ? size : 2 * size;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            out.emplace_back(position.column + i, position.row - j);
}

bool MatchDataPool::isContainCoordinate(const std::vector<CoordinateInt>& list, const CoordinateInt& cell)
{
    return std::find(list.begin(), list.end(), cell) != list.end();
}

// The two arguments must be different vectors, because other is searched while list is being
// compacted.
void MatchDataPool::removeSameCoordinate(std::vector<CoordinateInt>& list,
                                         const std::vector<CoordinateInt>& other)
{
    std::erase_if(list, [&](const CoordinateInt& cell) { return isContainCoordinate(other, cell); });
}

// Adjacent means sharing an edge: the same cell has distance 0 and a diagonal neighbour 2, so both
// give false.
bool MatchDataPool::checkTwoPosAdjacent(const CoordinateInt& a, const CoordinateInt& b)
{
    return std::abs(a.column - b.column) + std::abs(a.row - b.row) == 1;
}

bool MatchDataPool::checkTwoPosAdjacent(const int& column1, const int& row1, const int& column2,
                                        const int& row2)
{
    return checkTwoPosAdjacent(CoordinateInt(column1, row1), CoordinateInt(column2, row2));
}

// Works over any distance along one line: (2, 2) to (2, 5) is up. The same cell or a pair off both
// axes gives DirectionNone.
int MatchDataPool::getDirectionWithTwoPos(const CoordinateInt& from, const CoordinateInt& to)
{
    if (from.column == to.column && to.row > from.row)
        return DirectionUp;
    if (from.column == to.column && to.row < from.row)
        return DirectionDown;
    if (from.row == to.row && to.column > from.column)
        return DirectionRight;
    if (from.row == to.row && to.column < from.column)
        return DirectionLeft;
    return DirectionNone;
}
