/*
 * Turns touches on the board into selections and swaps. A touch is converted to the board layer's
 * space and then to a cell; the first one selects a piece, and a tap on or drag to an adjacent
 * cell goes through trySwapPieces to GameDirector. The selected cell, -1 when there is none, links
 * the touch handlers with the indicator methods. During a swap lesson both selecting and swapping
 * are limited to the first two guide cells.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/BoardGeometry.h"
#include "UI/Game/ItemLook.h"
#include "UI/Game/NewGuideLayer.h"
#include "UI/Game/UIGameLayer.h"

#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/input/Touch.h"
#include "Engine/render/Sprite.h"
#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "Match/element/BlockBase.h"
#include "ScreenState.h"

namespace
{

constexpr int kSelectionZOrder = 21;

engine::Vec2 boardOrigin()
{
    return BoardGeometry::boardOrigin(BoardGeometry::boardCentre(VisibleRect::center()), TotalNumColumns,
                                      TotalNumRows);
}

bool isGuideCell(const std::vector<ColumnRowData>& cells, size_t index, int column, int row)
{
    // The size is tested first, so a list with fewer cells than asked for matches nothing instead
    // of being read past its end.
    return cells.size() > index && cells[index].column == column && cells[index].row == row;
}

// The cell under a point of the board layer; false, and -1 for both, off the board.
bool convertPoint(engine::Vec2 point, int& column, int& row)
{
    return BoardGeometry::cellAtPoint(point, boardOrigin(), TotalNumColumns, TotalNumRows, column, row);
}

} // namespace

engine::Vec2 CSceneGame::pointForColumnRow(int column, int row) const
{
    const MatchVec2 point = GameDirector::getInstance()->pointForColumnRow(column, row);
    return {point.x, point.y};
}

bool CSceneGame::columnRowAtPoint(engine::Vec2 point, int& column, int& row) const
{
    // Unlike convertPoint this sets no limit at the board's edge: the result is always true, and
    // callers must check the range of column and row themselves.
    BoardGeometry::cellAtPointUnbounded(point, boardOrigin(), column, row);
    return true;
}

bool CSceneGame::checkTwoPosAdjacent(const int& column1, const int& row1, const int& column2,
                                     const int& row2) const
{
    return BoardGeometry::adjacent(column1, row1, column2, row2);
}

bool CSceneGame::onTouchBegan(engine::Touch* touch)
{
    GameDirector* director = GameDirector::getInstance();
    if (director->getMatchState() != LoopWaitInput || !boardLayer)
        return false;
    int column = -1, row = -1;
    if (!convertPoint(boardLayer->convertToNodeSpace(touch->getLocation()), column, row))
        return false;
    if (useItemType == UseItemHammer)
    {
        director->checkUseHammerEnable(column, row);
        return false;
    }
    Pieces* piece = director->piecesAtColumnRow(column, row);
    if (!director->checkPiecesCouldSwap(piece))
        return false;
    // True is returned on the paths where a drag may still follow; a touch that completes a swap
    // returns false.
    if (selectedColumn == -1 || selectedRow == -1)
    {
        showSelectionIndicatorForCookie(piece);
        return true;
    }
    if (column == selectedColumn && row == selectedRow)
        return true;
    // With (3,4) selected, a touch on (4,4) asks for a swap, while one on (6,4) falls through and
    // moves the selection there.
    if (checkTwoPosAdjacent(selectedColumn, selectedRow, column, row))
    {
        trySwapPieces(selectedColumn, selectedRow, column, row);
        return false;
    }
    showSelectionIndicatorForCookie(piece);
    return true;
}

void CSceneGame::onTouchMoved(engine::Touch* touch)
{
    // Without a selection a drag does nothing. handleSwapAnimate clears the selection through
    // hideSelectionIndicator, which keeps the rest of the same drag from asking for another swap.
    if (selectedColumn == -1 || selectedRow == -1 || !boardLayer)
        return;
    int column = -1, row = -1;
    if (convertPoint(boardLayer->convertToNodeSpace(touch->getLocation()), column, row) &&
        checkTwoPosAdjacent(selectedColumn, selectedRow, column, row))
        trySwapPieces(selectedColumn, selectedRow, column, row);
}

// Lifting the finger keeps the selection, which is what lets a swap be made with two separate
// taps.
void CSceneGame::onTouchEnded(engine::Touch* /*touch*/)
{
}

void CSceneGame::onTouchCancelled(engine::Touch* touch)
{
    onTouchEnded(touch);
}

void CSceneGame::showSelectionIndicatorForCookie(Pieces* piece)
{
    const int column = piece->getColumn(), row = piece->getRow();
    // In a swap lesson a touch elsewhere leaves before anything changes, so an earlier selection
    // stays as it was.
    if (Play_GuideType == GuideTypeSwap && !isGuideCell(guideCells, 0, column, row) &&
        !isGuideCell(guideCells, 1, column, row))
        return;
    // The indicator is made on first use and afterwards just moved and shown. If its picture is
    // missing, the method leaves before a cell is recorded, so nothing is selected.
    if (!selectionIndicator)
    {
        selectionIndicator = engine::Sprite::createFromFrame(ItemLook::iconFrame("opt"));
        if (!selectionIndicator)
            return;
        boardLayer->addChild(selectionIndicator, kSelectionZOrder);
    }
    selectionIndicator->setVisible(true);
    selectionIndicator->setPosition(pointForColumnRow(column, row));
    selectedColumn = column;
    selectedRow = row;
    VoiceControl::shared()->playEffect(Sound::Touch);
}

void CSceneGame::hideSelectionIndicator()
{
    // The selected cell is cleared here only along with a visible indicator; code that discards
    // the selection in another way must reset it itself, as replayGame does.
    if (!selectionIndicator || !selectionIndicator->isVisible())
        return;
    selectionIndicator->setVisible(false);
    selectedColumn = selectedRow = -1;
}

void CSceneGame::trySwapPieces(int column1, int row1, int column2, int row2)
{
    if (Play_GuideType == GuideTypeSwap)
    {
        // The two guide cells may be swapped in either direction; any other pair is dropped before
        // it reaches the director.
        const bool guided =
            (isGuideCell(guideCells, 0, column1, row1) && isGuideCell(guideCells, 1, column2, row2)) ||
            (isGuideCell(guideCells, 1, column1, row1) && isGuideCell(guideCells, 0, column2, row2));
        if (!guided)
            return;
        if (guideLayer)
        {
            // Undoes the lock that openGuideStep put on pausing for this lesson.
            setPauseEnabled(true);
            guideLayer->removeFromParent();
            guideLayer.reset();
        }
        Play_GuideType = GuideTypeNone;
        // The step advances when the guided swap is asked for, before the director has judged it:
        // a stored 2 becomes 3, and the next lookup uses 3.
        CDataSave::getInstance()->setGuideStep(CDataSave::getInstance()->getGuideStep() + 1);
    }
    if (useItemType == UseItemForceSwap)
        GameDirector::getInstance()->useForceSwapItem(column1, row1, column2, row2);
    else
        GameDirector::getInstance()->trySwapPieces(column1, row1, column2, row2);
}
