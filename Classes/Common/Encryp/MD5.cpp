#include "Common/Encryp/MD5.h"

#include "Common/Helper/CommonHelper.h"

#include <cstring>

namespace Common
{

namespace
{

constexpr int kBlockSize = 64;
constexpr int kLengthOffset = 56; // where the bit length starts in the last block

// Per-round left rotations, four for each of the four rounds.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The additive constants: the integer part of 2^32 * |sin(i + 1)|.
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr uint32_t kInitialState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

uint32_t rotateLeft(uint32_t x, int bits)
{
    return (x << bits) | (x >> (32 - bits));
}

} // namespace

void MD5::md5_initialize(_tag_ctx_md5* ctx)
{
    std::memcpy(ctx->state, kInitialState, sizeof kInitialState);
    ctx->count[0] = ctx->count[1] = 0;
    std::memset(ctx->buffer, 0, sizeof ctx->buffer);
}

void MD5::md5_update(_tag_ctx_md5* ctx, const unsigned char* data, uint32_t length)
{
    uint32_t buffered = (ctx->count[0] >> 3) % kBlockSize;
    const uint32_t bits = length << 3;
    ctx->count[0] += bits;
    if (ctx->count[0] < bits)
        ++ctx->count[1];
    ctx->count[1] += length >> 29;

    uint32_t used = 0;
    const uint32_t room = kBlockSize - buffered;
    if (length >= room)
    {
        std::memcpy(ctx->buffer + buffered, data, room);
        md5_handle(ctx->state, ctx->buffer);
        // Whole blocks are compressed straight from the input.
        for (used = room; used + kBlockSize <= length; used += kBlockSize)
            md5_handle(ctx->state, data + used);
        buffered = 0;
    }
    std::memcpy(ctx->buffer + buffered, data + used, length - used);
}

void MD5::md5_finish(_tag_ctx_md5* ctx, unsigned char digest[kDigestSize])
{
    static const unsigned char padding[kBlockSize] = {0x80};
    unsigned char bitLength[8];
    md5_encode(bitLength, ctx->count, sizeof bitLength);

    const uint32_t buffered = (ctx->count[0] >> 3) % kBlockSize;
    const uint32_t padLength =
        buffered < kLengthOffset ? kLengthOffset - buffered : kBlockSize + kLengthOffset - buffered;
    md5_update(ctx, padding, padLength);
    md5_update(ctx, bitLength, sizeof bitLength);
    md5_encode(digest, ctx->state, kDigestSize);
    md5_initialize(ctx);
}

void MD5::md5_handle(uint32_t state[4], const unsigned char block[64])
{
    uint32_t x[16];
    md5_decode(x, block, kBlockSize);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
        const int round = i / 16;
        uint32_t f;
        int word;
        switch (round)
        {
        case 0:
            f = (b & c) | (~b & d);
            word = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            word = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            word = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            word = (7 * i) % 16;
            break;
        }
        const uint32_t rotated = rotateLeft(a + f + kSines[i] + x[word], kShifts[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5::md5_encode(unsigned char* out, const uint32_t* in, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        out[i] = static_cast<unsigned char>(in[i / 4] >> (8 * (i % 4)));
}

void MD5::md5_decode(uint32_t* out, const unsigned char* in, uint32_t count)
{
    for (uint32_t i = 0; i < count; i += 4)
        out[i / 4] = uint32_t(in[i]) | uint32_t(in[i + 1]) << 8 | uint32_t(in[i + 2]) << 16 |
                     uint32_t(in[i + 3]) << 24;
}

int MD5::md5(const char* data, int length, char* out)
{
    _tag_ctx_md5 ctx;
    md5_initialize(&ctx);
    md5_update(&ctx, reinterpret_cast<const unsigned char*>(data), static_cast<uint32_t>(length));
    md5_finish(&ctx, reinterpret_cast<unsigned char*>(out));
    return 0;
}

std::string MD5::md5(std::string text)
{
    char digest[kDigestSize];
    md5(text.data(), static_cast<int>(text.size()), digest);
    return CommonHelper::String2Hex(std::string(digest, kDigestSize));
}

} // namespace Common
