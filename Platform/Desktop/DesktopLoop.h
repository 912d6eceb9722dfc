// The desktop program's frame loop: window events become touches, keys and life-cycle calls; the
// game steps 60 times a second whatever the display does, and draws once per pass.
#pragma once

#include "Engine/host/AppLifecycle.h"
#include "Engine/host/Window.h"

#include <functional>
#include <memory>
#include <vector>

namespace desktop
{

class DesktopLoop
{
public:
    DesktopLoop(engine::Window& window, engine::AppLifecycle& lifecycle);

    // Runs until the window closes or quit() is called.
    void run();
    void quit() { m_running = false; }
    // Says "first frame" on standard output once the first picture is shown, and quits.
    void quitAfterFirstFrame() { m_quitAfterFirstFrame = true; }
    // Runs a step at the start of the next pass.
    void later(std::function<void()> step) { m_later.push_back(std::move(step)); }
    double playSeconds() const;

private:
    void handleEvents();
    void fitView();
    engine::Vec2 toDesign(int windowX, int windowY) const;

    engine::Window& m_window;
    engine::AppLifecycle& m_lifecycle;
    std::vector<std::function<void()>> m_later;
    bool m_running = true;
    bool m_mouseDown = false;
    bool m_quitAfterFirstFrame = false;
};

} // namespace desktop
