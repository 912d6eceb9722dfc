/*
 * Holds the process-wide host pointer, callbacks and launch options; the last two are built on
 * first use.
 */
#include "Engine/host/Host.h"

namespace engine
{
namespace
{

Host* g_host = nullptr;

} // namespace

HostCallbacks& hostCallbacks()
{
    static HostCallbacks callbacks;
    return callbacks;
}

LaunchOptions& launchOptions()
{
    static LaunchOptions options;
    return options;
}

Host* getHost()
{
    return g_host;
}

void setHost(Host* host)
{
    g_host = host;
}

} // namespace engine
