// Missions, limits and the statistic counters of the level store.
#include "Match/model/MatchDataPool.h"

namespace
{
// Statistic raised by each special-swap mission (15 to 20).
int statisticOfSwapMission(int missionType)
{
    // The two enums run in different orders, so a fixed offset can't replace this switch:
    // MissionBombWithBomb is 17 and maps to statistic 15, while MissionColorWithLine is 18 and
    // maps to 14.
    switch (missionType)
    {
    case MissionLineWithLine:
        return StatisticLineWithLine;
    case MissionBombWithLine:
        return StatisticBombWithLine;
    case MissionBombWithBomb:
        return StatisticBombWithBomb;
    case MissionColorWithLine:
        return StatisticColorWithLine;
    case MissionColorWithBomb:
        return StatisticColorWithBomb;
    case MissionColorWithColor:
        return StatisticColorWithColor;
    default:
        return StatisticNone;
    }
}

struct ItemMission
{
    int itemType;
    int mission;
    int statistic;
    bool needsLevelGone; // counts only once its last level is broken
};
// completeItemMatchMission stops at the first row whose itemType matches, so an item type needs
// exactly one row. Two types may feed one mission, as both chocolates do.
constexpr ItemMission kItemMissions[] = {
    {ItemTypeIceCake, MissionIce, StatisticIce, true},
    {ItemTypeSnowCake, MissionSnow, StatisticSnow, true},
    {ItemTypeChocolate, MissionChocolate, StatisticChocolate, false},
    {ItemTypeWhiteChoc, MissionChocolate, StatisticChocolate, true},
    {ItemTypeColourStone, MissionColourStone, StatisticColourStone, true},
    {ItemTypeBearBottomIce, MissionBear, StatisticBear, false},
};
constexpr int kBigFlyLevel = 2;
} // namespace

// Raises a mission's progress up to its target and logs the amount really added. With target 20,
// progress 19 and amount 2, progress becomes 20 and the log entry says 1. A mission without a
// target changes neither progress nor log.
void MatchDataPool::countMission(int missionType, int amount, int column, int row)
{
    auto target = missionTargetMap.find(missionType);
    if (target == missionTargetMap.end())
        return;
    int& progress = missionProgressMap[missionType];
    if (target->second <= progress)
        return;
    if (target->second - progress < amount)
        amount = target->second - progress;
    progress += amount;
    missionLog.emplace_back(column, row, missionType, amount);
}

void MatchDataPool::consumeStep()
{
    // MoveStep goes up first because both schedules below are compared with the new move number.
    MoveStep += 1;
    RemainStep -= 1;
    // n is the collect pieces gathered plus those on the board, and collectExpectMap is keyed by
    // the ordinal of the next one. With 2 gathered and 1 on the board, entry 4 is looked up; it
    // requests a piece if its value equals the new move number and the targets total more than 3.
    const int n = getCollectMissionCollectedNum() + getCollectMissionCurrentNum();
    auto due = collectExpectMap.find(n + 1);
    if (due != collectExpectMap.end() && due->second == MoveStep.GetValue() &&
        getCollectMissionTotalNeedNum() > n)
        NeedCreateCollectNum += 1;
    // Testing ChameleonStep also keeps the modulo from dividing by zero. With ChameleonStep 3 and
    // ChameleonNum 2, moves 3 and 6 request 2, and the moves between reset the request to 0.
    if (ChameleonStep > 0 && ChameleonNum > 0)
    {
        NeedCreateChameleonNum = 0;
        if (MoveStep.GetValue() % ChameleonStep == 0)
            NeedCreateChameleonNum = ChameleonNum;
    }
}

void MatchDataPool::decreaseRemainTime(float seconds)
{
    if (MissionLimitType != LimitTime || !(RemainTime > 0.0f))
        return;
    RemainTime -= seconds;
    if (RemainTime < 0.0f)
        RemainTime = 0.0f;
}

