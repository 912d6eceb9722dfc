// A running engine off-screen over a package folder of the test's own, with a scene on screen.
#pragma once

#include "Engine/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include <string>

namespace toolkit
{

class ToolkitFixture
{
protected:
    ToolkitFixture()
        : harness(
              [this]
              {
                  testsupport::EngineHarness::Options options;
                  options.resourceRoot = root.path();
                  options.draw = false;
                  return options;
              }())
    {
        scene = engine::Scene::create();
        harness.runScene(scene);
    }

    // A sheet of equal frames laid out in a row, each w x h pixels.
    void writeRowSheet(const std::string& stem, const std::vector<std::string>& frames, int w, int h);
    // A short silent sound that the audio layer can play, under any name.
    void writeSound(const std::string& name);

    testsupport::TempDir root;
    testsupport::EngineHarness harness;
    engine::Scene* scene = nullptr;
};

} // namespace toolkit
