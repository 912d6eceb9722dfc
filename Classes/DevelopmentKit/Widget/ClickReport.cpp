#include "DevelopmentKit/Widget/ClickReport.h"

#include "Common/Bridge/StatisticsIntegration.h"
#include "Common/Update/UpdateCtrl.h"
#include "DevelopmentKit/Widget/KVZButton.h"

std::string getNodeFullName(const engine::Node* node)
{
    return KVZButton::getButtonFullName(node);
}

std::string cutImagePostfix(const std::string& name)
{
    return KVZButton::cutPostfix(name);
}

void reportButtonClick(engine::Object* sender, int versionCode)
{
    if (versionCode == 0)
        versionCode = Common::UpdateCtrl::getInstance()->getLastVersionCode();
    const auto* node = dynamic_cast<const engine::Node*>(sender);
    if (!node)
        return;
    Common::StatisticsIntegration::ButtonClickStatistics(cutImagePostfix(getNodeFullName(node)), versionCode);
}
