// MD5 digests (RFC 1321): the raw 16 bytes, or their upper-case hexadecimal text.
#pragma once

#include <cstdint>
#include <string>

namespace Common
{

// The running state of one digest; reusable at once after md5_finish.
struct _tag_ctx_md5
{
    uint32_t state[4];
    uint32_t count[2]; // message length in bits, low word first
    unsigned char buffer[64];
};

class MD5
{
public:
    static constexpr int kDigestSize = 16;

    // 32 upper-case hexadecimal digits of the digest of the text's bytes.
    std::string md5(std::string text);
    // Writes the 16 raw digest bytes to out; always 0.
    int md5(const char* data, int length, char* out);

    void md5_initialize(_tag_ctx_md5* ctx);
    void md5_update(_tag_ctx_md5* ctx, const unsigned char* data, uint32_t length);
    void md5_finish(_tag_ctx_md5* ctx, unsigned char digest[kDigestSize]);

    void md5_handle(uint32_t state[4], const unsigned char block[64]);
    void md5_encode(unsigned char* out, const uint32_t* in, uint32_t count);
    void md5_decode(uint32_t* out, const unsigned char* in, uint32_t count);
};

} // namespace Common
