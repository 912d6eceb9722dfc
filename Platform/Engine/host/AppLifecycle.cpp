/*
 * Forwards platform events to the application object it owns, with flags that drop repeats and
 * events out of turn.
 */
#include "Engine/host/AppLifecycle.h"

namespace engine
{

AppLifecycle::AppLifecycle(std::unique_ptr<Application> application) : m_application(std::move(application))
{
}

AppLifecycle::~AppLifecycle() = default;

void AppLifecycle::connectHost(Host* host)
{
    setHost(host);
}

bool AppLifecycle::launch()
{
    if (m_launched)
        return m_launchSucceeded;
    // Set before the handler runs, so a nested launch does not start it again and answers false.
    m_launched = true;
    m_launchSucceeded = m_application->applicationDidFinishLaunching();
    return m_launchSucceeded;
}

void AppLifecycle::enterBackground()
{
    // A trip refused here is not recorded, so the matching return to the foreground is ignored
    // too.
    if (!m_launchSucceeded || m_background)
        return;
    m_background = true;
    m_application->applicationDidEnterBackground();
}

void AppLifecycle::enterForeground()
{
    if (!m_background)
        return;
    m_background = false;
    m_application->applicationWillEnterForeground();
}

} // namespace engine
