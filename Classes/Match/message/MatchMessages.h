/*
 * Packs level events into small objects that differ by a kind number and a few public fields. The
 * constructor of a subclass fixes its kind, which tells a receiver holding a MsgBase pointer which
 * class to cast to. Lists passed by reference are copied into the message, whereas lists passed by
 * pointer stay with the poster and must live until the message has been handled. The pieces, items
 * and chains named in a message must live that long too, even when the list around them was
 * copied.
 */
#pragma once
// Every event of a running level reaches the level scene as one of these messages. Pointers to pieces,
// items and chains never own them; "copy" lists belong to the message, "pointer" lists to the poster.
#include "Match/element/ItemBase.h"
#include "Match/model/MatchChain.h"
#include "Match/model/MatchRecords.h"

#include <map>
#include <vector>

// Some kinds, such as MsgKindTransmitEnd and MsgKindFinalBonusStart, have no subclass below; a
// plain MsgBase can carry them by number with an optional data pointer.
enum MsgKind
{
    MsgInputTaken = 1,
    MsgKindSwapPieces = 2,
    MsgKindPiecesNormalMatch = 3,
    MsgKindPiecesDrop = 4,
    MsgKindTransmitEnd = 5,
    MsgKindPiecesMatch = 6,
    MsgKindColorEffectMatchReady = 7,
    MsgKindColorEffectMatchStart = 8,
    MsgKindEffectSwapMatch = 9,
    MsgKindItemMatch = 10,
    MsgKindFinalStepPieces = 11,
    MsgKindChameleonEffect = 12,
    MsgKindShuffle = 13,
    MsgKindScoreUpdate = 14,
    MsgKindMissionUpdate = 15,
    MsgKindStatisticUpdate = 16,
    MsgKindChocolateSpread = 17,
    MsgKindChocolateGrow = 18,
    MsgKindItemFlyDrop = 19,
    MsgKindItemFlyJump = 20,
    MsgKindItemFlyBreakDown = 21,
    MsgKindFlyNearMatch = 22,
    MsgKindItemEggBrood = 23,
    MsgKindItemTransBoard = 24,
    MsgKindGiftPiecesMatch = 25,
    MsgKindJellyCakeBombStart = 26,
    MsgKindMagicStoneBombStart = 27,
    MsgKindCreateJam = 28,
    MsgKindIntoNextTurn = 29,
    MsgKindFinalBonusStart = 30,
    MsgKindGameOver = 31,
};

class MsgBase
{
public:
    MsgBase(int k, void* d = nullptr) : kind(k), data(d) {}
    // Virtual, so deleting through a MsgBase pointer also releases the copied lists of a subclass.
    // The data pointer is only dropped, so whoever made the data has to release it.
    virtual ~MsgBase() { data = nullptr; }
    int kind;
    void* data;
};

class MsgSwapPieces : public MsgBase
{
public:
    MsgSwapPieces(Pieces* a, Pieces* b, bool valid)
        : MsgBase(MsgKindSwapPieces), piecesA(a), piecesB(b), isValid(valid)
    {
    }
    Pieces* piecesA;
    Pieces* piecesB;
    bool isValid;
    // Not a constructor argument: a forced swap has to be marked after construction and before
    // posting.
    bool isForced = false;
};

class MsgPiecesNormalMatch : public MsgBase
{
public:
    explicit MsgPiecesNormalMatch(const std::vector<MatchChain*>& chains)
        : MsgBase(MsgKindPiecesNormalMatch), chainList(chains)
    {
    }
    // The copy protects the list from later changes by the poster, but the chains are still the
    // poster's own objects.
    std::vector<MatchChain*> chainList;
};

class MsgPiecesDrop : public MsgBase
{
public:
    explicit MsgPiecesDrop(const std::vector<Pieces*>& pieces)
        : MsgBase(MsgKindPiecesDrop), piecesList(pieces)
    {
    }
    // Holds the pieces as they were listed at posting time; their position and state are read live
    // through the pointers.
    std::vector<Pieces*> piecesList;
};

class MsgPiecesMatch : public MsgBase
{
public:
    MsgPiecesMatch(Pieces* p, int type, int way)
        : MsgBase(MsgKindPiecesMatch), pieces(p), matchType(type), matchWay(way)
    {
    }
    Pieces* pieces;
    int matchType;
    int matchWay;
};

