/*
 * Turns runs of like-coloured pieces into matches and special pieces, then plays their effects out
 * over later frames. A normal match goes from a colour snapshot through detectRuns and
 * combineChain to processMatchChains, which starts the pieces matching and scores the chain. A
 * special piece that fires appends a record to effectDelayList; updateEffectDelayMatch counts the
 * records down, lets their handlers strike cells and erases those that are complete. Struck pieces
 * may fire in turn, so the board is settled only when checkAllMatchOver finds no waiting work and
 * no run of three. Board contents are read from a borrowed MatchDataPool.
 */
#pragma once
// Resolves the matches of a running level: chains and special pieces, swaps and shuffles, match states,
// timed effects and swap combinations, the final bonus phase, chameleons and tools.
#include "Match/model/MatchChain.h"
#include "Match/model/MatchDataPool.h"
#include "Match/model/MatchEffectDelay.h"

#include <memory>
#include <utility>
#include <vector>

// Timed records and swaps are owned here through unique_ptr, while the pool and the Pieces
// pointers are borrowed. Code that frees a piece must make sure that none of the lists below still
// holds it.
class MatchControl final
{
public:
    // Bounds on the retries of the start board; a level that exceeds them is refused.
    static constexpr int kMaxStartDeals = 500;
    static constexpr int kMaxRandomDraws = 20000;
    static constexpr int kMaxShuffleAttempts = 10000;
    // A line or bomb record strikes after this wait: the frame after it is made.
    static constexpr float kStrikeDelay = 0.016f;

    explicit MatchControl(MatchDataPool* pool) : dataPool(pool) { initData(); }
    MatchControl(const MatchControl&) = delete;
    MatchControl& operator=(const MatchControl&) = delete;
    ~MatchControl() { deleteData(); }

    void initData();
    void deleteData();

    // While this is set, processMatchChains passes a special piece it makes on to
    // piecesIntoAutoMatch. MatchBonus below rises by one per chain and is not reset there, so a
    // cascade keeps counting: three chains resolved after a bonus of 2 get 3, 4 and 5.
    MATCH_PROPERTY(bool, IntoFinalMatching, false)
    MATCH_PROPERTY(int, MatchBonus, 0)
    MATCH_PROPERTY(float, AutoMatchTimeGap, 0)
    MATCH_PROPERTY(bool, HavePiecesObstacleMatched, false)

public:
    // The per-frame match step of a resolving turn.
    void handlePiecesMatches(float dt);

    // Chains.
    void handleNormalMatches();
    // The three detect methods return chains made with new, which the caller must delete. They
    // change nothing on the board, and a piece may stand in a horizontal and a vertical chain at
    // once.
    std::vector<MatchChain*> detectHorizontalMatches();
    std::vector<MatchChain*> detectVerticalMatches();
    std::vector<MatchChain*> detectSquareMatches();
    bool combineChain(MatchChain* a, MatchChain* b);
    void processMatchChains(std::vector<MatchChain*>& chains);
    bool isExistCouldMatchs();
    bool checkAllMatchOver();
    static bool isTreatPiecesNoneWithMatch(Pieces* piece);
    bool hasChainAtColumnRow(int column, int row);
    bool hasSquareAtColumnRow(int column, int row, int corner);
    bool isCouldIntoChain(int column, int row, int piecesType);

    // Possible swaps, shuffle and the start board.
    void detectPossibleSwaps();
    // Answers from the stored list alone; after pieces have moved, the answer holds only once the
    // list has been built again.
    bool isExistCouldSwaps() const { return !possibleSwapList.empty(); }
    bool isAvaildSwap(MatchSwap* swap) const;
    bool trySwapToMatch(MatchSwap* swap);
    MatchSwap* randomSwapOnce();
    MatchSwap* randomSwapOnceAI();
    MatchSwap* fixedMatchSwap(int column1, int row1, int column2, int row2);
    bool shuffle(std::vector<Pieces*>& moved);
    // Deals the start board; false (with the reason) when the level cannot be dealt within the bounds.
    bool initPieces(std::string& error);
    bool randomInitialChessBoard(std::vector<Pieces*>& dealt, std::string& error);
    bool randomAddPiecesEffect(std::vector<std::pair<int, int>>& effects, std::vector<Pieces*>& changed);
    // The swaps stay owned by the list, so a pointer taken from it dies when its entry is removed.
    const std::vector<std::unique_ptr<MatchSwap>>& getPossibleSwaps() const { return possibleSwapList; }

