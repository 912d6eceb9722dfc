// MP3 encoding of a stereo buffer at 44.1 kHz.
#pragma once

#include "sound/Synth.h"

#include <string>

namespace bake::sound
{

bool writeMp3(const std::string& path, const Stereo& sound, int kbps, std::string& error);

} // namespace bake::sound
