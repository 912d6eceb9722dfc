// The game as the engine sees it: the launch configures the director, the search paths and the
// scene factory, brings the data up in a fixed order and shows the home screen; the two life-cycle
// handlers freeze and resume the frame loop and the sound.
#pragma once

#include "Engine/host/Application.h"

class AppDelegate : public engine::Application
{
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
