// Random numbers from a Mersenne Twister of its own, plus shortcuts that need no instance.
#pragma once

#include <list>
#include <random>

namespace Common
{

class RandomEngine
{
public:
    enum DistributionType : int
    {
        Uniform = 0,
        Normal = 1,
        Binomial = 2,
    };

    // Seeded from the clock.
    RandomEngine();
    void ResetGenerator();
    void SetDistributionType(DistributionType type);

    // The two parameters are the distribution's: the bounds (both included for integers), the
    // mean and deviation, or the trials and the probability. 0 or an empty list when the first
    // is not below the second.
    int GetIndependentRandInt(int first, int second);
    float GetIndependentRandFloat(int first, int second);
    std::list<int> GetRandIntList(int first, int second, int count);
    std::list<float> GetRandFloatList(int first, int second, int count);

    // From low up to high - 1, from a fresh generator each time: for rare draws only.
    static int RandSmallInt(int low, int high);
    // From low below high in steps of 0.0001.
    static float RandSmallFloat(float low, float high);
    // From 0 below 1, from the C library's shared generator.
    static float Rand01();

private:
    double _drawReal(int first, int second);
    int _drawInt(int first, int second);

    std::mt19937 m_generator;
    DistributionType m_type;
};

} // namespace Common
