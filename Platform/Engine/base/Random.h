// The engine's own random stream (particles and the like), seeded from outside so that a test
// sees the same frames every run.
#pragma once

#include <cstdint>
#include <random>

namespace engine
{

class Random
{
public:
    static void seed(uint32_t value);
    // Uniform over all 32-bit values.
    static uint32_t bits();
    // Uniform in [0, 1).
    static float unit();
    // Uniform in [-1, 1).
    static float signedUnit() { return unit() * 2.0f - 1.0f; }
    // Uniform in [low, high).
    static float between(float low, float high) { return low + (high - low) * unit(); }

private:
    static std::mt19937& stream();
};

} // namespace engine
