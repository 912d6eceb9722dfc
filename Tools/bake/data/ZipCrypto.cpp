#include "ZipCrypto.h"

#include <zlib.h>

namespace bakedata
{
namespace
{

constexpr size_t kHeaderFreeBytes = 10;

class Keys
{
public:
    explicit Keys(const std::string& password)
    {
        for (char c : password)
            update(static_cast<uint8_t>(c));
    }

    uint8_t encrypt(uint8_t plain)
    {
        const uint32_t temp = (m_key[2] & 0xffff) | 2;
        const uint8_t cipher = plain ^ static_cast<uint8_t>(((temp * (temp ^ 1)) >> 8) & 0xff);
        update(plain);
        return cipher;
    }

private:
    static uint32_t crcByte(uint32_t crc, uint8_t byte)
    {
        // zlib's crc32 works on the inverted register; the cipher wants the raw one.
        return static_cast<uint32_t>(crc32(crc ^ 0xffffffffu, &byte, 1)) ^ 0xffffffffu;
    }

    void update(uint8_t c)
    {
        m_key[0] = crcByte(m_key[0], c);
        m_key[1] = (m_key[1] + (m_key[0] & 0xff)) * 134775813u + 1;
        m_key[2] = crcByte(m_key[2], static_cast<uint8_t>(m_key[1] >> 24));
    }

    uint32_t m_key[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

} // namespace

std::string zipEncrypt(const std::string& password, uint32_t crc, const std::string& seed,
                       const std::string& data)
{
    Keys keys(password);
    std::string out;
    out.reserve(kHeaderFreeBytes + 2 + data.size());
    for (size_t i = 0; i < kHeaderFreeBytes; ++i)
        out += static_cast<char>(keys.encrypt(static_cast<uint8_t>(seed[i % seed.size()])));
    // The last two header bytes are the checksum's high word, which readers test the password with.
    out += static_cast<char>(keys.encrypt(static_cast<uint8_t>(crc >> 16)));
    out += static_cast<char>(keys.encrypt(static_cast<uint8_t>(crc >> 24)));
    for (char c : data)
        out += static_cast<char>(keys.encrypt(static_cast<uint8_t>(c)));
    return out;
}

} // namespace bakedata
