// Process start to first frame of the desktop program, started as a child that quits after it.
#pragma once

#include <string>

namespace bench
{

// The middle of a few starts, in milliseconds; negative when the program never showed a frame.
double launchMilliseconds(const std::string& program);

} // namespace bench
