#include "Common/Update/Updator.h"

#include "Engine/base/Log.h"
#include "Engine/host/MessageBox.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/scene/Director.h"

#include <cstdio>

namespace Common
{
namespace
{

using Code = engine::AssetsManagerEvent::EventCode;

int g_failures = 0;

constexpr int kListenerPriority = 1;

struct Notice
{
    Code code;
    const char* title;
    const char* text;
};

// The failures that stop an update, told to the player.
const Notice kNotices[] = {
    {Code::ErrorNoLocalManifest, "本地配置读取失败", "无法读取本地配置文件，请联系开发人员。"},
    {Code::ErrorDownloadManifest, "连接服务器失败",
     "无法连接服务器，请确认设备已接入内网；多次尝试仍失败时，请联系开发人员。"},
    {Code::ErrorParseManifest, "解析文本失败", "无法解析服务器返回的文本，请联系开发人员。"},
};

const Notice* noticeFor(Code code)
{
    for (const Notice& notice : kNotices)
        if (notice.code == code)
            return &notice;
    return nullptr;
}

bool isManifestAsset(const std::string& id)
{
    return id == engine::AssetsManager::kManifestId || id == engine::AssetsManager::kVersionId;
}

} // namespace

int Updator::failureCount()
{
    return g_failures;
}

void Updator::resetFailureCount()
{
    g_failures = 0;
}

bool Updator::init()
{
    engine::AssetsManager* manager = engine::AssetsManager::create(manifestUrl, storagePath);
    if (!manager)
        return false;
    m_manager = manager;
    setCallback(handler);
    m_inited = true;
    return true;
}

void Updator::setCallback(Handler given)
{
    if (!given)
        handler = [this](const engine::AssetsManagerEvent& event) { assetsManagerExCallback(event); };
    auto* listener = engine::AssetsManagerListener::create(m_manager.get(),
                                                           [this](const engine::AssetsManagerEvent& event)
                                                           {
                                                               if (handler)
                                                                   handler(event);
                                                           });
    if (listener)
        engine::Director::getInstance()->getEventDispatcher().addListener(listener, kListenerPriority);
}

void Updator::update()
{
    if (m_inited)
        m_manager->update();
}

void Updator::assetsManagerExCallback(const engine::AssetsManagerEvent& event)
{
    const Code code = event.code;
    switch (code)
    {
    case Code::ErrorNoLocalManifest:
        engine::log("No local manifest file found, skip assets update.");
        break;
    case Code::ErrorDownloadManifest:
    case Code::ErrorParseManifest:
        engine::log("Fail to download manifest file, update skipped.");
        break;
    case Code::NewVersionFound:
    case Code::ErrorDecompress:
        engine::log("%s", event.message.c_str());
        break;
    case Code::AlreadyUpToDate:
        engine::log("Already uptodate. %s", event.message.c_str());
        break;
    case Code::UpdateProgression:
        if (!isManifestAsset(event.assetId))
            engine::log("%.2f Percent", static_cast<double>(event.percent));
        break;
    case Code::ErrorUpdating:
        engine::log("Asset %s : %s", event.assetId.c_str(), event.message.c_str());
        break;
    case Code::UpdateFinished:
    {
        engine::log("Update finished. %s", event.message.c_str());
        if (m_success)
            m_success();
        char text[256];
        std::snprintf(text, sizeof text, "新数据已更新至%s版本",
                      m_manager ? m_manager->getLocalManifestVersion().c_str() : "");
        engine::messageBox(text, "数据更新成功");
        break;
    }
    case Code::UpdateFailed:
        engine::log("Update failed. %s", event.message.c_str());
        if (++g_failures > kMaxFailures)
        {
            engine::log("Reach maximum fail count, exit update process");
            g_failures = 0;
        }
        else if (m_manager)
        {
            m_manager->downloadFailedAssets();
        }
        break;
    default:
        break;
    }
    if (const Notice* notice = noticeFor(code))
        engine::messageBox(notice->text, notice->title);
}

} // namespace Common
