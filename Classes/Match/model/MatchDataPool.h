/*
 * Declares the level store, which owns its grids through raw pointers and offers most of its
 * remaining data as open lists and maps. Its life runs from initData, through filling in
 * parameters and elements, to initGameStart, and ends with deleteData, which the destructor also
 * calls. The board bounds, the colour total and the random streams exist once for the whole
 * process, so every pool shares them. Typed element lists only point at items held in the cell
 * stacks and have to be kept in step with them.
 */
#pragma once
// The single store of a running level: grids, level parameters, element lists, missions, limits, score,
// the per-frame logs and the two seeded random streams. Every component reads and writes the level here.
#include "Match/element/ItemBase.h"
#include "Match/element/MatchItem.h"
#include "Match/model/MatchRecords.h"

#include <map>
#include <utility>
#include <vector>

// The level's size. The S_ bounds below are inclusive and count from 0; initData derives them from
// the totals, so a changed total takes effect only with the next initData.
extern int TotalNumColumns;
extern int TotalNumRows;
extern int S_StartColumn;
extern int S_EndColumn;
extern int S_StartRow;
extern int S_EndRow;

class MatchDataPool final
{
public:
    // Upper limit on the colours getExistPiecesType looks for; initData does not reset it.
    static int S_TotalColor;

    MatchDataPool();
    // Copying is ruled out because two pools would then delete the same pieces, tiles and stacks.
    MatchDataPool(const MatchDataPool&) = delete;
    MatchDataPool& operator=(const MatchDataPool&) = delete;
    ~MatchDataPool();

    void initData();
    void deleteData();
    void initGameStart();
    // False before initData and again after deleteData, which uses it as its guard against freeing
    // twice.
    bool hasBoard() const { return !_chessBoard.empty(); }

    // Random streams: the board stream serves every rule; the move-AI stream only the unused AI swap.
    static int Random();
    // The result can equal a or b; b must be at least a.
    static int RandomInt(int a, int b);
    static int Random_Ai();
    static int RandomInt_Ai(int a, int b);
    // Although called on an object, this replaces the state shared by all pools. A new pool does
    // not restart the stream, so a repeatable level needs its seed set before the first draw,
    // including draws made while filling the board.
    void setChessBoardSeed(unsigned long long seed);
    void setMoveAiSeed(unsigned long long seed);

    // Grid access; the caller keeps the cell on the board.
    Pieces* piecesAt(int column, int row) const { return _chessBoard[index(column, row)]; }
    // Stores the pointer only, leaving the piece's own column, row and position alone.
    void setPiecesAt(int column, int row, Pieces* piece) { _chessBoard[index(column, row)] = piece; }
    // Null where the level has no cell, so test with tileExists before using the result.
    MatchTile* tileAt(int column, int row) const { return tileGrid[index(column, row)]; }
    void destroyTileAt(int column, int row);
    MatchItem* itemsAt(int column, int row) const { return itemGrid[index(column, row)]; }
    // Tests the bounds only; a cell inside them may still have no tile.
    static bool isOnBoard(int column, int row)
    {
        return column >= S_StartColumn && column <= S_EndColumn && row >= S_StartRow && row <= S_EndRow;
    }
    // The bounds test must come first, as it keeps tileAt from reading outside the grid.
    bool tileExists(int column, int row) const { return isOnBoard(column, row) && tileAt(column, row); }

    MatchVec2 pointForColumnRow(int column, int row) const;
    // May return -1 when no colour is enabled.
    int randomGetPiecesType(bool useProbability);
    int getFixedTypePiecesNumber(int piecesType) const;
    std::vector<int> getExistPiecesType() const;

    Pieces* createPiecesAtColumnRow(int column, int row, int piecesType, int effectType);
    // Also updates the piece's own column, row and position, which setPiecesAt does not.
    void addPiecesAtColumnRow(Pieces* piece, int column, int row);
    void addItemAtColumnRow(ItemBase* item, int column, int row);
    void addItemsAtColumnRow(std::vector<ItemBase*>& items, int column, int row);
    bool isEmptyPiecesAtColumnRow(int column, int row) const;
    bool isPiecesCouldSwap(Pieces* piece) const;
    // Changes the board at once and does not touch LastSwapPiecesA or LastSwapPiecesB.
    void performSwap(MatchSwap* swap);
    void clearSwapPiecesRecord();
    ItemFly* getFlyAtColumnRow(int column, int row) const;