bool MatchDataPool::checkLimitOver() const
{
    if (MissionLimitType == LimitStep && RemainStep > 0)
        return false;
    if (MissionLimitType == LimitTime && RemainTime > 0.0f)
        return false;
    // Reached when the steps or the time are used up, and also for LimitNone, which has nothing to
    // run out.
    return true;
}

// If there are targets, they alone decide, and a missing progress entry counts as 0. Without
// targets the limit must have run out and the score must have reached OneStarScore; LimitNone then
// gives false.
bool MatchDataPool::checkMissionComplete() const
{
    if (!missionTargetMap.empty())
    {
        for (const auto& [type, target] : missionTargetMap)
        {
            auto progress = missionProgressMap.find(type);
            if ((progress == missionProgressMap.end() ? 0 : progress->second) < target)
                return false;
        }
        return true;
    }
    const bool scoreReached = CurrentScore >= OneStarScore;
    if (MissionLimitType == LimitStep)
        return RemainStep <= 0 && scoreReached;
    if (MissionLimitType == LimitTime)
        return RemainTime <= 0.0f && scoreReached;
    return false;
}

// Chocolate is the one mission tested here. An unmet target stays possible while a machine, a
// white chocolate or chocolate on the board remains.
bool MatchDataPool::checkMissionPossible() const
{
    auto target = missionTargetMap.find(MissionChocolate);
    if (target == missionTargetMap.end())
        return true;
    auto progress = missionProgressMap.find(MissionChocolate);
    if ((progress == missionProgressMap.end() ? 0 : progress->second) >= target->second)
        return true;
    return !(chocMachineList.empty() && whiteChocList.empty()) || isChocolateOnBoard();
}

bool MatchDataPool::isChocolateOnBoard() const
{
    if (!chocolateList.empty())
        return true;
    // Each grid entry is dereferenced unchecked, so itemGrid must hold no null stack.
    for (const MatchItem* stack : itemGrid)
        if (const ItemBase* item = stack->getFixedTypeItem(ItemTypeChocolate);
            item && item->getItemLevel() > 0)
            return true;
    return false;
}

// Overwrites the progress without the cap and the log entry of countMission.
void MatchDataPool::initMissionCompleteNum(int missionType, int value)
{
    if (missionTargetMap.count(missionType))
        missionProgressMap[missionType] = value;
}

void MatchDataPool::completePiecesMatchMission(int piecesType, int effectType, int column, int row)
{
    if (effectType == EffectGift)
        return;
    // The box is looked up now, so this must run while it is still on the cell.
    int amount = itemsAt(column, row)->isHaveFixedItem(ItemTypeDoubleBox) ? 2 : 1;
    int mission = 0;
    int statistic = StatisticNone;
    // A colour's piece number serves as its mission and its statistic number too, so the three
    // numberings must stay equal for colours.
    if (piecesType >= PiecesColorFirst && piecesType <= PiecesColorLast)
        mission = statistic = piecesType;
    else if (piecesType == PiecesCollectA)
        mission = MissionCollectA;
    else if (piecesType == PiecesCollectB)
        mission = MissionCollectB;
    else if (piecesType == PiecesObstacle)
        statistic = StatisticObstacle;
    // Statistics take the full amount, before the mission cap below can lower it.
    if (statistic != StatisticNone)
        increaseFixedTypeStatistic(statistic, amount);
    if (mission != 0)
    {
        // The cap of the colour mission also limits the effect mission of the same piece.
        auto target = missionTargetMap.find(mission);
        if (target != missionTargetMap.end())
        {
            // With target 10, progress 9 and amount 2, left is 1 and both missions get 1. Once
            // left is 0 the amount stays 2, so a finished colour mission doesn't hold back the
            // effect mission.
            const int left = target->second - missionProgressMap[mission];
            if (left > 0 && left < amount)
                amount = left;
        }
        countMission(mission, amount, column, row);
    }
    int effectMission = 0;
    if (effectType == EffectColumnLine || effectType == EffectRowLine)
        effectMission = MissionLine;
    else if (effectType == EffectBomb)
        effectMission = MissionBomb;
    else if (effectType == EffectColor)
        effectMission = MissionColor;
    if (effectMission != 0)
        countMission(effectMission, amount, column, row);
}

