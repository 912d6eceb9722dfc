#pragma once
// Makes pieces fall into the holes matches leave, refills the board from its spawners and carries
// pieces through portals, a little every frame.
#include "Match/model/MatchDataPool.h"

#include <memory>
#include <vector>

class DropControl
{
public:
    explicit DropControl(MatchDataPool* pool) : dataPool(pool) {}
    DropControl(const DropControl&) = delete;
    DropControl& operator=(const DropControl&) = delete;
    ~DropControl() { deleteData(); }

    void initData();
    void deleteData();
    void handlePiecesDrop(float dt);

    void updatePiecesDrop(float dt);
    void updateFixedPiecesDrop(Pieces* piece, float dt);
    void fixedVecticalDropPosAndSpeed(Pieces* piece);
    void checkPiecesDrop();
    void checkTransmitDrop();
    void checkTransmitEnd();
    void checkPiecesCreate();
    void piecesCreateNew(std::vector<ItemPiecesCreate*> spawners);
    void checkSlantDrop(int column, int topRow, int bottomRow);
    void piecesIntoDropping(Pieces* piece, int dropType, bool fromPortal);

    bool isNeedFillColumnRow(int column, int row) const;
    bool isCouldPassPieces(int column, int row) const;
    bool piecesCouldDropDown(Pieces* piece) const;
    bool tryPiecesCreate(int column, int row) const;

private:
    ItemTransmit* entryOf(ItemTransmit* exit) const;
    void moveOnBoard(Pieces* piece, int fromColumn, int fromRow, int column, int row);
    // Calls step(exit, entry, real piece, copy) for every running portal passage, in portal order.
    template <typename Step>
    void forEachPassage(Step step)
    {
        for (ItemTransmit* exit : dataPool->transmitList)
            if (exit->getIsTransmiting())
            {
                ItemTransmit* entry = entryOf(exit);
                step(exit, entry, exit->getTransmitingPieces(), entry->getTransmitingPieces());
            }
    }
    char& slantFlag(int column, int row)
    {
        return slantFlags[static_cast<size_t>(column) * static_cast<size_t>(flagRows) +
                          static_cast<size_t>(row)];
    }
    void releasePassageCopies();

    std::vector<char> slantFlags;
    int flagRows = 0;
    MatchDataPool* dataPool;             // not owned
    std::vector<Pieces*> droppingPieces; // not owned
    std::vector<Pieces*> startedDropPieces;
    // The copies shown leaving a portal entry belong to the passage, at (-1, -1) and in no stack.
    std::vector<std::unique_ptr<Pieces>> passageCopies;
    std::vector<std::unique_ptr<ItemFly>> passageFlyCopies;
};