    // Keeps a count for each cell and state; raise and lower it in matching amounts.
    void increaseStateAtColumnRow(int column, int row, ChessBoardStateEnum state, int n);
    void decreaseStateAtColumnRow(int column, int row, ChessBoardStateEnum state, int n);
    bool getExistStateAtColumnRow(int column, int row, ChessBoardStateEnum state) const;

    bool isChessBoardBecomeStillness() const;
    bool isAllPiecesIntoDropNoneMatchOver() const;

    // The neighbour helpers append to out, whereas getBearBottomIceHoldPosList clears it first.
    static void getSingleRoundPos(const CoordinateInt& cell, std::vector<CoordinateInt>& out);
    static void getSingleTopDownPos(const CoordinateInt& cell, std::vector<CoordinateInt>& out);
    static void getSingleLeftRightPos(const CoordinateInt& cell, std::vector<CoordinateInt>& out);
    static void getMultipleRoundPos(const std::vector<CoordinateInt>& cells, std::vector<CoordinateInt>& out);
    static void getBearBottomIceHoldPosList(const CoordinateInt& position, const int& size,
                                            const bool& rotated, std::vector<CoordinateInt>& out);
    static bool isContainCoordinate(const std::vector<CoordinateInt>& list, const CoordinateInt& cell);
    static void removeSameCoordinate(std::vector<CoordinateInt>& list,
                                     const std::vector<CoordinateInt>& other);
    static bool checkTwoPosAdjacent(const CoordinateInt& a, const CoordinateInt& b);
    static bool checkTwoPosAdjacent(const int& column1, const int& row1, const int& column2, const int& row2);
    // Up means a higher row and right a higher column, in line with pointForColumnRow.
    static int getDirectionWithTwoPos(const CoordinateInt& from, const CoordinateInt& to);

    // Missions, limits and score.
    void consumeStep();
    void decreaseRemainTime(float seconds);
    bool checkLimitOver() const;
    bool checkMissionComplete() const;
    bool checkMissionPossible() const;
    // chocolateList holds the chocolates that may spread, and a chocolate leaves it at its first hit;
    // this also sees the worn ones that are still on the board.
    bool isChocolateOnBoard() const;
    void initMissionCompleteNum(int missionType, int value);
    void completePiecesMatchMission(int piecesType, int effectType, int column, int row);
    void completeItemMatchMission(ItemBase* item, int column, int row);
    void completeFixedTypeMission(int missionType, int column, int row);
    void increaseFixedTypeStatistic(int type, int n);
    int getCollectMissionTotalNeedNum() const;
    int getCollectMissionCollectedNum() const;
    int getCollectMissionCurrentNum() const;
    int randomGetMissionCollectType();
    static int getPiecesTypeOfCollectMissionType(int missionType);
    static int getCollectMissionTypeOfPiecesType(int piecesType);
    int getFixedMissionTarget(int missionType) const;

