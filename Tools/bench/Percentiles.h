// Sample figures of a list of timings.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench
{

// The value below which the given fraction of the samples fall (nearest rank); 0 for no samples.
inline double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const double rank = std::ceil(fraction * static_cast<double>(samples.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(samples.size()))) - 1;
    return samples[index];
}

} // namespace bench
