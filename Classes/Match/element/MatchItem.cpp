/*
 * Searches the items of one cell and manages how they leave it. Items are destroyed by the
 * destructor or by destroyItemAt, while the two remove methods only hand them out, after which the
 * caller is responsible for them. The hit searches share one routine that is given the hook to
 * ask.
 */
#include "Match/element/MatchItem.h"

#include <algorithm>

MatchItem::~MatchItem()
{
    for (ItemBase* item : items)
        delete item;
    items.clear();
}

bool MatchItem::removeItem(ItemBase* item)
{
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end())
        return false;
    items.erase(it);
    return true;
}

// Items that travel are appended to out, which is not cleared first, and the rest stay. Both
// groups keep their former order.
void MatchItem::removeAwayWithTransBoard(std::vector<ItemBase*>& out)
{
    std::vector<ItemBase*> stay;
    for (ItemBase* item : items)
        (item->getEnableWithTransBoard() ? out : stay).push_back(item);
    items.swap(stay);
}

// The index must be below the item count, as it is not checked. The entry is erased before the
// delete, so the list does not hold a dead pointer while the destructor runs.
void MatchItem::destroyItemAt(size_t index)
{
    ItemBase* item = items[index];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    delete item;
}

bool MatchItem::isHaveFixedOrderTypeItem(int order) const
{
    return any([order](ItemBase* i) { return i->getOrderType() == order; });
}

// Strictly higher: an item on the same layer does not count.
bool MatchItem::isHaveHigherOrderItem(int order) const
{
    return any([order](ItemBase* i) { return i->getOrderType() > order; });
}

ItemBase* MatchItem::getFixedTypeItem(ItemTypeEnum type) const
{
    for (ItemBase* item : items)
        if (item->getItemType() == type)
            return item;
    return nullptr;
}

// Goes on past a portal of the other kind, so a cell holding both an entry and an exit gives the
// right one.
ItemTransmit* MatchItem::getFixedTypeTransmit(ItemTransmitTypeEnum kind) const
{
    for (ItemBase* item : items)
        if (item->getItemType() == ItemTypeTransmit)
        {
            auto* portal = static_cast<ItemTransmit*>(item);
            if (portal->getTransmitType() == kind)
                return portal;
        }
    return nullptr;
}

// The highest layer whose hook wants the hit; the first of equals; never one of the no-layer kinds.
ItemBase* MatchItem::maxPriority(bool (ItemBase::*hook)() const) const
{
    // With an ice cake (-1) and a vine (1) both wanting the hit, the ice cake is taken first and
    // then replaced by the vine, so the upper item shields the lower one.
    ItemBase* result = nullptr;
    int best = OrderNoLayer;
    for (ItemBase* item : items)
        if ((item->*hook)() && item->getOrderType() > best)
        {
            result = item;
            best = item->getOrderType();
        }
    return result;
}

ItemBase* MatchItem::getMaxPriorityNeedEffectMatchItem() const
{
    return maxPriority(&ItemBase::itemNeedEffectMatch);
}
ItemBase* MatchItem::getMaxPriorityNeedPiecesMatchItem() const
{
    return maxPriority(&ItemBase::itemNeedPiecesMatch);
}
ItemBase* MatchItem::getMaxPriorityNeedPiecesRoundMatchItem() const
{
    return maxPriority(&ItemBase::itemNeedPiecesRoundMatch);
}
ItemBase* MatchItem::getMaxPriorityNeedEffectRoundMatchItem() const
{
    return maxPriority(&ItemBase::itemNeedEffectRoundMatch);
}
