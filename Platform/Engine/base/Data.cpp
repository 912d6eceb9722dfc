/*
 * Deep copies and takeovers of malloc blocks, which the buffer frees itself.
 */
#include "Engine/base/Data.h"

#include <cstring>

namespace engine
{

Data::Data(const Data& other)
{
    copy(other.getBytes(), other.getSize());
}

Data& Data::operator=(const Data& other)
{
    // Without this test, self-assignment would free the bytes before copying them.
    if (this != &other)
        copy(other.getBytes(), other.getSize());
    return *this;
}

void Data::fastSet(unsigned char* bytes, size_t size)
{
    m_bytes.reset(bytes);
    // A null block forces the size to 0.
    m_size = bytes ? size : 0;
}

void Data::copy(const unsigned char* bytes, size_t size)
{
    // Cleared first, so null or empty input and a failed allocation leave an empty buffer.
    clear();
    if (!bytes || size == 0)
        return;
    auto* block = static_cast<unsigned char*>(std::malloc(size));
    if (!block)
        return;
    std::memcpy(block, bytes, size);
    fastSet(block, size);
}

void Data::clear()
{
    m_bytes.reset();
    m_size = 0;
}

} // namespace engine