class MsgColorEffectMatchReady : public MsgBase
{
public:
    // The last argument lets a subclass with the same content pass its own kind; other callers
    // leave it at the default.
    MsgColorEffectMatchReady(unsigned long long id, const std::vector<RecordColorMatch>& targets,
                             int messageKind = MsgKindColorEffectMatchReady)
        : MsgBase(messageKind), colorPiecesUUID(id), targetList(targets)
    {
    }
    // An id instead of a pointer, so it can still be used as a key when the piece itself has
    // already been destroyed.
    unsigned long long colorPiecesUUID;
    std::vector<RecordColorMatch> targetList;
};

// Adds no fields, so a receiver can read both kinds through MsgColorEffectMatchReady and tell them
// apart by kind.
class MsgColorEffectMatchStart : public MsgColorEffectMatchReady
{
public:
    MsgColorEffectMatchStart(unsigned long long id, const std::vector<RecordColorMatch>& targets)
        : MsgColorEffectMatchReady(id, targets, MsgKindColorEffectMatchStart)
    {
    }
};

class MsgEffectSwapMatch : public MsgBase
{
public:
    MsgEffectSwapMatch(int type, Pieces* a, Pieces* b)
        : MsgBase(MsgKindEffectSwapMatch), swapType(type), piecesA(a), piecesB(b)
    {
    }
    int swapType;
    Pieces* piecesA;
    Pieces* piecesB;
    // Both lists start empty, as the constructor does not take them; the poster fills in the cells
    // and changed pieces before sending.
    std::vector<CoordinateInt> cellList;
    std::vector<Pieces*> changedPiecesList;
};

class MsgItemMatch : public MsgBase
{
public:
    MsgItemMatch(ItemBase* i, int type) : MsgBase(MsgKindItemMatch), item(i), matchType(type) {}
    // Points to the live item, so the level read through it is the one at handling time, which may
    // be lower than when the message was made.
    ItemBase* item;
    int matchType;
};

class MsgChameleonEffect : public MsgBase
{
public:
    explicit MsgChameleonEffect(const std::vector<Pieces*>& pieces)
        : MsgBase(MsgKindChameleonEffect), piecesList(pieces)
    {
    }
    std::vector<Pieces*> piecesList;
};

class MsgShuffle : public MsgBase
{
public:
    explicit MsgShuffle(const std::vector<Pieces*>& pieces) : MsgBase(MsgKindShuffle), piecesList(pieces) {}
    // The pieces are the same objects as before the shuffle, so their ids still match and their
    // new cells can be read from them.
    std::vector<Pieces*> piecesList;
};

class MsgScoreUpdate : public MsgBase
{
public:
    MsgScoreUpdate(int score, std::vector<RecordScore>* log)
        : MsgBase(MsgKindScoreUpdate), currentScore(score), scoreLog(log)
    {
    }
    // A snapshot, unlike the log beside it: if more points are recorded before the message is
    // handled, this number stays as it was while the log already shows the new entries.
    int currentScore;
    std::vector<RecordScore>* scoreLog;
};

class MsgMissionUpdate : public MsgBase
{
public:
    explicit MsgMissionUpdate(std::vector<RecordMission>* log)
        : MsgBase(MsgKindMissionUpdate), missionLog(log)
    {
    }
    // The poster's own log, not a copy, so changes made through it by the receiver are seen by the
    // poster as well.
    std::vector<RecordMission>* missionLog;
};

class MsgStatisticUpdate : public MsgBase
{
public:
    explicit MsgStatisticUpdate(std::map<int, int>* map) : MsgBase(MsgKindStatisticUpdate), statisticMap(map)
    {
    }
    // The live counters of the poster; the message holds no earlier state to compare them with.
    std::map<int, int>* statisticMap;
};

// Joins the three parties of one spread, so the receiver can show the new item growing from its
// source over the covered piece.
class MsgChocolateSpread : public MsgBase
{
public:
    MsgChocolateSpread(ItemBase* source, Pieces* covered, ItemBase* created)
        : MsgBase(MsgKindChocolateSpread), sourceItem(source), coveredPieces(covered), newItem(created)
    {
    }
    ItemBase* sourceItem;
    Pieces* coveredPieces;
    ItemBase* newItem;
};

class MsgChocolateGrow : public MsgBase
{
public:
    explicit MsgChocolateGrow(ItemBase* i) : MsgBase(MsgKindChocolateGrow), item(i) {}
    ItemBase* item;
};

// Also the base of the jump message, which carries the same list under another kind.
class MsgItemFlyDrop : public MsgBase
{
public:
    explicit MsgItemFlyDrop(const std::vector<ItemFly*>& flies, int messageKind = MsgKindItemFlyDrop)
        : MsgBase(messageKind), flyList(flies)
    {
    }
    std::vector<ItemFly*> flyList;
};

