#include "Common/Encryp/SHA1.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr uint32_t kInitial[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
constexpr uint32_t kRoundConstants[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};
constexpr int kRounds = 80;
constexpr int kLengthOffset = 56; // where the bit length starts in the last block

} // namespace

SHA1::SHA1()
    : H0(kInitial[0]), H1(kInitial[1]), H2(kInitial[2]), H3(kInitial[3]), H4(kInitial[4]), bytes{},
      unprocessedBytes(0), size(0)
{
}

SHA1::~SHA1()
{
    H0 = H1 = H2 = H3 = H4 = 0;
    // volatile, so that the wipe of memory about to die is not optimised away.
    volatile unsigned char* p = bytes;
    for (int i = 0; i < kBlockSize; ++i)
        p[i] = 0;
    unprocessedBytes = 0;
    size = 0;
}

uint32_t SHA1::lrot(uint32_t x, int bits)
{
    return (x << bits) | (x >> (32 - bits));
}

void SHA1::storeBigEndianUint32(unsigned char* byte, uint32_t num)
{
    byte[0] = static_cast<unsigned char>(num >> 24);
    byte[1] = static_cast<unsigned char>(num >> 16);
    byte[2] = static_cast<unsigned char>(num >> 8);
    byte[3] = static_cast<unsigned char>(num);
}

void SHA1::hexPrinter(unsigned char* c, int l)
{
    for (int i = 0; i < l; ++i)
        std::printf(" %02x", c[i]);
}

void SHA1::addBytes(const char* data, int num)
{
    size += static_cast<uint32_t>(num);
    while (num > 0)
    {
        const int room = kBlockSize - unprocessedBytes;
        const int piece = num < room ? num : room;
        std::memcpy(bytes + unprocessedBytes, data, static_cast<size_t>(piece));
        unprocessedBytes += piece;
        data += piece;
        num -= piece;
        if (unprocessedBytes == kBlockSize)
            process();
    }
}

unsigned char* SHA1::getDigest()
{
    const uint32_t bitsHigh = size >> 29;
    const uint32_t bitsLow = size << 3;
    const char marker = static_cast<char>(0x80);
    const char zeros[kBlockSize] = {};
    addBytes(&marker, 1);
    if (unprocessedBytes > kLengthOffset)
        addBytes(zeros, kBlockSize - unprocessedBytes);
    if (unprocessedBytes < kLengthOffset)
        addBytes(zeros, kLengthOffset - unprocessedBytes);
    unsigned char lengthBytes[8];
    storeBigEndianUint32(lengthBytes, bitsHigh);
    storeBigEndianUint32(lengthBytes + 4, bitsLow);
    addBytes(reinterpret_cast<const char*>(lengthBytes), sizeof lengthBytes);

    auto* digest = static_cast<unsigned char*>(std::malloc(kDigestSize));
    if (!digest)
        return nullptr;
    const uint32_t words[5] = {H0, H1, H2, H3, H4};
    for (int i = 0; i < 5; ++i)
        storeBigEndianUint32(digest + 4 * i, words[i]);
    return digest;
}

void SHA1::process()
{
    uint32_t w[kRounds];
    for (int t = 0; t < 16; ++t)
        w[t] = uint32_t(bytes[4 * t]) << 24 | uint32_t(bytes[4 * t + 1]) << 16 |
               uint32_t(bytes[4 * t + 2]) << 8 | uint32_t(bytes[4 * t + 3]);
    for (int t = 16; t < kRounds; ++t)
        w[t] = lrot(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = H0, b = H1, c = H2, d = H3, e = H4;
    for (int t = 0; t < kRounds; ++t)
    {
        const int stage = t / 20;
        uint32_t f;
        switch (stage)
        {
        case 0:
            f = (b & c) | (~b & d);
            break;
        case 2:
            f = (b & c) | (b & d) | (c & d);
            break;
        default:
            f = b ^ c ^ d;
            break;
        }
        const uint32_t temp = lrot(a, 5) + f + e + w[t] + kRoundConstants[stage];
        e = d;
        d = c;
        c = lrot(b, 30);
        b = a;
        a = temp;
    }
    H0 += a;
    H1 += b;
    H2 += c;
    H3 += d;
    H4 += e;
    unprocessedBytes = 0;
}
