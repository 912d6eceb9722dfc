/*
 * Holds the items of a cell in the order they were added and turns their single flags into answers
 * for the whole cell. A blocking test is true as soon as one item blocks, and an empty cell blocks
 * nothing. Adding an item passes its ownership here, so it must not stay in a second stack.
 */
#pragma once
// The ordered stack of the items of one cell. It owns them and answers the cell's blocking tests.
#include "Match/element/ItemBase.h"

#include <vector>

class MatchItem
{
public:
    MatchItem() = default;
    MatchItem(const MatchItem&) = delete;
    MatchItem& operator=(const MatchItem&) = delete;
    ~MatchItem();

    // The item must come from new, because the stack later deletes it. Null is not filtered out,
    // and the searches dereference each entry.
    void addItem(ItemBase* item) { items.push_back(item); }
    void addItems(const std::vector<ItemBase*>& list) { items.insert(items.end(), list.begin(), list.end()); }
    // Takes the item out without destroying it.
    bool removeItem(ItemBase* item);
    void removeAwayWithTransBoard(std::vector<ItemBase*>& out);
    // Takes the item at index out and destroys it.
    void destroyItemAt(size_t index);

    // Looks at the flag alone, without the level, so an occupying item keeps its cell until it is
    // taken out of the stack, even at level 0.
    bool isHaveOccupyTerrain() const
    {
        return any([](ItemBase* i) { return i->getIsOccupyTerrain(); });
    }
    bool isHaveForbidPiecesDrop() const
    {
        // The level test frees the cell early: a vine hit down to level 0 no longer holds the
        // piece, although it is still in the stack. The swap and normal match tests follow the
        // same rule.
        return any([](ItemBase* i) { return i->getIsForbidPiecesDrop() && i->getItemLevel() > 0; });
    }
    bool isHaveForbidPiecesSwap() const
    {
        return any([](ItemBase* i) { return i->getIsForbidPiecesSwap() && i->getItemLevel() > 0; });
    }
    bool isHaveForbidPiecesNormalMatch() const
    {
        return any([](ItemBase* i) { return i->getIsForbidPiecesNormalMatch() && i->getItemLevel() > 0; });
    }
    bool isHaveOverCoverPieces() const
    {
        return any([](ItemBase* i) { return i->getIsOverCoverPieces(); });
    }
    bool isHavePiecesCreate() const { return isHaveFixedItem(ItemTypePiecesCreate); }
    // Only an exit counts; a cell with just an entry answers false.
    bool isHaveTransmitOut() const { return getFixedTypeTransmit(TransmitExit) != nullptr; }
    bool isHaveCollectionHole() const { return isHaveFixedItem(ItemTypeCollectionHole); }
    bool isHaveFixedItem(ItemTypeEnum type) const { return getFixedTypeItem(type) != nullptr; }
    bool isHaveFixedOrderTypeItem(int order) const;
    bool isHaveHigherOrderItem(int order) const;

    ItemBase* getFixedTypeItem(ItemTypeEnum type) const;
    ItemTransmit* getFixedTypeTransmit(ItemTransmitTypeEnum kind) const;
    ItemBase* getMaxPriorityNeedEffectMatchItem() const;
    ItemBase* getMaxPriorityNeedPiecesMatchItem() const;
    ItemBase* getMaxPriorityNeedPiecesRoundMatchItem() const;
    ItemBase* getMaxPriorityNeedEffectRoundMatchItem() const;

    int getItemsCount() const { return static_cast<int>(items.size()); }
    bool empty() const { return items.empty(); }
    // The items in the order they were added, for drawing.
    const std::vector<ItemBase*>& getItems() const { return items; }

private:
    // Stops at the first item that passes the test, so a test should have no side effects.
    template <typename Test>
    bool any(Test test) const
    {
        for (ItemBase* item : items)
            if (test(item))
                return true;
        return false;
    }
    // Called through a member pointer, the hook is still dispatched virtually and the subclass's
    // answer is used.
    ItemBase* maxPriority(bool (ItemBase::*hook)() const) const;

    std::vector<ItemBase*> items;
};
