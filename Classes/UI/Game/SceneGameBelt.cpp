/*
 * Animates one belt move: what lies on the source cell slides to the target cell in kMoveSeconds,
 * together with the belt's arrows. Sprites are found by element id in the registry, travel in
 * beltCarryLayer, whose stencil is made of the belt cells, and return to boardLayer on arrival.
 * When the two cells lie far apart, a copy leaves at the source while the registered sprite enters
 * at the target. The layers come from loadTransBoardShow, which has to run first.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/BoardGeometry.h"

#include "UI/Game/BeltGeometry.h"
#include "UI/Game/ItemLook.h"

#include "DevelopmentKit/Sprite-Layer/NodeHelpers.h"
#include "Engine/action/Actions.h"
#include "Engine/render/Sprite.h"
#include "Match/element/BlockBase.h"
#include "Match/element/ItemBase.h"
#include "ZollyMatchCommon.h"

using BoardGeometry::toVec;

namespace
{

// One belt move.
constexpr float kMoveSeconds = 0.7f;
// Farther apart than this, the belt leaves the board at the source and comes back at the target.
constexpr float kJumpDistanceInTiles = 1.2f;

engine::Vec2 step(int direction)
{
    switch (direction)
    {
    case DirectionUp:
        return {0, Cof_TileHeight};
    case DirectionRight:
        return {Cof_TileWidth, 0};
    case DirectionDown:
        return {0, -Cof_TileHeight};
    case DirectionLeft:
        return {-Cof_TileWidth, 0};
    default:
        return {};
    }
}

// A belt arrow that slides once and goes.
void passingArrow(engine::Node* layer, const char* picture, engine::Vec2 from, float rotation,
                  engine::TimedAction* move)
{
    engine::Sprite* arrow = layer ? engine::Sprite::createFromFrame(ItemLook::iconFrame(picture)) : nullptr;
    if (!arrow)
        return;
    arrow->setPosition(from);
    arrow->setRotation(rotation);
    layer->addChild(arrow);
    arrow->runAction(engine::Sequence::create({move, engine::RemoveSelf::create()}));
}

} // namespace

void CSceneGame::handleTransboard(ItemTransBoard* source, ItemTransBoard* target, Pieces* piece,
                                  std::vector<ItemBase*> items)
{
    if (!source || !target || !beltCarryLayer)
        return;
    const engine::Vec2 ps = toVec(source->getCurrentPos()), pt = toVec(target->getCurrentPos());
    // Cells one tile height apart are below the limit of 1.2 and count as neighbours; two tile
    // heights are above it and count as a jump.
    const bool jump = ps.distance(pt) > kJumpDistanceInTiles * Cof_TileHeight;
    const engine::Vec2 exit = ps + step(source->getDirection());
    // For a jump to a target pointing right, entry is one tile width left of the target, so the
    // sprite slides in from outside that cell.
    const engine::Vec2 entry = jump ? pt - step(target->getDirection()) : ps;

    std::vector<BlockBase*> carried(items.begin(), items.end());
    carried.push_back(piece);
    for (BlockBase* element : carried)
    {
        engine::Node* sprite = element ? getSpriteByID(element->getObjUUID()) : nullptr;
        if (!sprite)
            continue;
        sprite->setPosition(entry);
        ZollyMatchCommon::switchNodeParent(sprite, beltCarryLayer);
        engine::Node* board = boardLayer;
        sprite->runAction(engine::Sequence::create({
            engine::MoveTo::create(kMoveSeconds, pt),
            engine::Call::create([sprite, board] { ZollyMatchCommon::switchNodeParent(sprite, board); }),
        }));
        if (!jump)
            continue;
        // The copy stays out of the registry, so getSpriteByID keeps finding the sprite that
        // enters at the target; RemoveSelf ends the copy.
        if (engine::Node* copy = createNodeWithElement(element))
        {
            copy->setPosition(ps);
            const int z = element->getBlockType() == BlockTypeItem
                              ? getItemDisplayOrder(static_cast<ItemBase*>(element))
                              : ItemLook::kPiecesZOrder;
            beltCarryLayer->addChild(copy, z);
            copy->runAction(engine::Sequence::create(
                {engine::MoveTo::create(kMoveSeconds, exit), engine::RemoveSelf::create()}));
        }
    }

    const bool corner = source->getCornerType() != CornerStraight;
    if (engine::Node* arrow = getSpriteByID(source->getObjUUID()))
    {
        if (!corner)
            arrow->runAction(
                engine::Sequence::create({engine::MoveTo::create(kMoveSeconds, exit),
                                          engine::Call::create([arrow, ps] { arrow->setPosition(ps); })}));
        else
        {
            float rotation = 0, angle = 0;
            engine::Vec2 pivot, start, end;
            getTransBoardCornerRotate(source, rotation, pivot, start, end, angle);
            // The pose read here is the one restored after the move, so the arrow has to be at
            // rest when a move begins.
            const engine::Vec2 restAt = arrow->getPosition();
            const float restTurn = arrow->getRotation();
            arrow->runAction(engine::Sequence::create({
                CircleMoveTo::create(kMoveSeconds / 2, pivot, angle),
                engine::MoveTo::create(kMoveSeconds / 2, pt),
                engine::Call::create(
                    [arrow, restAt, restTurn]
                    {
                        arrow->setPosition(restAt);
                        arrow->setRotation(restTurn);
                    }),
            }));
            // The second arrow starts half its width beyond the turn's start, away from the cell
            // centre. With start 40 right of the centre and a width of 20, it begins at 50. The
            // length test avoids a division by zero.
            const engine::Vec2 outward = start - ps;
            const float length = outward.length();
            const engine::Vec2 entering =
                length > 0 ? start + outward * (arrow->getContentSize().width * 0.5f / length) : start;
            // The shares 0.3 and 0.7 add up to one kMoveSeconds, so this arrow ends together with
            // the carried sprites.
            passingArrow(cornerBeltArrowLayer, "transarrow2", entering, rotation - angle,
                         engine::Sequence::create({engine::MoveTo::create(0.3f * kMoveSeconds, start),
                                                   CircleMoveTo::create(0.7f * kMoveSeconds, pivot, angle)}));
        }
    }
    const float targetTurn = BeltGeometry::directionRotation(target->getDirection());
    // The corner's own arrow is clipped to corner cells, so the part of its way over a straight
    // target is drawn by an extra arrow in the straight layer.
    if (corner)
        passingArrow(straightBeltArrowLayer, "transarrow1", entry, targetTurn,
                     engine::MoveTo::create(kMoveSeconds, pt));
    if (jump)
        passingArrow(straightBeltArrowLayer, "transarrow1", entry, targetTurn,
                     engine::MoveTo::create(kMoveSeconds, pt));
}
