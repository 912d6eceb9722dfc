#include "DevelopmentKit/Layer/StatisticsLayer.h"

#include "Common/Bridge/QJStatistics.h"
#include "Common/Bridge/StatisticsIntegration.h"
#include "Common/Update/UpdateCtrl.h"

void StatisticsLayer::onEnter()
{
    Layer::onEnter();
    QJStatistics::LayerEnter(getName());
}

void StatisticsLayer::onExit()
{
    Layer::onExit();
    QJStatistics::LayerExit(getName());
}

namespace Common
{

void StatisticsLayer::onEnter()
{
    Layer::onEnter();
    StatisticsIntegration::SceneEnter(getName(), UpdateCtrl::getInstance()->getLastVersionCode());
}

void StatisticsLayer::onExit()
{
    Layer::onExit();
    StatisticsIntegration::SceneExit(getName(), UpdateCtrl::getInstance()->getLastVersionCode());
}

} // namespace Common
