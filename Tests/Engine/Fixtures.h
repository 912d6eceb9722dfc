// Small package files made on the spot: pictures, sprite sheets and bitmap fonts.
#pragma once

#include "Engine/base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport
{
class EngineHarness;
}

namespace fixtures
{

// Checks the colour under a design point in a fresh screenshot, channel by channel.
void expectPixel(testsupport::EngineHarness& harness, engine::Vec2 at, engine::Color4B expected,
                 int tolerance);

// A picture of w x h pixels whose colour comes from a function of the pixel (y down).
void writePicture(const std::string& path, int w, int h,
                  const std::function<engine::Color4B(int x, int y)>& colour);
void writeSolid(const std::string& path, int w, int h, engine::Color4B colour);

struct FrameSpec
{
    std::string name;
    int x, y, w, h;
};
// A sheet property list naming `texture` beside it.
void writeSheet(const std::string& plistPath, const std::string& texture, int textureW, int textureH,
                const std::vector<FrameSpec>& frames);

} // namespace fixtures
