// Reads the note and envelope tables of Resources/sound and turns them into bake jobs.
#pragma once

#include "Bake.h"

#include <vector>

namespace bake::sound
{

// One job per effect and one for the music; the sources are sound/instruments.json,
// sound/effects.json and sound/music.json.
bool soundJobs(const Context& ctx, std::vector<Job>& jobs, std::vector<std::string>& files,
               std::string& error);

} // namespace bake::sound
