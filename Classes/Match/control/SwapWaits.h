#pragma once
// How long the rules hold a swap before the turn goes on. The level scene's swap animation must end
// within each: one leg for a swap made or forced, two (there and back) for a refused one.

inline constexpr float kValidSwapWait = 0.22f;
inline constexpr float kInvalidSwapWait = 0.42f;
inline constexpr float kForcedSwapWait = 0.3f;
