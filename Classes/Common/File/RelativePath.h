// A relative name that comes from outside (an archive entry, an update key) may only name a
// place inside the folder it is joined to; the engine's asset manager keeps the same rule.
#pragma once

#include "Engine/io/Paths.h"

namespace Common
{

using engine::staysInsideFolder;

} // namespace Common
