/*
 * Turns matches, struck pieces, swaps and leftover steps into points. Chains are multiplied by the
 * combo, while items and single pieces use a factor chosen from the match info. All of these paths
 * end in award, which changes the pool's score and appends to its log together, so the two stay in
 * step. Fixed prices and factors sit in the switch functions at the top.
 */
#include "Match/model/ScoreControl.h"

#include "Match/model/MatchDataPool.h"

ScoreControl* ScoreControl::s_ScoreControl = nullptr;

namespace
{
constexpr int kPiecePoints = 10;
constexpr int kObstaclePoints = 100;
constexpr int kCollectPoints = 10000;
constexpr int kChameleonPoints = 100;
constexpr int kFinalStepPoints = 2500;
// Kinds 1 to 3 are priced as line with line; no swap makes 1 or 3.
constexpr int kLineSwapFirst = 1;
constexpr int kLineSwapLast = 3;

// Used for MatchTypeSpecialSwap; line with line falls to the default of 1.
float swapFactor(int kind)
{
    switch (kind)
    {
    case SwapBombWithRowLine:
    case SwapBombWithColumnLine:
        return 2.0f;
    case SwapBombWithBomb:
    case SwapColorWithNormal:
        return 2.5f;
    case SwapColorWithRowLine:
    case SwapColorWithColumnLine:
    case SwapColorWithBomb:
    case SwapColorWithColor:
        return 3.0f;
    default:
        return 1.0f;
    }
}

float typeFactor(int type)
{
    switch (type)
    {
    case MatchTypeRowLine:
    case MatchTypeColumnLine:
        return 1.5f;
    case MatchTypeBomb:
        return 2.0f;
    case MatchTypeColor:
        return 2.5f;
    case MatchTypeBombWithBomb:
        return 4.0f;
    case MatchTypeColorWithColor:
        return 5.0f;
    default:
        return 1.0f;
    }
}

// Bonus of a chain piece that carries an effect of its own.
int carriedEffectBonus(int effect)
{
    switch (effect)
    {
    case EffectColumnLine:
    case EffectRowLine:
        return 200;
    case EffectBomb:
        return 250;
    case EffectChameleon:
        return 100;
    default:
        return 0;
    }
}

// Bonus for the special piece a chain creates.
int creationBonus(int effect)
{
    switch (effect)
    {
    case EffectFish:
    case EffectColumnLine:
    case EffectRowLine:
        return 20;
    case EffectBomb:
        return 30;
    case EffectColor:
        return 60;
    default:
        return 0;
    }
}

// Points of a special piece struck by anything, replacing its plain points.
int specialPiecePoints(int effect, int plain)
{
    switch (effect)
    {
    case EffectColumnLine:
    case EffectRowLine:
        return 200;
    case EffectBomb:
        return 250;
    case EffectColor:
        return 300;
    case EffectFish:
    case EffectGift:
        return 0;
    default:
        return plain;
    }
}

// An unlisted kind gives 0, which award drops without a log entry.
int swapPoints(int kind)
{
    switch (kind)
    {
    case kLineSwapFirst:
    case SwapLineWithLine:
    case kLineSwapLast:
        return 500;
    case SwapBombWithRowLine:
    case SwapBombWithColumnLine:
        return 1000;
    case SwapBombWithBomb:
        return 1500;
    case SwapColorWithNormal:
        return 300;
    case SwapColorWithRowLine:
    case SwapColorWithColumnLine:
        return 2000;
    case SwapColorWithBomb:
        return 2500;
    case SwapColorWithColor:
        return 5000;
    default:
        return 0;
    }
}
} // namespace

void CommonScoreControl::award(int column, int row, int points, int layer)
{
    if (points <= 0)
        return;
    dataPool->setCurrentScore(dataPool->getCurrentScore() + points);
    dataPool->scoreLog.emplace_back(column, row, points, layer);
}

