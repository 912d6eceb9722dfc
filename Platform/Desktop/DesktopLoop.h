// The desktop program's frame loop: window events become touches, keys and life-cycle calls; the
// game steps 60 times a second whatever the display does, draws once after each pass that stepped,
// and sleeps until the next step is owed.
#pragma once

#include "Engine/host/AppLifecycle.h"
#include "Engine/host/Window.h"

#include <chrono>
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
    // Pictures shown since the loop started.
    long framesDrawn() const { return m_framesDrawn; }

private:
    using Clock = std::chrono::steady_clock;

    void handleEvents();
    void drawFrame();
    void fitView();
    engine::Vec2 toDesign(int windowX, int windowY) const;

    engine::Window& m_window;
    engine::AppLifecycle& m_lifecycle;
    std::vector<std::function<void()>> m_later;
    bool m_running = true;
    bool m_mouseDown = false;
    bool m_quitAfterFirstFrame = false;
    long m_framesDrawn = 0;
};

} // namespace desktop
