// Save-data times: whole seconds since the Unix epoch, held in 32 bits as the save stores them.
#pragma once

#include "Engine/base/Clock.h"

#include <cstdint>

namespace gamedata
{

inline int nowSeconds()
{
    return static_cast<int32_t>(engine::Clock::nowSeconds());
}

} // namespace gamedata
