/*
 * Writes the small assets that the toolkit tests load, so that no binary files have to be kept
 * beside the tests. One helper makes a single-colour picture with a sheet that cuts it into equal
 * frames, the other builds a silent wave file byte by byte. Both write below root, the folder the
 * engine uses as its resource root, so a test calls them before the code under test asks for those
 * names.
 */
#include "ToolkitFixture.h"

#include "Engine/io/FileUtils.h"
#include "Fixtures.h"

#include <cstdint>

namespace toolkit
{

void ToolkitFixture::writeRowSheet(const std::string& stem, const std::vector<std::string>& frames, int w,
                                   int h)
{
    const int width = w * static_cast<int>(frames.size());
    fixtures::writeSolid(root.file(stem + ".webp"), width, h, {200, 100, 50, 255});
    std::vector<fixtures::FrameSpec> specs;
    for (size_t i = 0; i < frames.size(); ++i)
        specs.push_back({frames[i], static_cast<int>(i) * w, 0, w, h});
    fixtures::writeSheet(root.file(stem + ".plist"), stem + ".webp", width, h, specs);
}

void ToolkitFixture::writeSound(const std::string& name)
{
    // The file is mono with 16 bits a sample, so 2205 samples take 4410 bytes, and the RIFF size
    // field holds 36 + 4410 = 4446, which leaves out its own first 8 bytes.
    constexpr uint32_t kRate = 22050;
    constexpr uint32_t kSamples = 2205; // a tenth of a second
    std::string wav = "RIFF";
    // Wave files store numbers low byte first; shifting the bytes out one by one gives that order
    // on any machine.
    auto put32 = [&wav](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&wav](uint16_t v)
    {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    put32(36 + kSamples * 2);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(kSamples * 2);
    wav += std::string(kSamples * 2, '\0');
    // A name may carry a folder part, which must exist before the file is written; a plain name
    // needs none.
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        engine::FileUtils::getInstance()->createDirectory(root.file(name.substr(0, slash)));
    testsupport::writeFile(root.file(name), wav);
}

} // namespace toolkit
