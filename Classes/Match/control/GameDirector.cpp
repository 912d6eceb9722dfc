/*
 * Runs a level as a state machine: input starts a swap or an item, the board is resolved until it
 * is still, the turn-end steps run, and then input opens again or the level ends. matchGameLoop
 * acts on matchState once per frame, and waitTime holds the timed states. Item actions, turn-end
 * effects and shuffles lead back to LoopResolving, so the board settles again before
 * checkCurrentTurnOver goes on. stepConsumed, transBoardChecked, flyJumpChecked and turnEndDone
 * record how far the turn has come. loadLevelData has to succeed before play, and the components
 * share one matchDataPool.
 */
#include "Match/control/GameDirector.h"

#include "Match/control/SwapWaits.h"
#include "Match/message/MatchMessages.h"
#include "Match/message/MsgDispatch.h"

namespace
{
GameDirector* s_director = nullptr;

// The waits are seconds that waitOver counts down; kFinalResolveGap is handed to the match control
// instead.
constexpr float kTransBoardWait = 1.0f;
constexpr float kFlyJumpWait = 0.25f;
constexpr float kEggWait = 0.8f;
constexpr float kTurnEndWait = 0.36f;
constexpr float kShuffleWait = 1.1f;
constexpr float kFinalOpeningWait = 1.5f;
constexpr float kFinalStepWait = 0.2f;
constexpr float kFinalResolveGap = 0.5f;
constexpr int kThreeStars = 3;
} // namespace

GameDirector* GameDirector::getInstance()
{
    if (!s_director)
        s_director = new GameDirector();
    return s_director;
}

void GameDirector::exitGame()
{
    if (!s_director)
        return;
    // The components first, the store last: they all point into it.
    s_director->scoreControl.reset();
    s_director->itemControl.reset();
    s_director->matchControl.reset();
    // DropControl's destructor takes its portal copies out of the pool's flyList, so the pool must
    // still exist at this point.
    s_director->dropControl.reset();
    s_director->levelDataLoader.reset();
    s_director->matchDataPool.reset();
    delete s_director;
    s_director = nullptr;
}

// Members are initialised in the order the class declares them, so matchDataPool has to be
// declared ahead of the components that receive its pointer.
GameDirector::GameDirector()
    : matchDataPool(std::make_unique<MatchDataPool>()),
      levelDataLoader(std::make_unique<LevelDataLoader>(matchDataPool.get())),
      dropControl(std::make_unique<DropControl>(matchDataPool.get())),
      matchControl(std::make_unique<MatchControl>(matchDataPool.get())),
      itemControl(std::make_unique<ItemControl>(matchDataPool.get())),
      scoreControl(std::make_unique<CommonScoreControl>(matchDataPool.get()))
{
}

void GameDirector::postBare(int kind)
{
    MsgBase msg(kind);
    MsgDispatch::getInstance()->postMsg(kind, &msg);
}

bool GameDirector::refuse(const std::string& reason)
{
    loadError = reason;
    matchState = LoopOver;
    return false;
}

bool GameDirector::loadLevelData(std::string levelJson, MatchVec2 centre)
{
    matchState = LoopOver;
    loadError.clear();
    std::string error;
    // Checked before anything is torn down: a text refused here leaves the old level's data in
    // place, though the loop stays stopped. The later refusals come after that data has been
    // dropped.
    if (!LevelDataLoader::checkLevelText(levelJson, TotalNumColumns, TotalNumRows, error))
        return refuse(error);
    MatchUUIDCreator::getInstance()->clearUUID();
    matchDataPool->setCenterPos(centre);
    // Lists that point at the old level's elements go before its board does.
    matchControl->deleteData();
    dropControl->deleteData();
    levelDataLoader->loadLevelFromDataString(levelJson);
    if (MatchDataPool::S_TotalColor == 0)
        return refuse("colorEnable: no colour is enabled");
    dropControl->initData();
    matchControl->initData();
    matchDataPool->initGameStart();
    if (!matchControl->initPieces(error) || !itemControl->setItemsBeforeStart(error))
        return refuse(error);
    // With stepConsumed false, the first settling skips the steps that belong to a player's move.
    // Starting in LoopResolving sends the new board through the normal turn check, including the
    // search for possible swaps, before input opens.
    turnEndDone = flyJumpChecked = transBoardChecked = noReborn = stepConsumed = finalShowTime = false;
    matchState = LoopResolving;
    return true;
}

