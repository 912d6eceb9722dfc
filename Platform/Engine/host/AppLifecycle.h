// The platform's one road into the game, the same for the desktop program and for a host app's
// native library: it creates the application object, connects the host whose methods the game
// calls, runs the launch handler once and passes each trip to the background and back once.
#pragma once

#include "Engine/host/Application.h"
#include "Engine/host/Host.h"

#include <memory>

namespace engine
{

class AppLifecycle
{
public:
    // Given the game's application object (createApplication()).
    explicit AppLifecycle(std::unique_ptr<Application> application);
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // The host the game calls from now on (borrowed; null disconnects it).
    void connectHost(Host* host);
    // The launch handler, on the first call only: the director has its game view by then. Later
    // calls answer what the first one did.
    bool launch();
    bool launched() const { return m_launched; }
    // Each handler runs once per trip, however often the platform reports it.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return m_background; }

private:
    std::unique_ptr<Application> m_application;
    bool m_launched = false;
    bool m_launchSucceeded = false;
    bool m_background = false;
};

} // namespace engine
