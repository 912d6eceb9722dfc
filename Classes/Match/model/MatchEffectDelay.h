/*
 * Describes effects that take place after a delay, one record type per kind of effect. The base
 * holds the origin cell, the delay and a MatchInfo, and the derived constructors pass their kind
 * up so that code holding a base pointer can tell the records apart. Most of them also stamp the
 * match type that scoring later reads. Line effects keep two infos, one for each direction, and
 * are reached through their own getters.
 */
#pragma once
// The timed effect records of special pieces, special swaps, jelly cakes and magic stones.
#include "Match/element/ItemBase.h"
#include "Match/model/MatchChain.h"

#include <map>
#include <memory>
#include <vector>

enum DelayMatchTypeEnum
{
    DelayFish = 1,
    DelayVertical = 2,
    DelayHorizontal = 3,
    DelayBomb = 4,
    DelayBombWithBomb = 5,
    DelayColor = 6,
    DelayColorWithColor = 7,
    DelayJellyCake = 8,
    DelayMagicStone = 9,
};

class MatchEffectDelay
{
public:
    // DelayTimeSet and DelayTime start out equal.
    MatchEffectDelay(int column, int row, float delay, int kind)
        : OriginalColumn(column), OriginalRow(row), DelayMatchType(kind), DelayTimeSet(delay),
          DelayTime(delay)
    {
    }
    // Virtual because derived records own vectors, maps and a shared pointer that must be released
    // when deleted through the base.
    virtual ~MatchEffectDelay() = default;
    // Can return null: the horizontal and vertical records override it, so callers must check
    // before use.
    virtual MatchInfoDef* getMatchInfo() { return &MatchInfo; }

    MATCH_PROPERTY(int, OriginalColumn, 0)
    MATCH_PROPERTY(int, OriginalRow, 0)
    MATCH_PROPERTY(int, DelayMatchType, 0)
    MATCH_PROPERTY(float, DelayTimeSet, 0)
    MATCH_PROPERTY(float, DelayTime, 0)
    MATCH_PROPERTY(bool, MatchComplete, false)

public:
    MatchInfoDef MatchInfo;
};

// Sets no matchType of its own, unlike the other records here.
class FishMatchDelay : public MatchEffectDelay
{
public:
    FishMatchDelay(int column, int row, int fishPiecesType, float delay)
        : MatchEffectDelay(column, row, delay, DelayFish), FishPiecesType(fishPiecesType)
    {
    }
    MATCH_PROPERTY(int, FishPiecesType, 0)
};

class HorizontalMatchDelay : public MatchEffectDelay
{
public:
    HorizontalMatchDelay(int column, int row, float delay)
        : MatchEffectDelay(column, row, delay, DelayHorizontal)
    {
        // Both halves need the type, since each is a separate info.
        MatchInfo.matchType = RightMatchInfo.matchType = MatchTypeRowLine;
    }
    // Null because one info can't stand for both halves; use the left and right getters. The
    // inherited MatchInfo serves as the left half.
    MatchInfoDef* getMatchInfo() override { return nullptr; }
    MatchInfoDef& getLeftMatchInfo() { return MatchInfo; }
    MatchInfoDef& getRightMatchInfo() { return RightMatchInfo; }
    MATCH_PROPERTY(int, MatchTimes, 0)
    MATCH_PROPERTY(bool, LeftComplete, false)
    MATCH_PROPERTY(bool, RightComplete, false)

public:
    MatchInfoDef RightMatchInfo;
};

class VerticalMatchDelay : public MatchEffectDelay
{
public:
    VerticalMatchDelay(int column, int row, float delay) : MatchEffectDelay(column, row, delay, DelayVertical)
    {
        MatchInfo.matchType = BottomMatchInfo.matchType = MatchTypeColumnLine;
    }
    // Null as in the horizontal record; the inherited MatchInfo is the top half.
    MatchInfoDef* getMatchInfo() override { return nullptr; }
    MatchInfoDef& getTopMatchInfo() { return MatchInfo; }
    MatchInfoDef& getBottomMatchInfo() { return BottomMatchInfo; }
    MatchInfoDef BottomMatchInfo;
};

class BombMatchDelay : public MatchEffectDelay
{
public:
    BombMatchDelay(int column, int row, float delay) : MatchEffectDelay(column, row, delay, DelayBomb)
    {
        MatchInfo.matchType = MatchTypeBomb;
    }
};

