// The last stage of the mix: sounds are mixed with headroom, so that many at once never reach the
// mixer's own clipping; this stage brings a lone sound back to its level and holds every sum below
// full scale, turning down at once on a peak and back up smoothly after it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine
{

class PeakLimiter
{
public:
    // makeup: the gain that undoes the headroom; ceiling: the highest level let out, below 1.
    PeakLimiter(float makeup, float ceiling, int sampleRate, int channels);

    // Interleaved 16-bit frames, changed in place.
    void process(int16_t* samples, size_t count);

private:
    float m_makeup;
    float m_ceiling;
    float m_release;
    int m_channels;
    float m_gain = 1;
};

} // namespace engine
