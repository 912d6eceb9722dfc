#include "Common/Helper/RandomEngine.h"

#include "Common/Helper/Time.h"

#include <cstdint>
#include <cstdlib>

namespace Common
{
namespace
{

constexpr std::mt19937::result_type kDefaultSeed = 5489u;
constexpr float kSmallFloatSteps = 10000.0f;
constexpr double kLrand48Range = 2147483648.0; // 2 to the power 31

// A binomial draw is defined only for a trial count of at least 0 and a probability of 0 or 1.
bool isValidBinomial(int trials, int probability)
{
    return trials >= 0 && (probability == 0 || probability == 1);
}

// A normal draw needs a positive deviation.
bool isValidNormal(int deviation)
{
    return deviation > 0;
}

} // namespace

RandomEngine::RandomEngine() : m_generator(kDefaultSeed), m_type(Uniform)
{
    ResetGenerator();
}

void RandomEngine::ResetGenerator()
{
    m_generator.seed(static_cast<uint32_t>(Time::GetCurrentInMillSec()));
}

void RandomEngine::SetDistributionType(DistributionType type)
{
    m_type = type;
}

// Arguments that have no defined result for the distribution draw nothing and yield 0.
double RandomEngine::_drawReal(int first, int second)
{
    switch (m_type)
    {
    case Uniform:
        return std::uniform_real_distribution<double>(first, second)(m_generator);
    case Normal:
        return isValidNormal(second) ? std::normal_distribution<double>(first, second)(m_generator) : 0;
    case Binomial:
        return isValidBinomial(first, second) ? std::binomial_distribution<int>(first, second)(m_generator)
                                              : 0;
    }
    return 0;
}

int RandomEngine::_drawInt(int first, int second)
{
    switch (m_type)
    {
    case Uniform:
        return std::uniform_int_distribution<int>(first, second)(m_generator);
    case Normal:
        return isValidNormal(second)
                   ? static_cast<int>(std::normal_distribution<double>(first, second)(m_generator))
                   : 0;
    case Binomial:
        return isValidBinomial(first, second) ? std::binomial_distribution<int>(first, second)(m_generator)
                                              : 0;
    }
    return 0;
}

int RandomEngine::GetIndependentRandInt(int first, int second)
{
    return first < second ? _drawInt(first, second) : 0;
}

float RandomEngine::GetIndependentRandFloat(int first, int second)
{
    return first < second ? static_cast<float>(_drawReal(first, second)) : 0.0f;
}

std::list<int> RandomEngine::GetRandIntList(int first, int second, int count)
{
    std::list<int> draws;
    if (first >= second || m_type < Uniform || m_type > Binomial)
        return draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(_drawInt(first, second));
    return draws;
}

std::list<float> RandomEngine::GetRandFloatList(int first, int second, int count)
{
    std::list<float> draws;
    if (first >= second || m_type < Uniform || m_type > Binomial)
        return draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(static_cast<float>(_drawReal(first, second)));
    return draws;
}

int RandomEngine::RandSmallInt(int low, int high)
{
    if (low == high)
        return low;
    std::random_device device("default");
    std::mt19937 generator(device());
    const uint32_t range = static_cast<uint32_t>(high) - static_cast<uint32_t>(low);
    return static_cast<int>(static_cast<uint32_t>(low) + generator() % range);
}

float RandomEngine::RandSmallFloat(float low, float high)
{
    const int steps = static_cast<int>((high - low) * kSmallFloatSteps);
    return low + static_cast<float>(RandSmallInt(0, steps)) / kSmallFloatSteps;
}

float RandomEngine::Rand01()
{
    return static_cast<float>(static_cast<double>(lrand48()) / kLrand48Range);
}

} // namespace Common
