// The game as the platform sees it: launched once, sent to the background and brought back.
// The game defines createApplication(); the platform calls it once at start.
#pragma once

#include <memory>

namespace engine
{

class Application
{
public:
    virtual ~Application() = default;
    // The window and the director exist; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine

// Defined by the game.
std::unique_ptr<engine::Application> createApplication();
