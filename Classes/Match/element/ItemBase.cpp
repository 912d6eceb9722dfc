/*
 * Sets up the item kinds from a fixed table of settings and carries out what a hit does to them. A
 * constructor hands type and level to the base, applies one row of the table and then fills in
 * whatever cell, partner or direction its kind has. The base version of a hit lowers the level and
 * enters the matching state at zero; the kinds that override it raise a flag or only count down
 * instead. For the egg and the magic stone that flag also switches off their hit hooks.
 */
#include "Match/element/ItemBase.h"

#include <algorithm>

// A new kind must be added here as well as to the enum, since setItemLevel walks this list and
// would pass over its bit.
const std::vector<DropAvailableEnum> TotalDropAvailableList = {DropAvailableNormal, DropAvailableCollect,
                                                               DropAvailableObstacle, DropAvailableChameleon};

namespace
{
//                                  order          score  occ    drop   swap   normal board
constexpr ItemBase::Settings kIce{OrderUnder, 1000, false, false, false, false, true};
constexpr ItemBase::Settings kSnow{OrderInPlace, 100, true, false, false, false, true};
// The vine blocks dropping and swapping but not the normal match, so a piece held under it can
// still be matched where it stands.
constexpr ItemBase::Settings kVine{OrderOver, 100, false, true, true, false, true};
// Shared by six kinds. Having no layer keeps them out of the priority search for hits, whatever
// their hooks answer.
constexpr ItemBase::Settings kFeature{OrderNoLayer, 0, false, false, false, false, false};
// Used by both ItemChocolate and ItemWhiteChoc, so a change here reaches both kinds.
constexpr ItemBase::Settings kChocolate{OrderInPlace, 100, true, false, false, false, true};
constexpr ItemBase::Settings kFly{OrderOver, 100, false, false, true, true, true};
constexpr ItemBase::Settings kEgg{OrderInPlace, 400, true, false, false, false, true};
constexpr ItemBase::Settings kMachine{OrderInPlace, 0, true, false, false, false, true};
constexpr ItemBase::Settings kStone{OrderInPlace, 100, true, false, false, false, true};
constexpr ItemBase::Settings kBear{OrderNoLayer, 10000, false, false, false, false, false};
// With the last flag false, removeAwayWithTransBoard leaves a jelly cake in its cell.
constexpr ItemBase::Settings kJelly{OrderInPlace, 100, true, false, false, false, false};
constexpr ItemBase::Settings kMagic{OrderInPlace, 0, true, false, false, false, true};
} // namespace

// IsOverCoverPieces is not part of the settings and keeps its default of false unless it is set
// separately.
void ItemBase::apply(const Settings& s)
{
    OrderType = s.order;
    MatchBaseScore = s.baseScore;
    IsOccupyTerrain = s.occupy;
    IsForbidPiecesDrop = s.forbidDrop;
    IsForbidPiecesSwap = s.forbidSwap;
    IsForbidPiecesNormalMatch = s.forbidNormal;
    EnableWithTransBoard = s.withBoard;
}

// From level 2, the first hit only changes the number to 1; the second brings it to 0 and enters
// the matching state. There is no floor, so a hit belongs only to an item whose level is at least
// 1, which is what the levelAboveZero hooks tell.
bool ItemBase::itemMatchDecreaseLevel()
{
    ItemLevel -= 1;
    if (ItemLevel < 1)
    {
        MatchState = MatchStateMatching;
        // A virtual call, so the kind decides the time: 0.25 seconds for a snow cake, 0 for an ice
        // cake.
        MatchProcessTime = itemMatchProcessTime();
    }
    return true;
}

ItemIceCake::ItemIceCake(int level) : ItemBase(ItemTypeIceCake, level)
{
    apply(kIce);
}
ItemSnowCake::ItemSnowCake(int level) : ItemBase(ItemTypeSnowCake, level)
{
    apply(kSnow);
}
ItemVine::ItemVine(int level) : ItemBase(ItemTypeVine, level)
{
    apply(kVine);
}
ItemChocolate::ItemChocolate(int level) : ItemBase(ItemTypeChocolate, level)
{
    apply(kChocolate);
}
ItemWhiteChoc::ItemWhiteChoc(int level) : ItemBase(ItemTypeWhiteChoc, level)
{
    apply(kChocolate);
}
ItemFly::ItemFly(int level) : ItemBase(ItemTypeFly, level)
{
    apply(kFly);
}

ItemTransmit::ItemTransmit(int column, int row, int partnerColumn, int partnerRow, ItemTransmitTypeEnum type)
    : ItemBase(ItemTypeTransmit, 0)
{
    apply(kFeature);
    Column = column;
    Row = row;
    PartnerColumn = partnerColumn;
    PartnerRow = partnerRow;
    TransmitType = type;
}

// Takes out the first entry equal to this pointer without deleting the item; an item that is not
// listed changes nothing.
void ItemTransmit::removeTransmitingItem(ItemBase* item)
{
    auto it = std::find(transmitingItems.begin(), transmitingItems.end(), item);
    if (it != transmitingItems.end())
        transmitingItems.erase(it);
}

ItemBase* ItemTransmit::getFixedTransmitingItem(ItemTypeEnum type) const
{
    for (ItemBase* item : transmitingItems)
        if (item->getItemType() == type)
            return item;
    return nullptr;
}

