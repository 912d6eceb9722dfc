/*
 * Gives a board block its identity, cell, motion and match state, and builds the coloured piece on
 * top of that. A block draws its 64-bit id from the shared creator while it is being constructed,
 * and copying is deleted so that two blocks cannot end up with one id. State is read and written
 * through the generated virtual getters and setters; column and row begin at -1, outside the
 * board, and both states begin as none. A swap and a tile are small companions that hold no block
 * logic.
 */
#pragma once
// Every element that stands on a board cell: the coloured pieces and the items.
#include "Match/element/MatchProperty.h"
#include "Match/element/MatchTypes.h"

#include <vector>

// Hands out the 64-bit ids by which the level scene keys its sprites; numbering restarts for each level.
class MatchUUIDCreator
{
public:
    static MatchUUIDCreator* getInstance();
    // The first id after a start or a clear is 1, so 0 does not name a block.
    unsigned long long getUUID() { return nextUUID++; }
    // A block that outlives this call can share its id with one built afterwards, so ids are
    // unique only between two clears.
    void clearUUID() { nextUUID = 1; }

private:
    unsigned long long nextUUID = 1;
};
extern MatchUUIDCreator* m_MatchUUIDCreator;

enum MatchState
{
    MatchStateNone = 0,
    MatchStateMatching = 1,
    MatchStateOver = 2,
};
enum DropState
{
    DropStateNone = 0,
    DropStateFalling = 1,
};
enum DropType
{
    DropTypeNone = 0,
    DropTypeStraight = 1,
    DropTypeSlantLeft = 2,
    DropTypeSlantRight = 3,
};
enum BlockTypeEnum
{
    BlockTypeNone = 0,
    BlockTypePieces = 1,
    BlockTypeItem = 2,
};

class BlockBase
{
public:
    BlockBase() : ObjUUID(MatchUUIDCreator::getInstance()->getUUID()) {}
    BlockBase(const BlockBase&) = delete;
    BlockBase& operator=(const BlockBase&) = delete;
    virtual ~BlockBase() = default;
    virtual bool isMatchStateNone() const { return MatchState == MatchStateNone; }
    virtual bool isDropStateNone() const { return DropState == DropStateNone; }

    // Inside the class the members MatchState, DropState and DropType hide the enums of the same
    // name, so they are plain ints that take the enumerators.
    MATCH_PROPERTY(int, BlockType, BlockTypeNone)
    MATCH_PROPERTY(int, Column, -1)
    MATCH_PROPERTY(int, Row, -1)
    MATCH_PROPERTY(int, MatchState, MatchStateNone)
    MATCH_PROPERTY(int, DropState, DropStateNone)
    MATCH_PROPERTY(int, DropType, DropTypeNone)
    MATCH_PROPERTY(float, MatchProcessTime, 0)
    MATCH_PROPERTY(float, OverToDeleteTime, 0)
    MATCH_PROPERTY(float, SpeedX, 0)
    MATCH_PROPERTY(float, SpeedY, 0)
    MATCH_PROPERTY(MatchVec2, CurrentPos, MatchVec2())

public:
    virtual unsigned long long getObjUUID() const { return ObjUUID; }

private:
    // Set once during construction and given no setter, so the id stays the same for the whole
    // life of the block.
    unsigned long long ObjUUID;
};

// A coloured piece, possibly carrying a special effect.
class Pieces final : public BlockBase
{
public:
    static constexpr float kMatchSeconds = 0.2f;
    static constexpr float kCombineSeconds = 0.28f;

    Pieces() { BlockType = BlockTypePieces; }

    MATCH_PROPERTY(int, PiecesType, PiecesNone)
    MATCH_PROPERTY(bool, NormalMatchEnable, true)
    MATCH_PROPERTY(bool, BeInCombining, false)
    MATCH_PROPERTY(float, CombineRemainTime, 0)
    MATCH_PROPERTY(int, dropLockedTimes, 0)

public:
    std::vector<int> chameleonColorHistory;

    int getEffectType() const { return EffectType; }
    void changePiecesEffect(int effect)
    {
        EffectType = effect;
        // The colour effect has its own piece type, 7, which overwrites the plain colour. Changing
        // to another effect later does not bring the old colour back.
        if (effect == EffectColor)
            PiecesType = PiecesColorful;
    }
    bool isNormalTypePieces() const
    {
        return PiecesType >= PiecesColorFirst && PiecesType <= PiecesColorLast;
    }
    bool isNormalOrColorPieces() const
    {
        return PiecesType >= PiecesColorFirst && PiecesType <= PiecesColorful;
    }
    bool isCollectionTypePieces() const
    {
        return PiecesType == PiecesCollectA || PiecesType == PiecesCollectB;
    }
    bool isEffectNone() const { return EffectType == EffectNone; }
    bool couldBeCombine() const { return EffectType == EffectNone || EffectType == EffectChameleon; }
    // A range test over the enum, values 1 to 5, so EffectChameleon (6) and EffectGift (7) fall
    // outside it. Reordering the enum changes the answer.
    bool couldSwapMatchDirectly() const { return EffectType >= EffectFish && EffectType <= EffectColor; }
    bool couldMatchByEffect() const { return !isCollectionTypePieces() && !BeInCombining; }
    float piecesMatchNeedTime() const { return kMatchSeconds; }
    void piecesIntoCombining()
    {
        // The flag makes couldMatchByEffect false at once, so a piece being merged is not matched
        // again by an effect.
        BeInCombining = true;
        CombineRemainTime = kCombineSeconds;
    }
    // A count lets several causes lock one piece: after two increases of 1 and one decrease of 1
    // the count is 1 and the piece is still locked. Each increase therefore needs an equal
    // decrease.
    void increaseDropLock(int n) { dropLockedTimes += n; }
    void decreaseDropLock(int n) { dropLockedTimes -= n; }
    bool getDropLock() const { return dropLockedTimes > 0; }

private:
    int EffectType = EffectNone;
};

// The two pieces of one swap; a swap never owns its pieces.
struct MatchSwap
{
    Pieces* piecesA;
    Pieces* piecesB;
    MatchSwap() = default;
    MatchSwap(Pieces* a, Pieces* b) : piecesA(a), piecesB(b) {}
    // Copies the two pointers out of another swap, which must not be null because it is
    // dereferenced straight away.
    explicit MatchSwap(const MatchSwap* other) : piecesA(other->piecesA), piecesB(other->piecesB) {}
    ~MatchSwap() { piecesA = piecesB = nullptr; }
};

// The tile of an existing cell; a cell without one is a hole in the board.
class MatchTile
{
public:
    bool getIsHole() const { return IsHole; }
    void setIsHole(bool value) { IsHole = value; }

private:
    bool IsHole = false;
};
