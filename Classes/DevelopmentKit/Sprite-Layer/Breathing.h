// The breathing of buttons and sprites: the phase runs on with frame time and is brought back by
// 20 pi (not to 0) so that it never grows without bound.
#pragma once

namespace breathing
{

inline constexpr double kPhaseWrap = 62.83185307179586; // 20 pi

inline float advance(float phase, float frequency, float dt)
{
    phase += frequency * dt;
    if (static_cast<double>(phase) > kPhaseWrap)
        phase = static_cast<float>(phase - kPhaseWrap);
    return phase;
}

} // namespace breathing
