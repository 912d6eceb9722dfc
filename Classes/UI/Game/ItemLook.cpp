#include "UI/Game/ItemLook.h"

#include "Match/element/ItemBase.h"

#include <cstdio>
#include <map>

namespace
{

std::string format(const char* pattern, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Items whose picture does not depend on anything but their level (%d) or nothing at all.
const std::map<int, const char*>& plainPictures()
{
    static const std::map<int, const char*> pictures = {
        {ItemTypeIceCake, "ice%d"},
        {ItemTypeSnowCake, "rock%d"},
        {ItemTypeVine, "cirrus"},
        {ItemTypeCollectionHole, "down"},
        {ItemTypeChocolate, "honey"},
        {ItemTypeDoubleBox, "double"},
        {ItemTypeEgg, "egg%d"},
        {ItemTypeChocMachine, "honeyjar"},
        {ItemTypeBearBottomIce, "qqlion_3x6"},
        {ItemTypeWhiteChoc, "whitechocolate_%d"},
        {ItemTypeJam, "jam"},
    };
    return pictures;
}

// Colour stones by the colour they react to, 1 to 6.
const char* const kColourStonePictures[] = {
    "colorstone_strawberry", "colorstone_lemon", "colorstone_apricot",
    "colorstone_plum",       "colorstone_apple", "colorstone_raspberriesvertical",
};

// Jelly-cake quarters by their corner, 1 to 4; %d is the cake's level.
const char* const kJellyCakePictures[] = {"jellycake4_%d", "jellycake1_%d", "jellycake2_%d", "jellycake3_%d"};

std::string colourStonePicture(const ItemBase* item)
{
    const int colour = static_cast<const ItemColourStone*>(item)->getMatchPiecesType();
    if (colour < PiecesColorFirst || colour > PiecesColorLast)
        return {};
    return kColourStonePictures[colour - PiecesColorFirst];
}

std::string jellyCakePicture(const ItemBase* item)
{
    const int corner = static_cast<const ItemJellyCake*>(item)->getCornerType();
    if (corner < CornerTopLeft || corner > CornerBottomLeft)
        return {};
    return format(kJellyCakePictures[corner - CornerTopLeft], item->getItemLevel());
}

const std::map<int, int>& displayOrders()
{
    static const std::map<int, int> orders = {
        {ItemTypeBearBottomIce, 0},  {ItemTypeJam, 1},
        {ItemTypeIceCake, 2},        {ItemTypeDoubleBox, 3},
        {ItemTypeCollectionHole, 4}, {ItemTypeSnowCake, 5},
        {ItemTypeJellyCake, 6},      {ItemTypeColourStone, 7},
        {ItemTypeChocolate, 8},      {ItemTypeWhiteChoc, 9},
        {ItemTypeChocMachine, 11},   {ItemTypeEgg, 12},
        {ItemTypeTransmit, 20},      {ItemTypeVine, 22},
    };
    return orders;
}

// Flies sit above the other items, the pieces and the selection mark, below the flashes and moving
// pieces of a combination and the belt markers; a larger fly above a smaller one.
const std::map<int, int> kFlyOrders = {{1, 23}, {2, 24}};

} // namespace

std::string ItemLook::iconFrame(const std::string& name)
{
    char text[128];
    std::snprintf(text, sizeof text, kIconFrameFormat, name.c_str());
    return text;
}

std::string ItemLook::pictureName(const ItemBase* item)
{
    if (!item)
        return {};
    const int type = item->getItemType();
    // Portals show the first frame of their own animation, which is not an icon frame.
    if (type == ItemTypeTransmit)
        return format("chuansongmen_%d.png", 0);
    std::string name;
    if (type == ItemTypeColourStone)
        name = colourStonePicture(item);
    else if (type == ItemTypeJellyCake)
        name = jellyCakePicture(item);
    else if (const auto found = plainPictures().find(type); found != plainPictures().end())
        name = format(found->second, item->getItemLevel());
    return name.empty() ? name : iconFrame(name);
}

std::optional<int> ItemLook::displayOrder(const ItemBase* item)
{
    if (!item)
        return std::nullopt;
    if (item->getItemType() == ItemTypeFly)
    {
        const auto fly = kFlyOrders.find(item->getItemLevel());
        return fly == kFlyOrders.end() ? std::nullopt : std::optional<int>(fly->second);
    }
    const auto found = displayOrders().find(item->getItemType());
    return found == displayOrders().end() ? std::nullopt : std::optional<int>(found->second);
}