void GameDirector::resetStarScore(int one, int two, int three)
{
    matchDataPool->setOneStarScore(MTSafeType<int>(one));
    matchDataPool->setTwoStarScore(MTSafeType<int>(two));
    matchDataPool->setThreeStarScore(MTSafeType<int>(three));
}

void GameDirector::increaseStep(int n)
{
    matchDataPool->setRemainStep(matchDataPool->getRemainStep() + n);
}

void GameDirector::resetStepLimit(int n)
{
    matchDataPool->setStepLimit(MTSafeType<int>(n));
    matchDataPool->setRemainStep(MTSafeType<int>(n));
}

void GameDirector::increaseTime(int n)
{
    matchDataPool->setRemainTime(matchDataPool->getRemainTime() + static_cast<float>(n));
}

void GameDirector::loadElementTypeWithData(std::string levelJson, std::map<int, int>& counts)
{
    LevelDataLoader::loadElementTypeWithData(levelJson, counts);
}

std::vector<Pieces*> GameDirector::randomChangeToEffectPieces(std::vector<std::pair<int, int>>& effects)
{
    std::vector<Pieces*> changed;
    if (matchDataPool->hasBoard())
        matchControl->randomAddPiecesEffect(effects, changed);
    return changed;
}

Pieces* GameDirector::piecesAtColumnRow(int column, int row) const
{
    if (!matchDataPool->hasBoard() || !MatchDataPool::isOnBoard(column, row))
        return nullptr;
    return matchDataPool->piecesAt(column, row);
}

MatchItem* GameDirector::itemsAtColumnRow(int column, int row) const
{
    if (!matchDataPool->hasBoard() || !MatchDataPool::isOnBoard(column, row))
        return nullptr;
    return matchDataPool->itemsAt(column, row);
}

void GameDirector::getTransBoardList(std::vector<const ItemTransBoard*>& out) const
{
    out.clear();
    for (const ItemTransBoard* board : matchDataPool->transBoardList)
        out.push_back(board);
}

// Counts the wait down and returns true once it has run out. A wait of 0.25 with dt 0.1 leaves
// 0.15, then 0.05, and ends on the third call; the excess is dropped, not carried over.
bool GameDirector::waitOver(float dt)
{
    waitTime -= dt;
    if (waitTime > 0)
        return false;
    waitTime = 0;
    return true;
}

void GameDirector::matchGameLoop(float dt)
{
    // Without a board nothing can move, whatever state a caller has set.
    if (matchState == LoopOver || !matchDataPool->hasBoard())
        return;
    MatchDataPool& pool = *matchDataPool;
    // These two logs start the frame empty, so postFrameLogs reports what this frame added.
    // statisticMap is not cleared here and keeps counts made between frames.
    pool.scoreLog.clear();
    pool.missionLog.clear();
    if (pool.getMissionLimitType() == LimitTime && pool.getRemainTime() > 0.0f)
        pool.decreaseRemainTime(dt);
    // Done ahead of the switch, which then sees the new state, so a limit that runs out while
    // waiting can end the level in this same frame.
    if (matchState == LoopWaitInput && pool.checkLimitOver())
        checkGameOverOfMission();
    switch (matchState)
    {
    case LoopSwapping:
        if (waitOver(dt))
            matchState = swapValid ? LoopResolving : LoopWaitInput;
        break;
    case LoopResolving:
        matchControl->handlePiecesMatches(dt);
        dropControl->handlePiecesDrop(dt);
        itemControl->handleItemsChangeAfterDrop(dt);
        checkCurrentTurnOver();
        break;
    case LoopItemAction:
    case LoopTurnEndEffects:
    case LoopShuffling:
        if (waitOver(dt))
            matchState = LoopResolving;
        break;
    case LoopNextTurn:
        tryIntoNextTurn();
        break;
    case LoopFinalBonus:
        if (!waitOver(dt))
            break;
        if (pool.getRemainStep() > 0)
        {
            if (Pieces* piece = matchControl->clearingOneTimesStep())
            {
                MsgBase msg(MsgKindFinalStepPieces, piece);
                MsgDispatch::getInstance()->postMsg(MsgKindFinalStepPieces, &msg);
            }
            waitTime = kFinalStepWait;
        }
        else
        {
            // The steps are used up. The board resolves once more, and the next turn check finds
            // the final matching under way with no steps left, which leads to LoopGameOver.
            matchControl->setAutoMatchTimeGap(kFinalResolveGap);
            matchState = LoopResolving;
        }
        break;
    case LoopGameOver:
        gameOver();
        break;
    default:
        break;
    }
    postFrameLogs();
}

