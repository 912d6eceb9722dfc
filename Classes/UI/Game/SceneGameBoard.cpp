/*
 * Builds the display nodes of a level from the board model held by GameDirector: tiles, pieces,
 * items and belts. Nodes of pieces, items and belt arrows go into spriteRegistry under their
 * element's id, and the animations find them there. The piece and item loaders skip ids that are
 * already registered, so they can run again to add only what is new, while addTiles and
 * loadTransBoardShow create new layers on each run that gets to them. The root, tile, board and
 * effect layers have to exist beforehand. The registry holds plain pointers, so an entry has to go
 * when its node does.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/BeltGeometry.h"
#include "UI/Game/BoardGeometry.h"
#include "UI/Game/ItemLook.h"
#include "UI/Game/ObjectCachePool.h"
#include "UI/Game/PiecesSprite.h"
#include "UI/Game/TileFrame.h"

#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/base/Log.h"
#include "Engine/render/ClippingNode.h"
#include "Engine/render/Sprite.h"
#include "Engine/skeleton/SkeletonNode.h"
#include "Match/control/GameDirector.h"
#include "Match/element/ItemBase.h"
#include "Match/element/MatchItem.h"

#include <cstdio>

using BoardGeometry::toVec;

namespace
{

// Draw order of the children of rootLayer, lowest first: belt plates lie under their arrows, and
// carried elements pass above both.
enum BoardRootZOrder
{
    ZBeltPlates = 1,
    ZBeltArrows = 2,
    ZClippedDrops = 4,
    ZBeltCarry = 5,
};

enum TileLayerZOrder
{
    ZFrame = 0,
    ZLighterTile = 1,
};

constexpr int kPortalZOrder = 2;
constexpr int kBeltMarkerZOrder = 33;
constexpr float kPortalFrameSeconds = 1.0f / 30;
// Frames 0 to 29 at a thirtieth of a second each make one turn of the portal per second.
constexpr int kPortalLastFrame = 29;
constexpr float kPortalShift = 0.2f;
constexpr float kHoleDrop = 0.7f;
constexpr float kHoleBob = 0.1f;
constexpr float kHoleBobSeconds = 1.2f;
constexpr uint8_t kHoleOpacity = 180;
constexpr uint8_t kHoleFadedOpacity = 125;
constexpr float kBearFullLevel = 3;
constexpr float kBearTurned = 90;
constexpr float kExitPortalTurn = 180;
constexpr float kBeltMarkerFrameSeconds = 1.0f / 30;
constexpr int kFlyBigLevel = 2;

engine::Sprite* tileSprite(int piece, engine::Vec2 at)
{
    engine::Sprite* sprite = engine::Sprite::createFromFrame(TileFrame::tileFrameName(piece));
    if (sprite)
        sprite->setPosition(at);
    return sprite;
}

void addTo(engine::Node* parent, engine::Node* child, int z)
{
    if (child)
        parent->addChild(child, z);
}

// The stencil starts as an empty node, and the content of inner shows only where the caller later
// adds stencil sprites. That is why the clip is returned, while inner goes straight into the
// caller's layer field.
engine::ClippingNode* clippedLayer(engine::Node* root, int z, engine::Node*& inner)
{
    engine::ClippingNode* clip = engine::ClippingNode::create(engine::Node::create());
    root->addChild(clip, z);
    inner = engine::Layer::create();
    clip->addChild(inner);
    return clip;
}

std::string beltFrame(const char* name)
{
    return ItemLook::iconFrame(name);
}

engine::Sprite* beltSprite(const char* name, engine::Vec2 at, float rotation)
{
    engine::Sprite* sprite = engine::Sprite::createFromFrame(beltFrame(name));
    if (!sprite)
        return nullptr;
    sprite->setPosition(at);
    sprite->setRotation(rotation);
    return sprite;
}

// The collection hole breathes down and up while fading.
engine::Action* holeBreathing()
{
    // The two halves move by -bob and +bob, so the endless repeat doesn't drift from the place
    // where the hole was put. A cycle takes 2.4 seconds and takes the opacity from 180 to 125 and
    // back, which fits a node that starts at kHoleOpacity.
    const float bob = kHoleBob * Cof_TileHeight;
    return engine::RepeatForever::create(engine::Sequence::create({
        engine::Eased::create(
            engine::Spawn::create({engine::MoveBy::create(kHoleBobSeconds, {0, -bob}),
                                   engine::FadeTo::create(kHoleBobSeconds, kHoleFadedOpacity)}),
            engine::Easing::SineIn),
        engine::Eased::create(engine::Spawn::create({engine::MoveBy::create(kHoleBobSeconds, {0, bob}),
                                                     engine::FadeTo::create(kHoleBobSeconds, kHoleOpacity)}),
                              engine::Easing::SineOut),
    }));
}

void runMarker(engine::Node* marker, int colour)
{
    const int first = BeltGeometry::firstMarkerFrame(colour);
    // Each colour has its own run of consecutive frames. The last frame is included in the range,
    // hence the -1. Without an animation the marker stays as a still picture.
    if (engine::Animate* animate = VisibleRect::createAnimate(
            "effect_transboard_%d.png", first, first + BeltGeometry::kMarkerFramesPerColour - 1,
            kBeltMarkerFrameSeconds))
        marker->runAction(engine::RepeatForever::create(animate));
}

engine::Sprite* markerSprite(int colour)
{
    char name[64];
    std::snprintf(name, sizeof name, "effect_transboard_%d.png", BeltGeometry::firstMarkerFrame(colour));
    engine::Sprite* marker = engine::Sprite::createFromFrame(name);
    if (marker)
        runMarker(marker, colour);
    return marker;
}

} // namespace

void CSceneGame::addTiles()
{
    engine::ClippingNode* clip = clippedLayer(rootLayer, ZClippedDrops, clippedDropLayer);
    engine::Node* stencil = clip->getStencil();
    GameDirector* director = GameDirector::getInstance();
    for (int r = 0; r < TotalNumRows; ++r)
        for (int c = 0; c < TotalNumColumns; ++c)
        {
            if (!director->tilesExistAtColumnRow(c, r))
                continue;
            const engine::Vec2 at = pointForColumnRow(c, r);
            // Each existing tile also becomes part of the drop layer's stencil, so a sprite in
            // clippedDropLayer is cut off over holes and outside the board.
            addTo(stencil, tileSprite(TileFrame::kStencilTile, at), 0);
            if (TileFrame::isLighterTile(c, r))
                addTo(tileLayer, tileSprite(TileFrame::kLighterTile, at), ZLighterTile);
        }
    const auto hasTile = [director](int c, int r) { return director->tilesExistAtColumnRow(c, r); };
    // This loop visits corner points, not cells, so both bounds are inclusive: nine cells in a row
    // have ten corners. The point of a cell just past the last column or row is therefore asked
    // for as well. A mask of 0 needs no frame picture; another value is itself the number of the
    // picture.
    for (int r = 0; r <= TotalNumRows; ++r)
        for (int c = 0; c <= TotalNumColumns; ++c)
            if (const int mask = TileFrame::cornerMask(c, r, TotalNumColumns, TotalNumRows, hasTile))
                addTo(tileLayer, tileSprite(mask, BoardGeometry::cornerPoint(pointForColumnRow(c, r))),
                      ZFrame);
}

void CSceneGame::addSpritesForPieces()
{
    GameDirector* director = GameDirector::getInstance();
    for (int r = 0; r < TotalNumRows; ++r)
        for (int c = 0; c < TotalNumColumns; ++c)
        {
            Pieces* piece = director->piecesAtColumnRow(c, r);
            // A registered piece keeps its node, with whatever action it is running.
            if (!piece || getSpriteByID(piece->getObjUUID()))
                continue;
            PiecesSprite* sprite = ObjectCachePool::getInstance()->getPiecesSpriteObject(
                piece->getPiecesType(), piece->getEffectType());
            if (!sprite)
                continue;
            // The position comes from the piece itself and not from its cell, so a piece that is
            // between cells appears where the model has it.
            sprite->setPosition(toVec(piece->getCurrentPos()));
            boardLayer->addChild(sprite, ItemLook::kPiecesZOrder);
            // The sprite comes from a pool and may still carry the actions, fading or shrinking of
            // its last use, so its visible state is reset here.
            sprite->stopAllActions();
            sprite->setOpacity(255);
            sprite->setScale(1.0f);
            sprite->setVisible(true);
            addSpriteToList(piece->getObjUUID(), sprite);
        }
}

void CSceneGame::loadItemSpriteShow()
{
    GameDirector* director = GameDirector::getInstance();
    for (int c = 0; c < TotalNumColumns; ++c)
        for (int r = 0; r < TotalNumRows; ++r)
        {
            MatchItem* stack = director->itemsAtColumnRow(c, r);
            if (!stack)
                continue;
            for (ItemBase* item : stack->getItems())
            {
                if (getSpriteByID(item->getObjUUID()))
                    continue;
                engine::Node* node = createItemSprite(item);
                // An item without a picture isn't registered either, so the next run tries it
                // again.
                if (!node)
                    continue;
                addSpriteToList(item->getObjUUID(), node);
                engine::Vec2 at = pointForColumnRow(c, r);
                float scale = 1.0f;
                switch (item->getItemType())
                {
                case ItemTypeCollectionHole:
                    // The hole hangs 0.7 of a tile height below the centre of its cell, which puts
                    // its middle beyond the cell's lower edge at 0.5.
                    at = at - engine::Vec2(0, kHoleDrop * Cof_TileHeight);
                    node->setOpacity(kHoleOpacity);
                    node->runAction(holeBreathing());
                    break;
                case ItemTypeBearBottomIce:
                {
                    const auto* bear = static_cast<const ItemBearBottomIce*>(item);
                    const engine::Vec2 upperLeft =
                        at + engine::Vec2(-0.5f * Cof_TileWidth, 0.5f * Cof_TileHeight);
                    // The centre is measured from the upper left corner of the item's cell, half
                    // the held size to the right and down. A bear holding one column and two rows
                    // is centred half a tile right and one tile down, on the border between its
                    // two cells.
                    at = upperLeft + engine::Vec2(bear->getHoldColumn() * Cof_TileWidth * 0.5f,
                                                  -bear->getHoldRow() * Cof_TileHeight * 0.5f);
                    // The level gives the size: level 3 is drawn at full scale, level 1 at a
                    // third.
                    scale = static_cast<float>(item->getItemLevel()) / kBearFullLevel;
                    if (bear->getRotate())
                        node->setRotation(kBearTurned);
                    break;
                }
                case ItemTypeTransmit:
                    if (engine::Animate* turning = VisibleRect::createAnimate(
                            "chuansongmen_%d.png", 0, kPortalLastFrame, kPortalFrameSeconds))
                        node->runAction(engine::RepeatForever::create(turning));
                    // The cast holds because createItemSprite returns a skeleton only for flies
                    // and a Sprite for the other items.
                    static_cast<engine::Sprite*>(node)->setBlendMode(engine::BlendMode::Additive);
                    if (static_cast<const ItemTransmit*>(item)->getTransmitType() == TransmitExit)
                    {
                        // The exit is the entrance's picture turned upside down; it moves up by
                        // 0.2 of a tile height where the entrance moves down.
                        at = at + engine::Vec2(0, kPortalShift * Cof_TileHeight);
                        node->setRotation(kExitPortalTurn);
                    }
                    else
                        at = at - engine::Vec2(0, kPortalShift * Cof_TileHeight);
                    break;
                default:
                    break;
                }
                node->setPosition(at);
                node->setScale(scale);
                // Portals go to the effect layer, apart from the other items, which are sorted
                // among the pieces by their display order.
                if (item->getItemType() == ItemTypeTransmit)
                    effectLayer->addChild(node, kPortalZOrder);
                else
                    boardLayer->addChild(node, getItemDisplayOrder(item));
            }
        }
}

void CSceneGame::loadTransBoardShow()
{
    std::vector<const ItemTransBoard*> belts;
    GameDirector::getInstance()->getTransBoardList(belts);
    // Without belts the belt layers stay null, and handleTransboard uses that to return early.
    if (belts.empty())
        return;
    engine::Node* carryStencil = clippedLayer(rootLayer, ZBeltCarry, beltCarryLayer)->getStencil();
    beltPlateLayer = engine::Layer::create();
    rootLayer->addChild(beltPlateLayer, ZBeltPlates);
    engine::Node* straightStencil =
        clippedLayer(rootLayer, ZBeltArrows, straightBeltArrowLayer)->getStencil();
    // Straight and corner arrows have separate stencils, so an arrow that slides on from a corner
    // disappears at the edge of a straight cell, and the other way round.
    engine::Node* cornerStencil = clippedLayer(rootLayer, ZBeltArrows, cornerBeltArrowLayer)->getStencil();
    int colour = 0;
    for (const ItemTransBoard* belt : belts)
    {
        const engine::Vec2 at = pointForColumnRow(belt->getColumn(), belt->getRow());
        const int direction = belt->getDirection(), corner = belt->getCornerType();
        // Straight and corner cells alike are added to the carry stencil, so a carried element
        // stays visible along the whole belt and is hidden once it leaves it.
        addTo(carryStencil, tileSprite(TileFrame::kStencilTile, at), 0);
        engine::Sprite* arrow = nullptr;
        if (corner == CornerStraight)
        {
            addTo(straightStencil, tileSprite(TileFrame::kStencilTile, at), 0);
            addTo(beltPlateLayer, beltSprite("transboard1", at, BeltGeometry::directionRotation(direction)),
                  0);
            arrow = beltSprite("transarrow1", at, BeltGeometry::directionRotation(direction));
            addTo(straightBeltArrowLayer, arrow, 0);
        }
        else
        {
            const float cornerTurn = BeltGeometry::cornerRotation(corner);
            addTo(cornerStencil, beltSprite("transboard_marsk", at, cornerTurn), 0);
            addTo(beltPlateLayer, beltSprite("transboard2", at, cornerTurn), 0);
            BeltGeometry::CornerTurn turn;
            BeltGeometry::cornerTurn(corner, direction, at, turn);
            arrow = beltSprite("transarrow2", BeltGeometry::cornerArrowPosition(turn), turn.rotation);
            addTo(cornerBeltArrowLayer, arrow, 0);
        }
        // The arrow is stored under the belt's own id, which is how handleTransboard gets it back
        // to move it.
        if (arrow)
            addSpriteToList(belt->getObjUUID(), arrow);
        // Markers are only for belts whose target is far away; they show the player which two ends
        // belong together.
        if (!belt->getTransLongDistance() || !belt->getTargetTransBoard())
            continue;
        const ItemTransBoard* target = belt->getTargetTransBoard();
        if (engine::Sprite* marker = markerSprite(colour))
        {
            marker->setRotation(BeltGeometry::directionRotation(direction));
            // The offset is added at the source, towards the side where elements leave, and
            // subtracted at the target, at the side where they come in.
            marker->setPosition(toVec(belt->getCurrentPos()) + BeltGeometry::markerOffset(direction));
            effectLayer->addChild(marker, kBeltMarkerZOrder);
        }
        if (engine::Sprite* marker = markerSprite(colour))
        {
            const int targetDirection = target->getDirection();
            marker->setRotation(BeltGeometry::directionRotation(targetDirection));
            marker->setPosition(toVec(target->getCurrentPos()) - BeltGeometry::markerOffset(targetDirection));
            effectLayer->addChild(marker, kBeltMarkerZOrder);
        }
        // The colour moves on only after both ends are marked, so a pair shares one. After the
        // last colour it starts again at 0, and with more pairs than colours some look alike.
        colour = (colour + 1) % BeltGeometry::kMarkerColours;
    }
}

void CSceneGame::getTransBoardCornerRotate(const ItemTransBoard* board, float& rotation, engine::Vec2& pivot,
                                           engine::Vec2& start, engine::Vec2& end, float& angle) const
{
    BeltGeometry::CornerTurn turn;
    // When there is no turn for this corner and direction, the output arguments keep their values,
    // so the caller has to initialise them, as handleTransboard does with zeros.
    if (!BeltGeometry::cornerTurn(board->getCornerType(), board->getDirection(),
                                  pointForColumnRow(board->getColumn(), board->getRow()), turn))
        return;
    rotation = turn.rotation;
    pivot = turn.pivot;
    start = turn.start;
    end = turn.end;
    angle = turn.angle;
}

// Makes a fresh node that has no parent, position or registry entry; the caller supplies these.
// Pieces are created directly here and not taken from the pool. The result is null for a null
// element, for another block type or for an item without a picture.
engine::Node* CSceneGame::createNodeWithElement(BlockBase* element)
{
    if (!element)
        return nullptr;
    if (element->getBlockType() == BlockTypePieces)
    {
        auto* piece = static_cast<Pieces*>(element);
        return PiecesSprite::create(piece->getPiecesType(), piece->getEffectType());
    }
    if (element->getBlockType() == BlockTypeItem)
        return createItemSprite(static_cast<ItemBase*>(element));
    return nullptr;
}

engine::Node* CSceneGame::createItemSprite(const ItemBase* item)
{
    if (item->getItemType() == ItemTypeFly)
    {
        // Level 1 gives the small bug, level 2 and above the big one.
        const bool small = item->getItemLevel() < kFlyBigLevel;
        engine::SkeletonNode* fly = engine::SkeletonNode::create(
            small ? "bug1.json" : "bug2.json", small ? "bug1_#0.atlas" : "bug2_#0.atlas", 1.0f);
        if (fly)
            fly->setAnimation(0, "breath", true);
        return fly;
    }
    const std::string picture = getItemPictureName(item);
    if (picture.empty())
        return nullptr;
    return engine::Sprite::createFromFrame(picture);
}

std::string CSceneGame::getItemPictureName(const ItemBase* item) const
{
    return ItemLook::pictureName(item);
}

int CSceneGame::getItemDisplayOrder(const ItemBase* item) const
{
    const auto order = ItemLook::displayOrder(item);
    // This tests whether there is an order at all, so an order of 0 is still a valid one.
    if (!order)
    {
        // An item without a display order (a fly of a level the game has no picture for) is drawn
        // just above the pieces rather than lost.
        engine::log("zOrder != -999: item type %d level %d has no display order", item->getItemType(),
                    item->getItemLevel());
        return ItemLook::kPiecesZOrder + 1;
    }
    return *order;
}

engine::Node* CSceneGame::getSpriteByID(const unsigned long long& id) const
{
    const auto found = spriteRegistry.find(id);
    return found == spriteRegistry.end() ? nullptr : found->second;
}

void CSceneGame::addSpriteToList(const unsigned long long& id, engine::Node* node)
{
    // An id that is already present gets the new node; the old one stays in its parent but can no
    // longer be found by id.
    spriteRegistry[id] = node;
}

void CSceneGame::removeSpriteFromList(engine::Node* node)
{
    // The map is keyed by id, so finding a node means walking through the entries. The loop ends
    // right after the erase, because the iterator is no longer valid then. A node that isn't
    // registered changes nothing.
    for (auto entry = spriteRegistry.begin(); entry != spriteRegistry.end(); ++entry)
        if (entry->second == node)
        {
            spriteRegistry.erase(entry);
            return;
        }
}

void CSceneGame::removeElementSprite(unsigned long long id)
{
    engine::Node* sprite = getSpriteByID(id);
    if (!sprite)
        return;
    // The entry goes first, since removing the node from its parent can destroy it and would leave
    // a dangling pointer in the registry.
    removeSpriteFromList(sprite);
    sprite->removeFromParent();
}
