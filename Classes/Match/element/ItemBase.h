/*
 * Describes the item kinds as subclasses of one base that answers three questions: which sorts of
 * hit the item wants, what a hit does to it, and what it blocks in its cell. The itemNeed hooks
 * are asked first, and itemMatchDecreaseLevel then applies the hit and reports whether it had an
 * effect. Blocking is held in plain flags that the constructors fill from a Settings row. Pointers
 * from one item to pieces or other items are borrowed, so no destructor here deletes through them.
 */
#pragma once
// Everything on a board cell besides the coloured piece: obstacles, features and hidden bears.
#include "Match/element/BlockBase.h"

#include <map>
#include <vector>

enum ItemTypeEnum
{
    ItemNone = 0,
    ItemTypeIceCake = 1,
    ItemTypeSnowCake = 2,
    ItemTypeVine = 3,
    ItemTypeTransmit = 4,
    ItemTypePiecesCreate = 5,
    ItemTypeCollectionHole = 6,
    ItemTypeChocolate = 7,
    ItemTypeDoubleBox = 8,
    ItemTypeFly = 9,
    ItemTypeEgg = 10,
    ItemTypeChocMachine = 11,
    ItemTypeColourStone = 12,
    ItemTypeBearBottomIce = 13,
    ItemTypeTransBoard = 14,
    ItemTypeWhiteChoc = 15,
    ItemTypeJellyCake = 16,
    ItemTypeJam = 17,
    ItemTypeMagicStone = 18,
};
// Types run from 1 to 18 and ItemNone is not counted, so an array indexed directly by type needs
// one entry more than this.
constexpr int kItemKindCount = 18;

// Layer of an item relative to the piece of its cell.
enum ItemOrder
{
    OrderUnder = -1,
    OrderInPlace = 0,
    OrderOver = 1,
    // Lies below the real layers, so a search that starts from this value and asks for something
    // greater passes these items over.
    OrderNoLayer = -100,
};

// Each kind is one bit, so that several can be joined in the level of an ItemPiecesCreate.
enum DropAvailableEnum
{
    DropAvailableNormal = 1,
    DropAvailableCollect = 2,
    DropAvailableObstacle = 4,
    DropAvailableChameleon = 8,
};
extern const std::vector<DropAvailableEnum> TotalDropAvailableList;
// All four bits together: 1 + 2 + 4 + 8.
constexpr int kAllDropKinds = 15;

// The values for ItemTransBoard::CornerType. ItemJellyCake has a property of the same name that
// takes SquareCornerTypeEnum instead, so the numbers of the two must not be mixed.
enum CornerTypeEnum
{
    CornerStraight = 0,
    CornerBelowRight = 1,
    CornerLeftBelow = 2,
    CornerAboveLeft = 3,
    CornerRightAbove = 4,
    CornerRightBelow = 5,
    CornerBelowLeft = 6,
    CornerLeftAbove = 7,
    CornerAboveRight = 8,
};

enum ItemTransmitTypeEnum
{
    TransmitEntry = 1,
    TransmitExit = 2,
};

class ItemBase : public BlockBase
{
public:
    ItemBase() { BlockType = BlockTypeItem; }
    // Writes the level straight into the member; a subclass that overrides setItemLevel is not
    // told and must prepare its own state.
    ItemBase(ItemTypeEnum type, int level) : ItemBase()
    {
        ItemType = type;
        ItemLevel = level;
    }

    // All four hooks answer false by default, so a kind that overrides none of them, such as the
    // collection hole, is not picked for a hit.
    virtual bool itemNeedEffectMatch() const { return false; }
    virtual bool itemNeedPiecesMatch() const { return false; }
    virtual bool itemNeedPiecesRoundMatch() const { return false; }
    virtual bool itemNeedEffectRoundMatch() const { return false; }
    virtual float itemMatchProcessTime() const { return 0; }
    // Applies one hit; false when the hit had no effect.
    virtual bool itemMatchDecreaseLevel();

    MATCH_PROPERTY(int, ItemType, ItemNone)
    MATCH_PROPERTY(int, ItemLevel, 0)
    MATCH_PROPERTY(bool, IsOccupyTerrain, false)
    MATCH_PROPERTY(bool, IsForbidPiecesDrop, false)
    MATCH_PROPERTY(bool, IsForbidPiecesSwap, false)
    MATCH_PROPERTY(bool, IsForbidPiecesNormalMatch, false)
    MATCH_PROPERTY(bool, IsOverCoverPieces, false)
    MATCH_PROPERTY(bool, EnableWithTransBoard, false)
    MATCH_PROPERTY(int, OrderType, OrderNoLayer)
    MATCH_PROPERTY(int, MatchBaseScore, 0)

public:
    // The settings every kind's constructor applies.
    struct Settings
    {
        // The table in ItemBase.cpp fills these fields by position. The five flags share one type,
        // so changing their order here would compile and silently give the kinds wrong behaviour.
        int order;
        int baseScore;
        bool occupy, forbidDrop, forbidSwap, forbidNormal, withBoard;
    };

protected:
    // Hooks built on this turn false as soon as the last hit brings the level to 0, so an item
    // still running its match time does not ask for another hit.
    bool levelAboveZero() const { return ItemLevel >= 1; }
    void apply(const Settings& s);
};

