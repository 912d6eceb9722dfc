#pragma once
// Makes the obstacles act by themselves: flies ride and jump, boards move, eggs hatch, chocolate spreads.
#include "Match/model/MatchDataPool.h"

#include <set>
#include <string>
#include <vector>

struct RecordRandomAddBear
{
    int column;
    int row;
    int level;
    int rotate;
    RecordRandomAddBear(int c, int r, int l, int rot) : column(c), row(r), level(l), rotate(rot) {}
};

class ItemControl
{
public:
    static constexpr int kMaxBearPlanRestarts = 200;

    explicit ItemControl(MatchDataPool* pool) : dataPool(pool) {}
    ~ItemControl() { dataPool = nullptr; }

    // Prepares the items once the start board is dealt; false (with the reason) for a level that cannot
    // start.
    bool setItemsBeforeStart(std::string& error);
    void handleItemsChangeAfterDrop(float dt);
    bool checkTransBoard();
    bool checkFlyJump();
    bool checkEggBrood();
    bool checkChocolateDiffusion();
    bool checkWhiteChocDiffusion();
    bool checkFlyBreakDown();
    void initData() {}
    bool checkCouldAddNewBear(const std::vector<CoordinateInt>& cells,
                              const std::vector<CoordinateInt>& occupied);

    bool setItemsWithPieces(std::string& error);
    bool randomCreateBear();
    bool checkCouldAddNewBear(const CoordinateInt& anchor, const int& level, const bool& rotate,
                              std::vector<CoordinateInt>& occupied);
    void processTransBoard();
    void transBoardRunWithFixedBoard(ItemTransBoard* start);
    ItemTransBoard* getTransBoardWithTarget(int column, int row);
    bool randomGetFlyEnbaleToPos(ItemFly* fly, CoordinateInt& out);
    bool checkFlyEnableAtColumnRow(int column, int row);
    bool chocolateCouldCoverAtColumnRow(int column, int row);
    bool checkLevelOneWhiteChocGrow(std::vector<ItemWhiteChoc*>& small);
    bool checkLevelTwoWhiteChocDiffusion(std::vector<CoordinateInt>& grown);

    // Egg candidates in object-id order, so that a game replays the same way everywhere.
    struct ById
    {
        bool operator()(const Pieces* a, const Pieces* b) const { return a->getObjUUID() < b->getObjUUID(); }
    };
    void findPiecesForEggBrood(std::set<Pieces*, ById>& out);

private:
    bool spreadOnto(const std::vector<CoordinateInt>& sources, bool white);

    MatchDataPool* dataPool; // not owned
};
