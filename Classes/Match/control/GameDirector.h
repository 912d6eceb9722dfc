#pragma once
// The match engine's only entrance: owns the level store and its components, loads a level, answers the
// level scene's board queries, takes swap requests and advances the turn state machine once per frame.
#include "Match/control/DropControl.h"
#include "Match/control/ItemControl.h"
#include "Match/control/MatchControl.h"
#include "Match/model/LevelDataLoader.h"
#include "Match/model/MatchDataPool.h"
#include "Match/model/ScoreControl.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum LoopState
{
    LoopOver = 0,
    LoopWaitInput = 1,
    LoopSwapping = 2,
    LoopResolving = 3,
    LoopItemAction = 4,
    LoopTurnEndEffects = 5,
    LoopNextTurn = 6,
    LoopShuffling = 7,
    LoopFinalBonus = 8,
    LoopGameOver = 9,
};

class GameDirector final
{
public:
    static GameDirector* getInstance();
    // Destroys the director with its components; the next getInstance() builds a fresh one.
    static void exitGame();

    void setChessBoardSeed(unsigned long long seed) { matchDataPool->setChessBoardSeed(seed); }
    void setMoveAiSeed(unsigned long long seed) { matchDataPool->setMoveAiSeed(seed); }
    // Builds the level and starts resolving its start board. A text that breaks the format or cannot be
    // dealt is refused: the result is false, getLoadError() says what and where, and the state stays 0.
    bool loadLevelData(std::string levelJson, MatchVec2 centre);
    const std::string& getLoadError() const { return loadError; }
    void resetStarScore(int one, int two, int three);
    void increaseStep(int n);
    void resetStepLimit(int n);
    void increaseTime(int n);
    void loadElementTypeWithData(std::string levelJson, std::map<int, int>& counts);

    void matchGameLoop(float dt);

    void trySwapPieces(int column1, int row1, int column2, int row2);
    void trySwapPieces(MatchSwap* swap);
    void useForceSwapItem(int column1, int row1, int column2, int row2);
    void useHammerItem(int column, int row);
    void useShuffleItem();

    bool checkUseHammerEnable(int column, int row)
    {
        return matchDataPool->hasBoard() && matchControl->checkHammerEnableAtColumnRow(column, row);
    }
    MatchSwap* randomSwapOnce() { return matchControl->randomSwapOnce(); }
    MatchSwap* randomSwapOnceAI() { return matchControl->randomSwapOnceAI(); }
    MatchSwap* fixedMatchSwap(int column1, int row1, int column2, int row2)
    {
        return matchControl->fixedMatchSwap(column1, row1, column2, row2);
    }
    std::vector<Pieces*> randomChangeToEffectPieces(std::vector<std::pair<int, int>>& effects);

    virtual int getMatchState() const { return matchState; }
    virtual void setMatchState(int state) { matchState = state; }
    bool tilesExistAtColumnRow(int column, int row) const
    {
        return matchDataPool->hasBoard() && matchDataPool->tileExists(column, row);
    }
    Pieces* piecesAtColumnRow(int column, int row) const;
    MatchItem* itemsAtColumnRow(int column, int row) const;
    MatchVec2 pointForColumnRow(int column, int row) const
    {
        return matchDataPool->pointForColumnRow(column, row);
    }
    void getTransBoardList(std::vector<const ItemTransBoard*>& out) const;
    bool checkPiecesCouldSwap(Pieces* piece) const
    {
        return matchDataPool->hasBoard() && matchDataPool->isPiecesCouldSwap(piece);
    }
    int getRemainStep() const { return matchDataPool->getRemainStep().GetValue(); }
    int getCurrentScore() const { return matchDataPool->getCurrentScore().GetValue(); }
    int getOneStarScore() const { return matchDataPool->getOneStarScore().GetValue(); }
    int getTwoStarScore() const { return matchDataPool->getTwoStarScore().GetValue(); }
    int getThreeStarScore() const { return matchDataPool->getThreeStarScore().GetValue(); }
    float getRemainTime() const { return matchDataPool->getRemainTime().GetValue(); }
    int getMissionLimitType() const { return matchDataPool->getMissionLimitType(); }
    std::map<int, int>* getMissionTarget() { return &matchDataPool->missionTargetMap; }
    std::map<int, int>* getMissionProgress() { return &matchDataPool->missionProgressMap; }
    bool checkHaveRebornCondition() const { return !noReborn; }
    void increaseStepToContinue(int n);
    void increaseTimeToContinue(int n);
    void deleteGameDataInMachineRun();

    // Read by tests and tools; the level scene goes through the queries above.
    MatchDataPool* getDataPool() { return matchDataPool.get(); }
    MatchControl* getMatchControl() { return matchControl.get(); }

    void checkCurrentTurnOver();
    void tryIntoNextTurn();
    void setDataForNextTurn();
    bool checkGameOverOfMission();

private:
    GameDirector();
    ~GameDirector() = default;
    void postBare(int kind);
    void postFrameLogs();
    void gameOver();
    bool waitOver(float dt);
    bool refuse(const std::string& reason);
    // Player requests need the input state and a board to act on.
    bool acceptsInput() const;
    bool mayContinue() const;
    // A request is taken only while waiting for input, for two neighbouring cells whose pieces may move.
    bool swapRequestPieces(int column1, int row1, int column2, int row2, Pieces*& a, Pieces*& b) const;

    int matchState = LoopOver;
    std::unique_ptr<MatchDataPool> matchDataPool;
    std::unique_ptr<LevelDataLoader> levelDataLoader;
    std::unique_ptr<DropControl> dropControl;
    std::unique_ptr<MatchControl> matchControl;
    std::unique_ptr<ItemControl> itemControl;
    std::unique_ptr<CommonScoreControl> scoreControl;
    float waitTime = 0;
    bool stepConsumed = false;
    bool swapValid = true;
    bool transBoardChecked = false;
    bool flyJumpChecked = false;
    bool turnEndDone = false;
    bool noReborn = false;
    bool finalShowTime = false;
    std::string loadError;
};