    // Match states and match starts.
    void updatePiecesMatchState(float dt);
    void updateItemMatchState(float dt);
    void updatePiecesCombineState(float dt);
    void updateWaitMatchPieces(float dt);
    void handleEffectRoundMatch();
    bool piecesCouldMatchByNormal(Pieces* piece) const;
    bool piecesCouldMatchByRoundOfNormal(Pieces* piece) const;
    void piecesIntoMatchStart(Pieces* piece, MatchInfoDef& info);
    void piecesIntoMatchOfSwapEffect(Pieces* piece, int matchType, int effectSwap);
    void piecesIntoAutoMatch(Pieces* piece);
    void itemIntoMatchStart(ItemBase* item, MatchInfoDef& info);
    ItemBase* fixedPosHappenPiecesMatch(MatchInfoDef& info, int column, int row);
    // Returns the block that took the hit, which the line effects use to stop at a liquorice
    // piece. Callers pass one info by reference for a whole series of strikes, so what one strike
    // writes there is seen by the next.
    BlockBase* fixedPosHappenEffectMatch(MatchInfoDef& info, int column, int row, bool anyDrop);
    ItemBase* fixedPosHappenEffectRoundMatch(int column, int row);
    BlockBase* fixedPosHappenPiecesRoundMatch(const HandleRoundMatch& handle);
    void handlePiecesRoundMatch(const std::vector<CreateRoundMatch>& creates);
    void getHandleRoundMatchWithCreate(const std::vector<CreateRoundMatch>& creates,
                                       std::vector<HandleRoundMatch>& out);
    static bool checkRoundMatchContainPos(const std::vector<CreateRoundMatch>& list,
                                          const CoordinateInt& cell);
    static bool checkRoundMatchContainPos(const std::vector<HandleRoundMatch>& list,
                                          const CoordinateInt& cell, HandleRoundMatch& out);
    bool checkMatchCreateJam(const std::vector<CoordinateInt>& cells);
    bool tryCreateJamAtColumnRow(int column, int row);
    void handleEffectMatchCreateJam(int column, int row, BlockBase* hit, MatchInfoDef* info);
    void handleGiftPiecesCreate();
    void checkCollectPiecesBeCollected(Pieces* piece);
    bool checkBearBottomIceFind();
    void handleMatchAtWaitMatchPos();
    bool checkJellyCakeBomb();
    void jellyCakeBombOver(ItemJellyCake* cake);
    void checkMagicStoneShowMagic(ItemMagicStone* stone);
    std::vector<int> getCouldSelectByColorEffectType();
    void increaseCombineStatistic(int effect, int count);

    // Special-piece effects and timed records.
    void handleEffectPiecesMatchRecord();
    void updateEffectDelayMatch(float dt);
    // The effect methods return a plain pointer to a record that effectDelayList owns. A caller
    // may adjust the record but must not delete it, nor keep the pointer past the pass in which
    // the record completes and is erased.
    FishMatchDelay* effectFishPiecesMatch(int piecesType, int column, int row);
    VerticalMatchDelay* effectVerticalPiecesMatch(int column, int row, BlockBase* block);
    HorizontalMatchDelay* effectHorizontalPiecesMatch(int column, int row, BlockBase* block);
    BombMatchDelay* effectBombPiecesMatch(int column, int row);
    ColorMatchDelay* effectColorPiecesMatch(Pieces* colourPiece, int colour);
    void handleHorVerMatchStart(int column, int row, BlockBase* block, MatchEffectDelay* record);
    // The delay handlers run once per updateEffectDelayMatch pass for their record. A handler that
    // is done sets MatchComplete and leaves the erasing to that pass; erasing in the handler would
    // shift the list under its index.
    void handleFishDelayMatch(FishMatchDelay* record, float dt);
    void handleVerticalDelayMatch(VerticalMatchDelay* record, float dt);
    void handleHorizontalDelayMatch(HorizontalMatchDelay* record, float dt);
    void handleBombDelayMatch(BombMatchDelay* record, float dt);
    void handleBombWithBombDelayMatch(BombWithBombMatchDelay* record, float dt);
    void handleColorDelayMatch(ColorMatchDelay* record, float dt);
    void handleColorWithColorDelayMatch(ColorWithColorMatchDelay* record, float dt);
    void handleJellyCakeBombDelayMatch(JellyCakeBombMatchDelay* record, float dt);
    void handleMagicStoneBombDelayMatch(MagicStoneMatchDelay* record, float dt);

