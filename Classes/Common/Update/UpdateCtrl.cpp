#include "Common/Update/UpdateCtrl.h"

#include "Common/Bridge/StatisticsIntegration.h"
#include "Common/Helper/CommonHelper.h"
#include "Common/Update/AssetsUpdator.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/scene/Director.h"

namespace Common
{

namespace
{

constexpr int kListenerPriority = 1;
constexpr const char* kListenedEvents[] = {
    "UPDATE_FAILED",  "ASSET_UPDATED",    "UPDATE_FINISHED",    "UPDATE_PROGRESSION",
    "ERROR_UPDATING", "ERROR_DECOMPRESS", "ALREADY_UP_TO_DATE",
};
constexpr int kUpdateFinished = 1;
constexpr int kUpdateFailed = 0;

} // namespace

UpdateCtrl* UpdateCtrl::_instance = nullptr;

UpdateCtrl* UpdateCtrl::getInstance()
{
    if (_instance)
        return _instance;
    // Set before init: the updater asks for the version while it is built, and must find this
    // controller rather than make a second one.
    _instance = new UpdateCtrl();
    _instance->init();
    return _instance; // the constructor's reference keeps it for the life of the process
}

bool UpdateCtrl::init()
{
    if (!Node::init())
        return false;
    updator = AssetsUpdator::create();
    return true;
}

void UpdateCtrl::loadLocal()
{
    if (updator)
        updator->loadLocal();
    lastVersionCode = getVersionCode();
}

void UpdateCtrl::beginUpdate()
{
    deleteOB();
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : kListenedEvents)
    {
        const std::string eventName = name;
        dispatcher.addCustomListener(
            eventName, [this, eventName] { downloadMsgHandler(eventName); }, kListenerPriority);
    }
    if (updator)
        updator->update();
}

void UpdateCtrl::deleteOB()
{
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : kListenedEvents)
        dispatcher.removeCustomListeners(name);
}

void UpdateCtrl::downloadMsgHandler(const std::string& eventName)
{
    if (eventName == "UPDATE_FINISHED")
        StatisticsIntegration::appUpdate(kUpdateFinished, getVersionCode());
    else if (eventName == "UPDATE_FAILED")
        StatisticsIntegration::appUpdate(kUpdateFailed, 0);
}

int UpdateCtrl::getVersionCode() const
{
    if (!updator || !updator->getLocalManifest())
        return kDefaultVersionCode;
    return CommonHelper::String2Int(updator->getLocalManifest()->getVersion());
}

} // namespace Common