float CommonScoreControl::getBonusOfMatchTyep(MatchInfoDef& info) const
{
    // Must come before the general effectSwap test: a bomb with a line gives 2.0 here but 3.5
    // below.
    if (info.matchType == MatchTypeSpecialSwap)
        return swapFactor(info.effectSwap);
    if (info.effectSwap != SwapNone)
    {
        // Matches caused by a swap but typed otherwise: 3.0 for line with line, 3.5 for bomb with
        // line and 1.0 for other kinds.
        if (info.effectSwap >= kLineSwapFirst && info.effectSwap <= kLineSwapLast)
            return 3.0f;
        if (info.effectSwap == SwapBombWithRowLine || info.effectSwap == SwapBombWithColumnLine)
            return 3.5f;
        return 1.0f;
    }
    // A cross match gets 1.0 whatever its type, so this precedes typeFactor.
    if (info.matchWay == MatchWayCross)
        return 1.0f;
    return typeFactor(info.matchType);
}

// Only the base is multiplied by the combo. Five pieces, of which one becomes a line and another
// carries a bomb, give a base of 50 - 10 - 10 = 30; at combo 2 the award is 60 + 250 + 20 = 330.
void CommonScoreControl::normalMatchGetScore(int combo, MatchChain* chain, std::vector<ItemBase*> items)
{
    int base = kPiecePoints * static_cast<int>(chain->getPiecesList().size());
    int effectBonus = 0;
    int created = 0;
    Pieces* receiver = chain->getCombineEffectPieces();
    if (receiver)
    {
        base -= kPiecePoints;
        // Reads the effect from the receiver, so the new effect must already be set on it.
        created = creationBonus(receiver->getEffectType());
    }
    for (Pieces* piece : chain->getPiecesList())
        if (piece != receiver && piece->getEffectType() != EffectNone)
        {
            base -= kPiecePoints;
            effectBonus += carriedEffectBonus(piece->getEffectType());
        }
    // Ice cakes join the base before the combo is applied; other item types in the list are
    // ignored here.
    for (ItemBase* item : items)
        if (item->getItemType() == ItemTypeIceCake)
            base += item->getMatchBaseScore();
    const CoordinateInt at = chain->getShowScorePos();
    award(at.column, at.row, base * combo + effectBonus + created, ScoreLayerPieces);
}

void CommonScoreControl::itemMatchGetScore(MatchInfoDef& info, ItemBase* item, int column, int row)
{
    // Eggs keep their base score whatever hit them. The product is cut to a whole number, so 25 at
    // 1.5 gives 37.
    const float factor = item->getItemType() == ItemTypeEgg ? 1.0f : getBonusOfMatchTyep(info);
    const int points = static_cast<int>(static_cast<float>(item->getMatchBaseScore()) * factor);
    award(column, row, points, item->getOrderType() < 0 ? ScoreLayerBelow : ScoreLayerAbove);
}

void CommonScoreControl::singlePiecesMatchGetScore(MatchInfoDef& info, Pieces* piece)
{
    // Plain matches are paid per chain by normalMatchGetScore, so their pieces earn nothing here.
    if (info.matchWay == MatchWaySpecialSwap || info.matchType == MatchTypeNormal)
        return;
    const float factor = getBonusOfMatchTyep(info);
    int points = 0;
    if (piece->getPiecesType() == PiecesObstacle)
        points = static_cast<int>(kObstaclePoints * factor);
    else if (piece->isCollectionTypePieces())
        points = kCollectPoints;
    else if (piece->getEffectType() == EffectChameleon)
        points = static_cast<int>(kChameleonPoints * factor);
    else if (piece->getEffectType() == EffectNone)
        points = static_cast<int>(kPiecePoints * factor);
    // Runs last so that a struck bomb, still at 0 points here, gets its 250.
    points = specialPiecePoints(piece->getEffectType(), points);
    award(piece->getColumn(), piece->getRow(), points, ScoreLayerPieces);
}

void CommonScoreControl::swapEffectGetScore(int kind, Pieces* first, Pieces* second)
{
    int column = first->getColumn();
    int row = first->getRow();
    // The score is shown at the cell with the lower column or, within one column, the higher row:
    // (4, 3) and (4, 4) give (4, 4). A null second piece leaves the first cell.
    if (second && (second->getColumn() < column || (second->getColumn() == column && second->getRow() > row)))
    {
        column = second->getColumn();
        row = second->getRow();
    }
    award(column, row, swapPoints(kind), ScoreLayerPieces);
}

void CommonScoreControl::clearStepGetScore(int column, int row)
{
    award(column, row, kFinalStepPoints, ScoreLayerPieces);
}