    // The defaults of the level parameters, such as 4 for EggCreateNum and 1 for CollectMinNum,
    // are repeated in resetLevelParameters, so a changed default has to be changed in both places.
    // Values of a running play, such as RemainStep, are set by initGameStart.
    MATCH_PROPERTY(int, PiecesObstacleMinNum, 0)
    MATCH_PROPERTY(int, ChameleonStep, 0)
    MATCH_PROPERTY(int, ChameleonNum, 0)
    MATCH_PROPERTY(int, EggCreateNum, 4)
    MATCH_PROPERTY(int, NeedCreateChameleonNum, 0)
    MATCH_PROPERTY(int, NeedCreatePiecesObstacleNum, 0)
    MATCH_PROPERTY(int, CollectMinNum, 1)
    MATCH_PROPERTY(bool, IsCollectMission, false)
    MATCH_PROPERTY(int, NeedCreateCollectNum, 0)
    MATCH_PROPERTY(bool, HadChocolateMatched, false)
    MATCH_PROPERTY(bool, HadWhiteChocMatched, false)
    MATCH_PROPERTY(bool, NeedRemoveAllChocolate, false)
    MATCH_PROPERTY(int, ExistJamNum, 0)
    MATCH_PROPERTY(MTSafeType<int>, TimeLimit, MTSafeType<int>())
    MATCH_PROPERTY(MTSafeType<int>, StepLimit, MTSafeType<int>())
    MATCH_PROPERTY(MTSafeType<int>, OneStarScore, MTSafeType<int>())
    MATCH_PROPERTY(MTSafeType<int>, TwoStarScore, MTSafeType<int>())
    MATCH_PROPERTY(MTSafeType<int>, ThreeStarScore, MTSafeType<int>())
    MATCH_PROPERTY(MTSafeType<int>, CurrentScore, MTSafeType<int>())
    MATCH_PROPERTY(int, LockDropTimes, 0)
    MATCH_PROPERTY(Pieces*, LastSwapPiecesA, nullptr)
    MATCH_PROPERTY(Pieces*, LastSwapPiecesB, nullptr)
    MATCH_PROPERTY(int, MissionLimitType, LimitNone)
    MATCH_PROPERTY(MTSafeType<int>, MoveStep, MTSafeType<int>())
    MATCH_PROPERTY(MTSafeType<int>, RemainStep, MTSafeType<int>())
    MATCH_PROPERTY(MTSafeType<float>, RemainTime, MTSafeType<float>())
    MATCH_PROPERTY(MatchVec2, CenterPos, MatchVec2())

public:
    // Level parameters read from the level text.
    int colorEnable[kColourCount] = {};
    // In each row, entry 0 is the move count from which it applies and entry j is the weight of
    // piece type j. Rows are tried in list order.
    std::vector<std::vector<int>> colorProbabilityList;
    std::vector<RecordPiecesEffect> pendingEffectList;
    std::vector<std::pair<int, int>> randomEffectList;
    // Cells that begin without a piece; read by isEmptyPiecesAtColumnRow.
    std::vector<CoordinateInt> startEmptyList;
    std::vector<CoordinateInt> bearCandidateList;
    std::vector<std::pair<int, int>> randomBearList;
    // Equal weights by default; resetLevelParameters writes the same four values again.
    int giftRandomWeights[4] = {100, 100, 100, 100};

    // Element lists; the items live in the cell stacks, these do not own them.
    std::vector<ItemPiecesCreate*> piecesCreateList;
    // An item that is deleted must also leave its list, or the list keeps a dangling pointer. When
    // the board goes, deleteData clears all of them together.
    std::vector<ItemTransmit*> transmitList;
    std::vector<ItemChocolate*> chocolateList;
    std::vector<ItemWhiteChoc*> whiteChocList;
    std::vector<ItemFly*> flyList;
    std::vector<ItemEgg*> eggList;
    std::vector<ItemChocMachine*> chocMachineList;
    std::vector<ItemBearBottomIce*> bearBottomIceList;
    std::vector<ItemTransBoard*> transBoardList;
    std::vector<ItemJellyCake*> jellyCakeList;

    // Missions and the per-frame logs.
    std::map<int, int> missionTargetMap;
    // Uses the same mission types as keys as missionTargetMap.
    std::map<int, int> missionProgressMap;
    std::map<int, int> collectExpectMap;
    std::map<int, int> collectOnBoardMap;
    std::vector<RecordScore> scoreLog;
    // Emptied with scoreLog and statisticMap at the start of play, so entries made while loading
    // do not count.
    std::vector<RecordMission> missionLog;
    std::map<int, int> statisticMap;

private:
    // Cells of one column lie next to each other: with 9 rows, (2, 3) becomes 2 * 9 + 3 = 21.
    // Nothing is checked here, and a row too large lands in the next column, as (0, 9) gives 9,
    // the index of (1, 0). It multiplies by gridRows rather than TotalNumRows so that changing the
    // global does not shift the cells of an existing board.
    size_t index(int column, int row) const
    {
        return static_cast<size_t>(column) * static_cast<size_t>(gridRows) + static_cast<size_t>(row);
    }
    void countMission(int missionType, int amount, int column, int row);
    void resetLevelParameters();
    // Kept apart from the other resets because deleteData needs it too, without losing the level
    // parameters.
    void clearElementLists();

    // The grids, [column][row] flattened; sized when they were built, which the size globals may outlive.
    int gridColumns = 0;
    int gridRows = 0;
    std::vector<Pieces*> _chessBoard; // owned
    std::vector<MatchTile*> tileGrid; // owned; null where the level has no cell
    // Every cell gets a stack, and destroyTileAt leaves it alone, so cells without a tile have one
    // too.
    std::vector<MatchItem*> itemGrid; // owned
    // One map of counters per cell, keyed by ChessBoardStateEnum; a missing key means the state
    // was never raised there.
    std::vector<std::map<int, int>> stateGrid;
};