void GameDirector::postFrameLogs()
{
    MatchDataPool& pool = *matchDataPool;
    if (!pool.scoreLog.empty())
    {
        MsgScoreUpdate msg(pool.getCurrentScore().GetValue(), &pool.scoreLog);
        MsgDispatch::getInstance()->postMsg(MsgKindScoreUpdate, &msg);
        pool.scoreLog.clear();
    }
    if (!pool.missionLog.empty())
    {
        MsgMissionUpdate msg(&pool.missionLog);
        MsgDispatch::getInstance()->postMsg(MsgKindMissionUpdate, &msg);
        pool.missionLog.clear();
    }
    if (!pool.statisticMap.empty())
    {
        MsgStatisticUpdate msg(&pool.statisticMap);
        MsgDispatch::getInstance()->postMsg(MsgKindStatisticUpdate, &msg);
        pool.statisticMap.clear();
    }
}

// Runs once the board is still and has no matches left. An action that takes effect returns early,
// and the next settling comes back here for the following one. The flags are set before their
// actions are tried, so a board move or fly jump is tried once per move, whether or not it does
// anything.
void GameDirector::checkCurrentTurnOver()
{
    if (!matchDataPool->isChessBoardBecomeStillness() || !matchControl->checkAllMatchOver())
        return;
    if (matchControl->checkBearBottomIceFind() || matchControl->checkJellyCakeBomb())
        return;
    auto wait = [this](int state, float seconds)
    {
        matchState = state;
        waitTime = seconds;
    };
    if (stepConsumed && !transBoardChecked)
    {
        transBoardChecked = true;
        if (itemControl->checkTransBoard())
            return wait(LoopItemAction, kTransBoardWait);
    }
    if (stepConsumed && !flyJumpChecked)
    {
        flyJumpChecked = true;
        if (itemControl->checkFlyJump())
            return wait(LoopItemAction, kFlyJumpWait);
    }
    // This check has no flag, so it is repeated at each settling that reaches it, even after the
    // turn-end steps.
    if (itemControl->checkEggBrood())
        return wait(LoopItemAction, kEggWait);
    if (turnEndDone)
    {
        matchState = LoopNextTurn;
        return;
    }
    turnEndDone = true;
    bool acted = false;
    if (stepConsumed)
    {
        // The call stands left of the || on purpose: with acted first, a step that took effect
        // would keep the later ones from running.
        acted = matchControl->picesChameleon() || acted;
        acted = itemControl->checkChocolateDiffusion() || acted;
        acted = itemControl->checkWhiteChocDiffusion() || acted;
    }
    acted = itemControl->checkFlyBreakDown() || acted;
    if (acted)
        return wait(LoopTurnEndEffects, kTurnEndWait);
    matchState = LoopNextTurn;
}