// Can be handled as a MsgItemFlyDrop, but only the kind says that the flies jumped, so it should
// be checked before the drop is shown.
class MsgItemFlyJump : public MsgItemFlyDrop
{
public:
    explicit MsgItemFlyJump(const std::vector<ItemFly*>& flies) : MsgItemFlyDrop(flies, MsgKindItemFlyJump) {}
};

// Carries the fly that broke and the one created from it side by side, so that the receiver can
// link a new sprite to the old one.
class MsgItemFlyBreakDown : public MsgBase
{
public:
    MsgItemFlyBreakDown(ItemFly* f, ItemFly* created)
        : MsgBase(MsgKindItemFlyBreakDown), fly(f), newFly(created)
    {
    }
    ItemFly* fly;
    ItemFly* newFly;
};

class MsgItemEggBrood : public MsgBase
{
public:
    MsgItemEggBrood(ItemEgg* e, const std::vector<Pieces*>& pieces)
        : MsgBase(MsgKindItemEggBrood), egg(e), piecesList(pieces)
    {
    }
    ItemEgg* egg;
    // A copy, so the poster can reuse or clear its own list right after posting.
    std::vector<Pieces*> piecesList;
};

// Names both ends of the move, so the receiver does not have to look up the target board. The
// items are copied into a list here, while the one piece is a plain pointer.
class MsgItemTransBoard : public MsgBase
{
public:
    MsgItemTransBoard(ItemTransBoard* from, ItemTransBoard* to, Pieces* p,
                      const std::vector<ItemBase*>& items)
        : MsgBase(MsgKindItemTransBoard), fromBoard(from), toBoard(to), pieces(p), itemList(items)
    {
    }
    ItemTransBoard* fromBoard;
    ItemTransBoard* toBoard;
    Pieces* pieces;
    std::vector<ItemBase*> itemList;
};

class MsgGiftPiecesMatch : public MsgBase
{
public:
    explicit MsgGiftPiecesMatch(std::vector<BlockBase*>* blocks)
        : MsgBase(MsgKindGiftPiecesMatch), blockList(blocks)
    {
    }
    // Elements are BlockBase pointers, so pieces and items can stand in one list; getBlockType
    // tells which of the two to cast to.
    std::vector<BlockBase*>* blockList;
};

class MsgJellyCakeBombStart : public MsgBase
{
public:
    MsgJellyCakeBombStart(ItemJellyCake* cake, std::vector<ItemJellyCake*>* related)
        : MsgBase(MsgKindJellyCakeBombStart), jellyCake(cake), relatedList(related)
    {
    }
    ItemJellyCake* jellyCake;
    // When this points to the list of the cake itself, from getRelatedJellyCake, it lives only as
    // long as that cake, which must then not be destroyed before the message is handled.
    std::vector<ItemJellyCake*>* relatedList;
};

class MsgMagicStoneBombStart : public MsgBase
{
public:
    explicit MsgMagicStoneBombStart(ItemMagicStone* stone)
        : MsgBase(MsgKindMagicStoneBombStart), magicStone(stone)
    {
    }
    // The direction of the blast is read from the stone, so the stone has to be alive when the
    // message arrives.
    ItemMagicStone* magicStone;
};

class MsgCreateJam : public MsgBase
{
public:
    explicit MsgCreateJam(const std::vector<ItemJam*>& jams) : MsgBase(MsgKindCreateJam), jamList(jams) {}
    // Wraps a single jam into a list of one, so a receiver can loop over jamList whichever
    // constructor was used.
    explicit MsgCreateJam(ItemJam* jam) : MsgBase(MsgKindCreateJam), jamList{jam} {}
    std::vector<ItemJam*> jamList;
};

class MsgIntoNextTurn : public MsgBase
{
public:
    explicit MsgIntoNextTurn(int bonus) : MsgBase(MsgKindIntoNextTurn), matchBonus(bonus) {}
    int matchBonus;
};

// Carries only plain numbers, so the result stays readable after the level and its objects are
// gone.
class MsgGameOver : public MsgBase
{
public:
    MsgGameOver(bool win, int stars, int s, int moves)
        : MsgBase(MsgKindGameOver), isWin(win), starNum(stars), score(s), moveStep(moves)
    {
    }
    bool isWin;
    int starNum;
    int score;
    int moveStep;
};