class BombWithBombMatchDelay : public MatchEffectDelay
{
public:
    BombWithBombMatchDelay(int column, int row, float delay)
        : MatchEffectDelay(column, row, delay, DelayBombWithBomb)
    {
        MatchInfo.matchType = MatchTypeBombWithBomb;
    }
    // The constructor doesn't take the second bomb's cell, so the creator has to set it
    // afterwards.
    MATCH_PROPERTY(int, OtherColumn, 0)
    MATCH_PROPERTY(int, OtherRow, 0)
};

class ColorMatchDelay : public MatchEffectDelay
{
public:
    ColorMatchDelay(int column, int row, int colour, unsigned long long colourPieceId,
                    const std::vector<RecordColorMatch>& targets, float delay)
        : MatchEffectDelay(column, row, delay, DelayColor), PiecesType(colour), ColorPiecesID(colourPieceId),
          colorTargets(targets)
    {
        MatchInfo.matchType = MatchTypeColor;
    }
    // The colour piece is remembered by ID and not by pointer, so the record doesn't depend on its
    // lifetime.
    MATCH_PROPERTY(int, PiecesType, 0)
    MATCH_PROPERTY(unsigned long long, ColorPiecesID, 0)

public:
    // A copy of the list given to the constructor, so later changes to the caller's list don't
    // reach it.
    std::vector<RecordColorMatch> colorTargets;
};

class ColorWithColorMatchDelay : public MatchEffectDelay
{
public:
    // Piece A's cell becomes the origin in the base. Pieces at (3, 4) and (4, 4) share a row and
    // give horizontalPair true; (3, 4) and (3, 5) give false.
    ColorWithColorMatchDelay(int columnA, int rowA, int columnB, int rowB, float delay)
        : MatchEffectDelay(columnA, rowA, delay, DelayColorWithColor), pieceAColumn(columnA), pieceARow(rowA),
          pieceBColumn(columnB), pieceBRow(rowB), horizontalPair(rowA == rowB)
    {
        MatchInfo.matchType = MatchTypeColorWithColor;
    }
    MATCH_PROPERTY(int, MatchTimes, 0)

public:
    int pieceAColumn, pieceARow, pieceBColumn, pieceBRow;
    bool firstHalfComplete = false;
    bool secondHalfComplete = false;
    bool horizontalPair;
};

class JellyCakeBombMatchDelay : public MatchEffectDelay
{
public:
    JellyCakeBombMatchDelay(int column, int row, ItemJellyCake* cake, float delay)
        : MatchEffectDelay(column, row, delay, DelayJellyCake), JellyCake(cake)
    {
        MatchInfo.matchType = MatchTypeJellyCake;
        // The three maps share the keys 1 to 4. The given cell is corner 1 of a 2 x 2 block, and
        // each step leads diagonally away from it: for origin (4, 5), corner 3 is (5, 4) and its
        // step leads to (6, 3).
        cornerCells = {
            {1, {column, row}}, {2, {column + 1, row}}, {3, {column + 1, row - 1}}, {4, {column, row - 1}}};
        cornerSteps = {{1, {-1, 1}}, {2, {1, 1}}, {3, {1, -1}}, {4, {-1, -1}}};
        cornerComplete = {{1, false}, {2, false}, {3, false}, {4, false}};
    }
    MATCH_PROPERTY(int, MatchTimes, 0)
    MATCH_PROPERTY(ItemJellyCake*, JellyCake, nullptr)

public:
    std::map<int, CoordinateInt> cornerCells;
    std::map<int, bool> cornerComplete;
    std::map<int, CoordinateInt> cornerSteps;
};

class MagicStoneMatchDelay : public MatchEffectDelay
{
public:
    MagicStoneMatchDelay(int column, int row, ItemMagicStone* stone, float durationTime, float delay)
        : MatchEffectDelay(column, row, delay, DelayMagicStone), MagicStone(stone), DurationTime(durationTime)
    {
        MatchInfo.matchType = MatchTypeMagicStone;
    }
    // A plain pointer that this record doesn't delete.
    MATCH_PROPERTY(ItemMagicStone*, MagicStone, nullptr)
    MATCH_PROPERTY(bool, BombComplete, false)
    MATCH_PROPERTY(float, DurationTime, 0)

public:
    // The stones that have fired in the stone-to-stone sequence this blast belongs to.
    std::shared_ptr<std::vector<unsigned long long>> sequence;
};
