// The map's openers of the energy shop, the check-in and a chapter's level grid.
#include "UI/Map/SceneStage.h"

#include "UI/Dialog/LayerAddEnergy.h"
#include "UI/Dialog/LayerCheckIn.h"
#include "UI/Map/LayerSelectLevel.h"

namespace
{
constexpr int kPopupZOrder = 6;
constexpr int kLevelGridZOrder = 3;
} // namespace

void CSceneStage::showAddEnergyLayer()
{
    if (auto* shop = CLayerAddEnergy::create())
        addChild(shop, kPopupZOrder);
}

void CSceneStage::showCheckInLayer()
{
    if (auto* checkIn = LayerCheckIn::create())
        addChild(checkIn, kPopupZOrder);
}

void CSceneStage::showLevelSelect()
{
    // A second island tap replaces the grid instead of stacking one over the other.
    if (m_levelGrid)
        removeChild(m_levelGrid);
    m_levelGrid = LayerSelectLevel::create(Show_LevelSelectChapter);
    if (!m_levelGrid)
        return;
    addChild(m_levelGrid, kLevelGridZOrder);
    // The grid stands in for the scrolling map while it is open.
    if (!m_coveredNode)
        m_coveredNode = getChildByName("LayerScrollMap");
    if (m_coveredNode)
        m_coveredNode->setVisible(false);
}

void CSceneStage::onClickBtnAddEnergy(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        showAddEnergyLayer();
}

void CSceneStage::onClickCheckIn(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        showCheckInLayer();
}

void CSceneStage::onClickInviteFriend(engine::Node* /*sender*/, KVZButton::TouchEventType /*type*/)
{
}

void CSceneStage::onClickBtnAddGold(engine::Node* /*sender*/, KVZButton::TouchEventType /*type*/)
{
}