// Without a possible swap the board is shuffled and comes back here after settling, to be searched
// again. If the shuffle fails, the level ends and noReborn rules out a continue. Otherwise
// setDataForNextTurn opens input, and checkGameOverOfMission may still replace that state.
void GameDirector::tryIntoNextTurn()
{
    matchControl->detectPossibleSwaps();
    if (!matchControl->isExistCouldSwaps())
    {
        std::vector<Pieces*> moved;
        if (matchControl->shuffle(moved))
        {
            matchState = LoopShuffling;
            waitTime = kShuffleWait;
            MsgShuffle msg(moved);
            MsgDispatch::getInstance()->postMsg(MsgKindShuffle, &msg);
        }
        else
        {
            matchState = LoopGameOver;
            noReborn = true;
        }
        return;
    }
    if (!finalShowTime)
        setDataForNextTurn();
    checkGameOverOfMission();
}

void GameDirector::setDataForNextTurn()
{
    const int bonus = matchControl->getMatchBonus();
    matchControl->prepareIntoNextTurn();
    stepConsumed = turnEndDone = flyJumpChecked = transBoardChecked = false;
    matchState = LoopWaitInput;
    MsgIntoNextTurn msg(bonus);
    MsgDispatch::getInstance()->postMsg(MsgKindIntoNextTurn, &msg);
}

// A completed mission is tested before the limit, so finishing it with the last step does not
// count as running out. An impossible mission bars a continue, whereas reaching the limit does
// not.
bool GameDirector::checkGameOverOfMission()
{
    MatchDataPool& pool = *matchDataPool;
    if (pool.checkMissionComplete())
    {
        std::vector<Pieces*> pieces;
        const bool due = matchControl->checkNeedIntoShowTime(pieces);
        if (due && !matchControl->getIntoFinalMatching())
        {
            matchControl->setIntoFinalMatching(true);
            matchControl->setMatchBonus(0);
            if (!pieces.empty())
            {
                // These pieces are matched first. After the wait the board resolves and the turn
                // check returns here with the final matching set, which starts the bonus if steps
                // remain or else ends the level.
                matchControl->autoMatchEffectPieces(pieces, 0);
                matchState = LoopItemAction;
            }
            else
                matchState = LoopFinalBonus;
            waitTime = kFinalOpeningWait;
            finalShowTime = true;
            postBare(MsgKindFinalBonusStart);
        }
        else if (matchControl->getIntoFinalMatching() && pool.getRemainStep() > 0)
        {
            matchState = LoopFinalBonus;
            waitTime = kFinalStepWait;
        }
        else
            matchState = LoopGameOver;
        return true;
    }
    if (!pool.checkMissionPossible())
    {
        matchState = LoopGameOver;
        noReborn = true;
        return true;
    }
    if (pool.checkLimitOver())
    {
        matchState = LoopGameOver;
        return true;
    }
    return false;
}

void GameDirector::gameOver()
{
    MatchDataPool& pool = *matchDataPool;
    const int score = pool.getCurrentScore().GetValue();
    bool win = true;
    if (!pool.missionTargetMap.empty() && !pool.checkMissionComplete())
        win = false;
    if (score < pool.getOneStarScore().GetValue())
        win = false;
    // A win gives at least one star. With star scores of 1000, 2000 and 3000, a score of 2500
    // earns two stars, and 900 is a loss with none even if the mission is complete.
    int stars = 0;
    if (win)
        stars = score >= pool.getThreeStarScore().GetValue() ? kThreeStars
                : score >= pool.getTwoStarScore().GetValue() ? 2
                                                             : 1;
    MsgGameOver msg(win, stars, score, pool.getMoveStep().GetValue());
    MsgDispatch::getInstance()->postMsg(MsgKindGameOver, &msg);
    matchState = LoopOver;
}

// Adjacency and board limits are tested before the pool is read. On false, a and b may be unset,
// so callers must not use them.
bool GameDirector::swapRequestPieces(int column1, int row1, int column2, int row2, Pieces*& a,
                                     Pieces*& b) const
{
    if (!acceptsInput() || !MatchDataPool::checkTwoPosAdjacent(column1, row1, column2, row2) ||
        !MatchDataPool::isOnBoard(column1, row1) || !MatchDataPool::isOnBoard(column2, row2))
        return false;
    a = matchDataPool->piecesAt(column1, row1);
    b = matchDataPool->piecesAt(column2, row2);
    return matchDataPool->isPiecesCouldSwap(a) && matchDataPool->isPiecesCouldSwap(b);
}

