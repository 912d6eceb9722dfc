/*
 * Draws every number from one Mersenne Twister that starts with seed 1, so unseeded runs repeat
 * the same sequence.
 */
#include "Engine/base/Random.h"

namespace engine
{

std::mt19937& Random::stream()
{
    static std::mt19937 generator(1);
    return generator;
}

void Random::seed(uint32_t value)
{
    stream().seed(value);
}

uint32_t Random::bits()
{
    return static_cast<uint32_t>(stream()());
}

float Random::unit()
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(stream());
}

} // namespace engine
