// The harness's options for the game off-screen on its package, with a save folder of its own.
#pragma once

#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include "Engine/io/FileUtils.h"

#include <string>

namespace bench
{

// Makes `home` the game's writable folder.
inline testsupport::EngineHarness::Options offscreenGame(const testsupport::TempDir& home,
                                                         const std::string& package, int width, int height)
{
    engine::FileUtils::getInstance()->setWritablePath(home.path());
    testsupport::EngineHarness::Options options;
    options.width = width;
    options.height = height;
    options.resourceRoot = package;
    return options;
}

} // namespace bench