// Keeps the default process time of 0, so its match time is already used up when the last level
// goes.
class ItemIceCake : public ItemBase
{
public:
    explicit ItemIceCake(int level);
    bool itemNeedEffectMatch() const override { return levelAboveZero(); }
    bool itemNeedPiecesMatch() const override { return levelAboveZero(); }
};

class ItemSnowCake : public ItemBase
{
public:
    explicit ItemSnowCake(int level);
    bool itemNeedEffectMatch() const override { return levelAboveZero(); }
    bool itemNeedPiecesRoundMatch() const override { return levelAboveZero(); }
    float itemMatchProcessTime() const override { return 0.25f; }
};

// Wants hits by effects and by a match of its own cell, not the round ones, and has no process
// time of its own.
class ItemVine : public ItemBase
{
public:
    explicit ItemVine(int level);
    bool itemNeedEffectMatch() const override { return levelAboveZero(); }
    bool itemNeedPiecesMatch() const override { return levelAboveZero(); }
};

// An entry or exit that knows the cell of its partner by column and row, not by pointer. It also
// remembers the piece and the items on their way through.
class ItemTransmit : public ItemBase
{
public:
    ItemTransmit(int column, int row, int partnerColumn, int partnerRow, ItemTransmitTypeEnum type);
    ~ItemTransmit() override { TransmitingPieces = nullptr; }
    MATCH_PROPERTY(int, TransmitType, TransmitEntry)
    MATCH_PROPERTY(int, PartnerColumn, -1)
    MATCH_PROPERTY(int, PartnerRow, -1)
    MATCH_PROPERTY(Pieces*, TransmitingPieces, nullptr)
    MATCH_PROPERTY(bool, IsTransmiting, false)

public:
    void addTransmitingItem(ItemBase* item) { transmitingItems.push_back(item); }
    void removeTransmitingItem(ItemBase* item);
    void clearTransmitingItems() { transmitingItems.clear(); }
    ItemBase* getFixedTransmitingItem(ItemTypeEnum type) const;

private:
    // Borrowed pointers: an item must be taken out of this list before it is destroyed, because
    // getFixedTransmitingItem reads every entry it passes.
    std::vector<ItemBase*> transmitingItems;
};

class ItemPiecesCreate : public ItemBase
{
public:
    ItemPiecesCreate(int column, int row);
    // Overrides the generated virtual setter, so a call through an ItemBase pointer also refreshes
    // the map of open kinds.
    void setItemLevel(int mask) override;
    bool checkDropAvailable(DropAvailableEnum kind) const;

private:
    std::map<int, bool> dropAvailableMap;
};

class ItemCollectionHole : public ItemBase
{
public:
    ItemCollectionHole(int column, int row);
};

// Answers three of the hooks, including the one for effects nearby, which the snow cake leaves at
// false.
class ItemChocolate : public ItemBase
{
public:
    explicit ItemChocolate(int level);
    bool itemNeedEffectMatch() const override { return levelAboveZero(); }
    bool itemNeedPiecesRoundMatch() const override { return levelAboveZero(); }
    bool itemNeedEffectRoundMatch() const override { return levelAboveZero(); }
    float itemMatchProcessTime() const override { return 0.25f; }
};

class ItemDoubleBox : public ItemBase
{
public:
    ItemDoubleBox(int column, int row);
};

class ItemFly : public ItemBase
{
public:
    explicit ItemFly(int level);
    // Forgets the attached piece without deleting it.
    ~ItemFly() override { AttachPieces = nullptr; }
    bool itemNeedEffectMatch() const override { return levelAboveZero(); }
    // Only a fly of level 1 wants round hits from pieces; at level 2 or more the effect hook alone
    // still answers true.
    bool itemNeedPiecesRoundMatch() const override { return ItemLevel == 1; }
    bool itemMatchDecreaseLevel() override;
    MATCH_PROPERTY(Pieces*, AttachPieces, nullptr)
    MATCH_PROPERTY(bool, NeedBreakDown, false)
};