void GameDirector::trySwapPieces(int column1, int row1, int column2, int row2)
{
    Pieces *a = nullptr, *b = nullptr;
    if (!swapRequestPieces(column1, row1, column2, row2, a, b))
        return;
    postBare(MsgInputTaken);
    MatchSwap swap(a, b);
    trySwapPieces(&swap);
}

// Does not test the state itself; the overload above does that. An invalid swap costs no step and
// returns to LoopWaitInput after its wait, while a valid one sets stepConsumed, which enables the
// move-only steps in checkCurrentTurnOver.
void GameDirector::trySwapPieces(MatchSwap* swap)
{
    swapValid = matchControl->trySwapToMatch(swap);
    matchState = LoopSwapping;
    waitTime = swapValid ? kValidSwapWait : kInvalidSwapWait;
    if (swapValid)
    {
        matchDataPool->consumeStep();
        stepConsumed = true;
        matchDataPool->setLastSwapPiecesA(swap->piecesA);
        matchDataPool->setLastSwapPiecesB(swap->piecesB);
    }
    MsgSwapPieces msg(swap->piecesA, swap->piecesB, swapValid);
    MsgDispatch::getInstance()->postMsg(MsgKindSwapPieces, &msg);
}

void GameDirector::useForceSwapItem(int column1, int row1, int column2, int row2)
{
    Pieces *a = nullptr, *b = nullptr;
    if (!swapRequestPieces(column1, row1, column2, row2, a, b))
        return;
    postBare(MsgInputTaken);
    matchState = LoopSwapping;
    waitTime = kForcedSwapWait;
    matchDataPool->setLastSwapPiecesA(a);
    matchDataPool->setLastSwapPiecesB(b);
    // No match is required here, so the flag is set by hand; it makes the loop go on to
    // LoopResolving after the wait. No step is consumed.
    swapValid = true;
    MatchSwap swap(a, b);
    matchDataPool->performSwap(&swap);
    MsgSwapPieces msg(a, b, true);
    msg.isForced = true;
    MsgDispatch::getInstance()->postMsg(MsgKindSwapPieces, &msg);
}

void GameDirector::useHammerItem(int column, int row)
{
    if (!acceptsInput() || !checkUseHammerEnable(column, row))
        return;
    postBare(MsgInputTaken);
    matchState = LoopResolving;
    matchControl->useHammerMatchAtColumnRow(column, row);
}

void GameDirector::useShuffleItem()
{
    if (!acceptsInput())
        return;
    postBare(MsgInputTaken);
    std::vector<Pieces*> moved;
    if (!matchControl->shuffle(moved))
        return;
    matchState = LoopShuffling;
    waitTime = kShuffleWait;
    MsgShuffle msg(moved);
    MsgDispatch::getInstance()->postMsg(MsgKindShuffle, &msg);
}

bool GameDirector::acceptsInput() const
{
    return matchState == LoopWaitInput && matchDataPool->hasBoard();
}

// A continue re-arms input only on a board that is still there.
bool GameDirector::mayContinue() const
{
    return !noReborn && matchDataPool->hasBoard();
}

void GameDirector::increaseStepToContinue(int n)
{
    if (!mayContinue())
        return;
    // When the limit has run out, setDataForNextTurn has already reset the turn flags, so adding
    // steps and reopening input is enough to resume.
    matchDataPool->setRemainStep(matchDataPool->getRemainStep() + n);
    matchState = LoopWaitInput;
}

void GameDirector::increaseTimeToContinue(int n)
{
    if (!mayContinue())
        return;
    matchDataPool->setRemainTime(matchDataPool->getRemainTime() + static_cast<float>(n));
    matchState = LoopWaitInput;
}

void GameDirector::deleteGameDataInMachineRun()
{
    // The controls drop their pointers into the pool before the pool deletes what they point to.
    matchControl->deleteData();
    dropControl->deleteData();
    matchDataPool->deleteData();
    matchState = LoopOver;
}
