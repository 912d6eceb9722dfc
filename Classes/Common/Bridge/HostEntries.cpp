/*
 * Takes calls coming from the host and either logs them, passes a name on to the notification
 * centre, or runs the one stored video handler. The callbacks installed for the platform are
 * lambdas that call the same static functions, so both roads behave alike.
 */
#include "Common/Bridge/HostEntries.h"

#include "Common/Notification/NotificationCenter.h"
#include "Engine/base/Log.h"
#include "Engine/host/Host.h"

namespace Common
{

namespace
{

std::function<void()>& videoSuccessHandler()
{
    // Built on first use, so it exists whenever a caller first sets or runs it; it starts empty.
    static std::function<void()> handler;
    return handler;
}

} // namespace

void HostEntries::onPaySucess()
{
    engine::log("Java_org_gridloom_cpp_AppActivity_onPaySucess");
}
void HostEntries::onPayFailed()
{
    engine::log("Java_org_gridloom_cpp_AppActivity_onPayFailed");
}
void HostEntries::musicOn()
{
    engine::log("Java_org_gridloom_cpp_AppActivity_musicOn");
}
void HostEntries::musicOff()
{
    engine::log("Java_org_gridloom_cpp_AppActivity_musicOff");
}

// No item is granted: the game sells nothing through this road.
void HostEntries::provideItem(const std::string&)
{
    engine::log("Java_org_gridloom_cpp_AppActivity_provideItem");
}

void HostEntries::broadcastNotification(const std::string& name)
{
    engine::log("broadcastNotification = %s", name.c_str());
    NotificationCenter::getInstance()->broadcast(name.c_str());
}

void HostEntries::playsuccess()
{
    // Copied, so that the handler may clear itself while it runs.
    std::function<void()> handler = videoSuccessHandler();
    if (handler)
        handler();
}

void HostEntries::setVideoSuccessHandler(std::function<void()> handler)
{
    // Replaces the earlier handler; passing an empty function switches the reaction off.
    videoSuccessHandler() = std::move(handler);
}

void HostEntries::installHostCallbacks()
{
    // Only two entries are wired here, notifications and watched videos.
    engine::hostCallbacks().broadcastNotification = [](const std::string& name)
    { broadcastNotification(name); };
    engine::hostCallbacks().videoSucceeded = [] { playsuccess(); };
}

} // namespace Common
