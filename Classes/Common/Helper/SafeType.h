// An integer kept in memory only as the value plus a random offset of its own, so that a memory
// scanner never sees the plain value. It hides; it does not verify.
#pragma once

#include "Common/Helper/RandomEngine.h"

#include <type_traits>

namespace Common
{

template <typename T>
class CSafeType
{
    static_assert(std::is_same_v<T, int>, "only int values are masked");
    using Bits = std::make_unsigned_t<T>;
    static constexpr int kOffsetLow = 99;
    static constexpr int kOffsetHigh = 999; // excluded

public:
    CSafeType() : m_offset(RandomEngine::RandSmallInt(kOffsetLow, kOffsetHigh)), m_value(m_offset) {}
    CSafeType(const CSafeType& other) = default;
    virtual ~CSafeType() = default;

    // Takes the other's value and keeps this object's offset.
    CSafeType operator=(CSafeType other)
    {
        SetValue(other.GetValue());
        return *this;
    }

    // Wrapping arithmetic, so that every value is stored and read back unchanged.
    T GetValue() const { return static_cast<T>(static_cast<Bits>(m_value) - static_cast<Bits>(m_offset)); }
    void SetValue(T value)
    {
        m_value = static_cast<T>(static_cast<Bits>(value) + static_cast<Bits>(m_offset));
    }

private:
    // Lets a test see the stored form, which no caller may read.
    friend struct CSafeTypeInspector;
    T m_offset;
    T m_value;
};

} // namespace Common