ItemPiecesCreate::ItemPiecesCreate(int column, int row) : ItemBase(ItemTypePiecesCreate, 0)
{
    apply(kFeature);
    Column = column;
    Row = row;
    // The base constructor writes ItemLevel directly and does not pass through setItemLevel, so
    // the map is filled here with every kind closed.
    for (DropAvailableEnum kind : TotalDropAvailableList)
        dropAvailableMap[kind] = false;
}

// The level of this kind is a set of bits, not a number of hits. Mask 5 opens DropAvailableNormal
// (1) and DropAvailableObstacle (4) and closes the kinds with bits 2 and 8.
void ItemPiecesCreate::setItemLevel(int mask)
{
    ItemLevel = mask;
    for (DropAvailableEnum kind : TotalDropAvailableList)
        dropAvailableMap[kind] = (kind & mask) != 0;
}

bool ItemPiecesCreate::checkDropAvailable(DropAvailableEnum kind) const
{
    auto it = dropAvailableMap.find(kind);
    return it != dropAvailableMap.end() && it->second;
}

ItemCollectionHole::ItemCollectionHole(int column, int row) : ItemBase(ItemTypeCollectionHole, 0)
{
    apply(kFeature);
    Column = column;
    Row = row;
}

ItemDoubleBox::ItemDoubleBox(int column, int row) : ItemBase(ItemTypeDoubleBox, 1)
{
    apply(kFeature);
    Column = column;
    Row = row;
}

// From level 2 upwards a hit leaves the level alone and asks for a breakdown; further hits return
// false until NeedBreakDown is cleared. At level 1 the base version takes over, bringing the level
// to 0 and entering the matching state.
bool ItemFly::itemMatchDecreaseLevel()
{
    if (ItemLevel >= 2)
    {
        if (NeedBreakDown)
            return false;
        NeedBreakDown = true;
        return true;
    }
    return ItemBase::itemMatchDecreaseLevel();
}

ItemEgg::ItemEgg(int column, int row, int level) : ItemBase(ItemTypeEgg, level)
{
    apply(kEgg);
    Column = column;
    Row = row;
}

// An egg of level 3 goes to 2, then to 1, and the third hit raises NeedBrood while the level stays
// at 1. A fourth hit returns false. The matching state is not entered on this path.
bool ItemEgg::itemMatchDecreaseLevel()
{
    if (NeedBrood)
        return false;
    if (ItemLevel == 1)
        NeedBrood = true;
    else
        ItemLevel -= 1;
    return true;
}

ItemChocMachine::ItemChocMachine(int column, int row) : ItemBase(ItemTypeChocMachine, 1)
{
    apply(kMachine);
    Column = column;
    Row = row;
}

ItemColourStone::ItemColourStone(int level, int colour) : ItemBase(ItemTypeColourStone, level)
{
    apply(kStone);
    MatchPiecesType = colour;
}

ItemBearBottomIce::ItemBearBottomIce(int level) : ItemBase(ItemTypeBearBottomIce, level)
{
    apply(kBear);
}

// Only the first call succeeds. The level is left untouched because it gives the size of the bear
// in setPositionAndRotate.
bool ItemBearBottomIce::itemMatchDecreaseLevel()
{
    if (isFound)
        return false;
    isFound = true;
    return true;
}

// The given cell is the top left corner, since columns grow to the right and rows shrink
// downwards. Level 2 at column 3, row 5 covers columns 3 to 4 and rows 5 to 2, eight cells;
// rotated, it covers columns 3 to 6 and rows 5 to 4.
void ItemBearBottomIce::setPositionAndRotate(int column, int row, bool rotate)
{
    Column = column;
    Row = row;
    Rotate = rotate;
    // Emptying the list first lets the bear be placed again without keeping cells of its former
    // place.
    holdPositionList.clear();
    HoldColumn = ItemLevel;
    HoldRow = 2 * ItemLevel;
    if (Rotate)
        std::swap(HoldColumn, HoldRow);
    for (int i = 0; i < HoldColumn; ++i)
        for (int j = 0; j < HoldRow; ++j)
            holdPositionList.emplace_back(column + i, row - j);
}

ItemTransBoard::ItemTransBoard(int column, int row, int direction, int targetColumn, int targetRow)
    : ItemBase(ItemTypeTransBoard, 0)
{
    apply(kFeature);
    Column = column;
    Row = row;
    Direction = direction;
    TransColumn = targetColumn;
    TransRow = targetRow;
}

ItemJellyCake::ItemJellyCake(ItemJellyCake* owner, int corner) : ItemBase(ItemTypeJellyCake, 2)
{
    apply(kJelly);
    BelongJellyCake = owner;
    CornerType = corner;
}

// Goes from 2 to 1 to 0 and then refuses. Unlike the base version it leaves MatchState alone at
// zero, so the cake does not start a matching process by itself.
bool ItemJellyCake::itemMatchDecreaseLevel()
{
    if (ItemLevel < 1)
        return false;
    ItemLevel -= 1;
    return true;
}

ItemJam::ItemJam(int column, int row) : ItemBase(ItemTypeJam, 1)
{
    apply(kFeature);
    Column = column;
    Row = row;
}

ItemMagicStone::ItemMagicStone(int level, int direction) : ItemBase(ItemTypeMagicStone, level)
{
    apply(kMagic);
    Direction = direction;
}

// Works as the egg does: at level 1 the hit raises NeedShowMagic and keeps the level, and later
// hits return false while the flag is up.
bool ItemMagicStone::itemMatchDecreaseLevel()
{
    if (NeedShowMagic)
        return false;
    if (ItemLevel == 1)
        NeedShowMagic = true;
    else
        ItemLevel -= 1;
    return true;
}
