#pragma once

#include <string>
#include <vector>

#include "LevelFile.h"

namespace levels
{

// The rules every committed level keeps: what the screens can show and what the engine needs.
// Each broken rule is one line of text.
std::vector<std::string> checkLevel(const LevelFile& level, int number);

// Rules over the whole campaign: features spread, shapes, neighbours and repeats.
std::vector<std::string> checkCampaign(const std::vector<LevelFile>& levels);

// The features a level uses, by name, as the campaign counts them.
std::vector<std::string> featuresOf(const LevelFile& level);

} // namespace levels
