// An owned byte buffer, as handed out by whole-file reads.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace engine
{

class Data
{
public:
    Data() = default;
    Data(const Data& other);
    Data(Data&&) noexcept = default;
    Data& operator=(const Data& other);
    Data& operator=(Data&&) noexcept = default;

    unsigned char* getBytes() const { return m_bytes.get(); }
    size_t getSize() const { return m_size; }
    bool isNull() const { return m_bytes == nullptr || m_size == 0; }

    // Takes over a block from malloc; size counts the bytes that belong to the data.
    void fastSet(unsigned char* bytes, size_t size);
    void copy(const unsigned char* bytes, size_t size);
    void clear();

private:
    struct FreeDeleter
    {
        void operator()(unsigned char* p) const { std::free(p); }
    };
    std::unique_ptr<unsigned char, FreeDeleter> m_bytes;
    size_t m_size = 0;
};

} // namespace engine
