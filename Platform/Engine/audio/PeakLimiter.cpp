/*
 * Multiplies interleaved samples by a fixed makeup and by a gain that drops at once on a peak and
 * recovers gradually. The gain carries over between process calls, so buffers must arrive in
 * order.
 */
#include "Engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

constexpr float kFullScale = 32767.0f;
constexpr float kReleaseSeconds = 0.08f;

} // namespace

PeakLimiter::PeakLimiter(float makeup, float ceiling, int sampleRate, int channels)
    : m_makeup(makeup), m_ceiling(ceiling * kFullScale),
      m_release(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))),
      m_channels(std::max(channels, 1))
{
}

void PeakLimiter::process(int16_t* samples, size_t count)
{
    const size_t step = static_cast<size_t>(m_channels);
    for (size_t frame = 0; frame + step <= count; frame += step)
    {
        float peak = 0;
        for (size_t c = 0; c < step; ++c)
            peak = std::max(peak, std::fabs(samples[frame + c] * m_makeup));
        // The gain never stands above what keeps this frame under the ceiling.
        const float allowed = peak > m_ceiling ? m_ceiling / peak : 1.0f;
        // One gain for all channels of a frame keeps their balance. With makeup 8 and ceiling
        // 0.89, a sample of 4000 becomes 32000, and the gain of at most 0.911 brings it down to
        // about 29163.
        m_gain = std::min(allowed, m_gain + (1.0f - m_gain) * m_release);
        for (size_t c = 0; c < step; ++c)
            samples[frame + c] = static_cast<int16_t>(std::lround(samples[frame + c] * m_makeup * m_gain));
    }
}

} // namespace engine