class ItemEgg : public ItemBase
{
public:
    ItemEgg(int column, int row, int level);
    // An egg built at this level takes three hits until it is ready to brood.
    static int getMaxLevel() { return 3; }
    // The flag is tested instead of the level because the level stays at 1 once NeedBrood is up,
    // and a level test would go on asking for hits.
    bool itemNeedEffectMatch() const override { return !NeedBrood; }
    bool itemNeedPiecesRoundMatch() const override { return !NeedBrood; }
    bool itemMatchDecreaseLevel() override;
    MATCH_PROPERTY(bool, NeedBrood, false)
};

class ItemChocMachine : public ItemBase
{
public:
    ItemChocMachine(int column, int row);
};

class ItemColourStone : public ItemBase
{
public:
    ItemColourStone(int level, int colour);
    bool itemNeedEffectMatch() const override { return levelAboveZero(); }
    bool itemNeedPiecesRoundMatch() const override { return levelAboveZero(); }
    float itemMatchProcessTime() const override { return 0.25f; }
    MATCH_PROPERTY(int, MatchPiecesType, PiecesNone)
};

// A hidden bear whose level means size, not hits left: it covers level by twice level cells. It
// overrides no hook, so finding it takes a direct call to itemMatchDecreaseLevel.
class ItemBearBottomIce : public ItemBase
{
public:
    explicit ItemBearBottomIce(int level);
    bool itemMatchDecreaseLevel() override;
    void setPositionAndRotate(int column, int row, bool rotate);
    // Empty until setPositionAndRotate has run. The reference is to the list itself, so a later
    // placement changes what the caller sees.
    std::vector<CoordinateInt>& getHoldPositionList() { return holdPositionList; }
    MATCH_PROPERTY(bool, Rotate, false)
    MATCH_PROPERTY(int, HoldColumn, 0)
    MATCH_PROPERTY(int, HoldRow, 0)

private:
    std::vector<CoordinateInt> holdPositionList;
    // Has no getter; the return value of itemMatchDecreaseLevel tells a caller about the first
    // find.
    bool isFound = false;
};

class ItemTransBoard : public ItemBase
{
public:
    // Records where the board leads by column and row. TargetTransBoard stays null and the corner
    // stays straight until they are set afterwards.
    ItemTransBoard(int column, int row, int direction, int targetColumn, int targetRow);
    MATCH_PROPERTY(int, Direction, DirectionNone)
    MATCH_PROPERTY(int, TransColumn, -1)
    MATCH_PROPERTY(int, TransRow, -1)
    MATCH_PROPERTY(bool, HadTransOver, false)
    MATCH_PROPERTY(int, CornerType, CornerStraight)
    MATCH_PROPERTY(bool, TransLongDistance, false)
    MATCH_PROPERTY(ItemTransBoard*, TargetTransBoard, nullptr)
};

class ItemWhiteChoc : public ItemBase
{
public:
    explicit ItemWhiteChoc(int level);
    bool itemNeedEffectMatch() const override { return levelAboveZero(); }
    bool itemNeedPiecesRoundMatch() const override { return levelAboveZero(); }
    bool itemNeedEffectRoundMatch() const override { return levelAboveZero(); }
    float itemMatchProcessTime() const override { return 0.25f; }
};

// One cake is made of a real part, which has no owner, and of others that point to it through
// BelongJellyCake.
class ItemJellyCake : public ItemBase
{
public:
    ItemJellyCake(ItemJellyCake* owner, int corner);
    // Stays true even at level 0, so the end of the cake shows only in itemMatchDecreaseLevel
    // returning false.
    bool itemNeedEffectMatch() const override { return true; }
    bool itemNeedPiecesRoundMatch() const override { return true; }
    bool itemMatchDecreaseLevel() override;
    bool isReality() const { return BelongJellyCake == nullptr; }
    // Links the part without taking ownership and without setting its owner, which comes from the
    // part's constructor or setter.
    void addRelatedJellyCake(ItemJellyCake* part) { relatedJellyCake.push_back(part); }
    std::vector<ItemJellyCake*>& getRelatedJellyCake() { return relatedJellyCake; }
    MATCH_PROPERTY(ItemJellyCake*, BelongJellyCake, nullptr)
    MATCH_PROPERTY(int, CornerType, CornerTopLeft)

private:
    std::vector<ItemJellyCake*> relatedJellyCake;
};

class ItemJam : public ItemBase
{
public:
    ItemJam(int column, int row);
};

class ItemMagicStone : public ItemBase
{
public:
    ItemMagicStone(int level, int direction);
    // The level stays at 1 when the stone is fully charged, so the hooks have to look at the flag.
    bool itemNeedEffectMatch() const override { return !NeedShowMagic; }
    bool itemNeedPiecesRoundMatch() const override { return !NeedShowMagic; }
    bool itemMatchDecreaseLevel() override;
    MATCH_PROPERTY(int, Direction, DirectionNone)
    MATCH_PROPERTY(bool, NeedShowMagic, false)
};