    // Swap combinations.
    void handleEffectSwapMatches(bool& flag);
    void effectPiecesSwapToMatch(Pieces* a, Pieces* b);
    void swap_effectHorWithVerMatch(Pieces* a, Pieces* b);
    void swap_effectBombWithHorVerMatch(Pieces* bomb, Pieces* line);
    void swap_effectBombWithBombMatch(Pieces* a, Pieces* b);
    void swap_effectColorWithNormalMatch(Pieces* colour, Pieces* plain);
    void swap_effectColorWithEffectMatch(Pieces* colour, Pieces* special);
    void swap_effectColorWithEffectColorMatch(Pieces* a, Pieces* b);
    void swap_effectFishMatch(Pieces* a, Pieces* b);

    // Final bonus phase, turn preparation, chameleons and tools.
    bool checkNeedIntoShowTime(std::vector<Pieces*>& out);
    void autoMatchEffectPieces(std::vector<Pieces*>& pieces, float gap);
    Pieces* clearingOneTimesStep();
    void prepareIntoNextTurn();
    bool picesChameleon();
    void piecesChameleonType_1(std::vector<Pieces*>& out);
    void piecesChameleonType_2(std::vector<Pieces*>& out);
    bool checkHammerEnableAtColumnRow(int column, int row);
    bool checkCrossMatchEnableAtColumnRow(int column, int row)
    {
        return checkHammerEnableAtColumnRow(column, row);
    }
    // Only notes the cell and strikes nothing yet; a second call before the first is used replaces
    // it.
    void useHammerMatchAtColumnRow(int column, int row) { hammerPos = CoordinateInt(column, row); }
    void useCrossMatchAtColumnRow(int column, int row) { crossPos = CoordinateInt(column, row); }
    void handleHammerMatch(bool& flag);
    void handleCrossMatch(bool& flag);

private:
    // The even chance of a new line piece's direction: a draw of 1 to 100 above 50 gives `above`.
    static int lineByCoin(int above, int otherwise);

    void destroyPiece(int column, int row, Pieces* piece);
    template <typename Record>
    Record* appendRecord(Record* record)
    {
        // Takes ownership of a record made with new. The returned pointer stays valid when the
        // vector grows, since only the unique_ptr moves and not the record.
        effectDelayList.emplace_back(record);
        return record;
    }
    // The colour of every chain-eligible piece, 0 elsewhere, read once per detection; [column][row]
    // flattened.
    const std::vector<int>& snapshotChainColours();
    std::vector<MatchChain*> detectRuns(const std::vector<int>& colours, bool horizontal) const;
    bool isSpecialSwap(Pieces* a, Pieces* b) const;
    void startPairSwap(Pieces* a, Pieces* b, int kind, int mission);
    bool pairCounts(Pieces* a, Pieces* b, int cellAColumn, int cellARow, int cellBColumn, int cellBRow);
    void strikeLineCells(MatchInfoDef& info, int column, int row, int dc, int dr, bool anyDrop);
    void strikeIfOnBoard(MatchInfoDef& info, int column, int row, bool anyDrop);
    bool cellHasJam(int column, int row) const;

    std::vector<std::unique_ptr<MatchEffectDelay>> effectDelayList;
    std::vector<Pieces*> waitMatchPieces; // not owned
    std::vector<CoordinateInt> waitMatchPos;
    std::vector<CoordinateInt> giftPiecesPos;
    std::vector<std::unique_ptr<MatchSwap>> possibleSwapList;
    MatchDataPool* dataPool; // not owned
    std::unique_ptr<MatchSwap> pendingEffectSwap;
    CoordinateInt hammerPos{-1, -1};
    CoordinateInt crossPos{-1, -1};
    // Cleared by processMatchChains when it starts with a MatchBonus above 0, so the chains that
    // begin a count leave it unchanged.
    bool firstNormalMatch = true;
    std::vector<Pieces*> effectPiecesMatchRecord; // not owned
    std::vector<EffectRoundRecord> effectRoundRecords;
    std::vector<CoordinateInt> effectRoundMatchedPos;
    // Set while a magic-stone blast strikes, so that each stone fires at most once per sequence.
    std::shared_ptr<std::vector<unsigned long long>> activeStoneSequence;
    // Reused storage of the last snapshot. It does not follow later changes on the board, so take
    // a new snapshot after pieces move or change state.
    std::vector<int> chainColours;
};
