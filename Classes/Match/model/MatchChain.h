/*
 * Defines the plain data that the steps of match handling pass to each other, with hardly any
 * logic of its own. A MatchChain gathers pointers to the pieces of one match beside the properties
 * that describe it, while MatchInfoDef goes with a hit and says why and how it came about. The
 * small structs at the end hold cell coordinates by value rather than pointers, so a record stays
 * readable after the piece it was made from is gone.
 */
#pragma once
// The records the match rules exchange: a matched chain, how one hit happened, and the small cell records.
#include "Match/element/BlockBase.h"
#include "Match/element/MatchProperty.h"

#include <vector>

enum ChainType
{
    ChainSquare = 0,
    ChainHorizontal = 1,
    ChainVertical = 2,
    ChainCrossed = 3,
    ChainCrossedLong = 4,
};

// Why an element is hit.
enum MatchTypeEnum
{
    MatchTypePlain = 0,
    MatchTypeNormal = 1,
    MatchTypeNearNormal = 2,
    MatchTypeNearEffect = 3,
    MatchTypeRowLine = 4,
    MatchTypeColumnLine = 5,
    MatchTypeBomb = 6,
    MatchTypeColor = 7,
    MatchTypeSpecialSwap = 8,
    MatchTypeBombWithBomb = 9,
    MatchTypeColorWithColor = 10,
    MatchTypeJellyCake = 11,
    MatchTypeMagicStone = 12,
};

// What caused it.
enum MatchWayEnum
{
    MatchWayNormal = 1,
    MatchWaySpecialSwap = 2,
    MatchWayCollected = 3,
    MatchWayAuto = 4,
    MatchWayHammer = 5,
    MatchWayCross = 6,
};

// The numbering skips 1 and 3, so these values do not form a dense index.
enum EffectSwapEnum
{
    SwapNone = 0,
    SwapLineWithLine = 2,
    SwapBombWithRowLine = 4,
    SwapBombWithColumnLine = 5,
    SwapBombWithBomb = 6,
    SwapColorWithNormal = 7,
    SwapColorWithRowLine = 8,
    SwapColorWithColumnLine = 9,
    SwapColorWithBomb = 10,
    SwapColorWithColor = 11,
};

// Starts as a plain hit, in the normal way, without a swap; each longer constructor overrides one
// more of these. No constructor takes carryJam, so it is set on the finished object. The fields
// are plain ints, so the compiler does not notice a way passed where a type belongs.
struct MatchInfoDef
{
    int matchType = MatchTypePlain;
    int matchWay = MatchWayNormal;
    int effectSwap = SwapNone;
    bool carryJam = false;
    MatchInfoDef() = default;
    // Being explicit, this keeps a bare int from silently turning into a MatchInfoDef.
    explicit MatchInfoDef(int type) : matchType(type) {}
    MatchInfoDef(int type, int way) : matchType(type), matchWay(way) {}
    MatchInfoDef(int type, int way, int swap) : matchType(type), matchWay(way), effectSwap(swap) {}
};

class MatchChain final
{
public:
    MATCH_PROPERTY(int, ChainType, ChainHorizontal)
    MATCH_PROPERTY(int, ChainPiecesType, PiecesNone)
    MATCH_PROPERTY(int, CreateEffectType, EffectNone)
    MATCH_PROPERTY(Pieces*, CombineEffectPieces, nullptr)
    MATCH_PROPERTY(int, MatchBouns, 1)

public:
    // Neither null nor a piece already in the chain is filtered out here. The chain only borrows
    // the pointers and deletes nothing.
    void addPieces(Pieces* piece) { piecesList.push_back(piece); }
    std::vector<Pieces*>& getPiecesList() { return piecesList; }
    // The topmost piece, leftmost among equals; computed once.
    CoordinateInt getShowScorePos();

private:
    std::vector<Pieces*> piecesList;
    // Columns and rows count from 0, so this start value can never be mistaken for a board cell.
    CoordinateInt showScorePos{-1, -1};
};

struct CreateRoundMatch
{
    CoordinateInt pos;
    int piecesType;
    CreateRoundMatch(int column, int row, int type) : pos(column, row), piecesType(type) {}
};

struct HandleRoundMatch
{
    CoordinateInt pos{-1, -1};
    std::vector<int> piecesTypes;
};

struct RecordColorMatch
{
    int column;
    int row;
    // Identifies the piece by number, so a later reader can compare it with whatever the cell
    // holds by then.
    unsigned long long piecesID;
    bool coveredByItem;
    RecordColorMatch(int c, int r, unsigned long long id, bool covered)
        : column(c), row(r), piecesID(id), coveredByItem(covered)
    {
    }
};

struct EffectRoundRecord
{
    int column;
    int row;
    int matchType;
    EffectRoundRecord(int c, int r, int type) : column(c), row(r), matchType(type) {}
};
