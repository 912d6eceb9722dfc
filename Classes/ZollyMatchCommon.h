#pragma once
// Static helpers shared by the level scene, the map and the dialogs: icon pictures of mission
// types and level-start items, moving a node between parents, and swallowing a layer's touches.
// ColumnRowData, the pair of ints used in tables of cells, is the match engine's CoordinateInt.
#include "Match/element/MatchTypes.h"

#include <string>

namespace engine
{
class Node;
class TouchListener;
} // namespace engine

class ZollyMatchCommon
{
public:
    ZollyMatchCommon() = delete;

    // The sprite frame of a mission type's icon ("target_icon_%s.png"); "" for types without one.
    static std::string getMissionIconFileName(int type);
    // The picture of a level-start item; "" for other numbers.
    static std::string getGoodsIconFileName(int type);
    // Moves the node under newParent so that it stays where it is on screen, its actions running on.
    static void switchNodeParent(engine::Node* node, engine::Node* newParent);
    // Adds a swallowing listener that claims every touch reaching the layer and returns it.
    static engine::TouchListener* addTouchSwallow(engine::Node* layer);
};
