// The traditional ZIP password cipher: three keys stirred by every plain byte. The archive reader
// decrypts with it and the bake tool encrypts with it, so that both speak exactly one cipher.
#pragma once

#include <cstdint>
#include <string>
#include <zlib.h>

namespace Common::detail
{

class ZipCrypto
{
public:
    explicit ZipCrypto(const std::string& password)
    {
        for (const unsigned char c : password)
            _update(c);
    }

    unsigned char encrypt(unsigned char plain)
    {
        const unsigned char cipher = plain ^ _keyStreamByte();
        _update(plain);
        return cipher;
    }

    unsigned char decrypt(unsigned char cipher)
    {
        const unsigned char plain = cipher ^ _keyStreamByte();
        _update(plain);
        return plain;
    }

private:
    static constexpr uint32_t kKeyMultiplier = 134775813u;

    static uint32_t _crcStep(uint32_t crc, unsigned char byte)
    {
        static const z_crc_t* const table = get_crc_table();
        return static_cast<uint32_t>(table[(crc ^ byte) & 0xFFu]) ^ (crc >> 8);
    }

    unsigned char _keyStreamByte() const
    {
        const uint32_t temp = (m_keys[2] | 2u) & 0xFFFFu;
        return static_cast<unsigned char>((temp * (temp ^ 1u)) >> 8);
    }

    void _update(unsigned char plain)
    {
        m_keys[0] = _crcStep(m_keys[0], plain);
        m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFFu)) * kKeyMultiplier + 1;
        m_keys[2] = _crcStep(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
    }

    uint32_t m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

} // namespace Common::detail