// Reads the level the item has at the time of the call, so a hit must have lowered it beforehand
// for needsLevelGone rows to count the last break. Item types outside the table, apart from flies,
// count nothing.
void MatchDataPool::completeItemMatchMission(ItemBase* item, int column, int row)
{
    const int type = item->getItemType();
    if (type == ItemTypeFly)
    {
        countMission(item->getItemLevel() == kBigFlyLevel ? MissionFlyBig : MissionFly, 1, column, row);
        return;
    }
    for (const ItemMission& entry : kItemMissions)
    {
        if (entry.itemType != type)
            continue;
        if (entry.needsLevelGone && item->getItemLevel() >= 1)
            return;
        increaseFixedTypeStatistic(entry.statistic, 1);
        countMission(entry.mission, 1, column, row);
        return;
    }
}

// The statistic rises even if the level has no such mission; countMission then ignores the mission
// part.
void MatchDataPool::completeFixedTypeMission(int missionType, int column, int row)
{
    const int statistic = statisticOfSwapMission(missionType);
    if (statistic != StatisticNone)
        increaseFixedTypeStatistic(statistic, 1);
    countMission(missionType, 1, column, row);
}

void MatchDataPool::increaseFixedTypeStatistic(int type, int n)
{
    statisticMap[type] += n;
}

int MatchDataPool::getCollectMissionTotalNeedNum() const
{
    int total = 0;
    for (int type : {MissionCollectA, MissionCollectB})
        if (auto it = missionTargetMap.find(type); it != missionTargetMap.end())
            total += it->second;
    return total;
}

int MatchDataPool::getCollectMissionCollectedNum() const
{
    int total = 0;
    for (int type : {MissionCollectA, MissionCollectB})
        if (auto it = missionProgressMap.find(type); it != missionProgressMap.end())
            total += it->second;
    return total;
}

int MatchDataPool::getCollectMissionCurrentNum() const
{
    int total = 0;
    for (const auto& entry : collectOnBoardMap)
        total += entry.second;
    return total;
}

// Picks a collect mission that still needs pieces, counting those on the board as already
// supplied: with target 5, progress 3 and 2 on the board, the type is left out. Returns 0 when
// nothing is needed. The array has room for exactly the two types in the loop.
int MatchDataPool::randomGetMissionCollectType()
{
    int candidates[2];
    int n = 0;
    for (int type : {MissionCollectA, MissionCollectB})
    {
        auto target = missionTargetMap.find(type);
        if (target == missionTargetMap.end())
            continue;
        auto progress = missionProgressMap.find(type);
        auto onBoard = collectOnBoardMap.find(type);
        const int have = (progress == missionProgressMap.end() ? 0 : progress->second) +
                         (onBoard == collectOnBoardMap.end() ? 0 : onBoard->second);
        if (have < target->second)
            candidates[n++] = type;
    }
    if (n == 0)
        return 0;
    return candidates[RandomInt(0, n - 1)];
}

int MatchDataPool::getPiecesTypeOfCollectMissionType(int missionType)
{
    if (missionType == MissionCollectA)
        return PiecesCollectA;
    if (missionType == MissionCollectB)
        return PiecesCollectB;
    return 0;
}

int MatchDataPool::getCollectMissionTypeOfPiecesType(int piecesType)
{
    if (piecesType == PiecesCollectA)
        return MissionCollectA;
    if (piecesType == PiecesCollectB)
        return MissionCollectB;
    return 0;
}

// Returns -1 for a mission without a target, which keeps it distinct from a target of 0.
int MatchDataPool::getFixedMissionTarget(int missionType) const
{
    auto it = missionTargetMap.find(missionType);
    return it == missionTargetMap.end() ? -1 : it->second;
}
