#include "Engine/host/Host.h"

namespace engine
{
namespace
{

Host* g_host = nullptr;

} // namespace

Host* getHost()
{
    return g_host;
}

void setHost(Host* host)
{
    g_host = host;
}

} // namespace engine
