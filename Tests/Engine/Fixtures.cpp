/*
 * Makes test inputs on disk and checks rendered colours. Pictures are filled in memory pixel by
 * pixel and then saved, solid ones through the same path with a constant colour. Sheets are
 * written as property list text that only names its texture, so the picture itself has to be
 * written separately.
 */
#include "Fixtures.h"

#include "Engine/render/Image.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fixtures
{

void expectPixel(testsupport::EngineHarness& harness, engine::Vec2 at, engine::Color4B expected,
                 int tolerance)
{
    // The pixel is read once for all three checks, so they judge the same screenshot; alpha is not
    // compared.
    const engine::Color4B got = harness.pixelAt(at);
    EXPECT_NEAR(got.r, expected.r, tolerance) << "at " << at.x << "," << at.y;
    EXPECT_NEAR(got.g, expected.g, tolerance) << "at " << at.x << "," << at.y;
    EXPECT_NEAR(got.b, expected.b, tolerance) << "at " << at.x << "," << at.y;
}

void writePicture(const std::string& path, int w, int h,
                  const std::function<engine::Color4B(int x, int y)>& colour)
{
    engine::Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const engine::Color4B c = colour(x, y);
            // Rows follow one another without padding, four bytes a pixel: with w = 4, pixel (1,
            // 2) starts at byte (2 * 4 + 1) * 4 = 36.
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    image.save(path);
}

void writeSolid(const std::string& path, int w, int h, engine::Color4B colour)
{
    writePicture(path, w, h, [colour](int, int) { return colour; });
}

void writeSheet(const std::string& plistPath, const std::string& texture, int textureW, int textureH,
                const std::vector<FrameSpec>& frames)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    // Frames are untrimmed and unrotated: the source size equals the rectangle's and the offset is
    // zero. Names go in unescaped, so they must be valid as XML text.
    for (const FrameSpec& f : frames)
        out << "<key>" << f.name << "</key><dict><key>rect</key><string>{{" << f.x << "," << f.y << "},{"
            << f.w << "," << f.h
            << "}}</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{" << f.w
            << "," << f.h << "}</string><key>rotated</key><false/></dict>";
    out << "</dict><key>metadata</key><dict><key>texture</key><string>" << texture
        << "</string><key>size</key><string>{" << textureW << "," << textureH
        << "}</string><key>density</key><integer>2</integer></dict></dict></plist>\n";
    testsupport::writeFile(plistPath, out.str());
}

} // namespace fixtures
