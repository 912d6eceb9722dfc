// A film strip: the board cut out of frames shot at set times, side by side in one picture, each frame
// labelled with its time.
#pragma once

#include "support/EngineHarness.h"

#include "Engine/base/Types.h"

#include <string>

namespace engine
{
class Label;
}

namespace gallery
{

class FilmStrip
{
public:
    // Cuts the board of the running level scene, with room above it for the labels.
    explicit FilmStrip(testsupport::EngineHarness& harness);
    ~FilmStrip();
    FilmStrip(const FilmStrip&) = delete;
    FilmStrip& operator=(const FilmStrip&) = delete;

    // Shoots the board now, labelled.
    void addFrame(const std::string& label);
    const testsupport::Screenshot& picture() const { return m_strip; }

private:
    testsupport::EngineHarness& m_harness;
    engine::Rect m_cut; // drawable pixels, top row first
    engine::Label* m_label = nullptr;
    testsupport::Screenshot m_strip;
};

} // namespace gallery
