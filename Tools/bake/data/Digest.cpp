/*
 * Hashes a whole string in one OpenSSL call and spells the digest as two hex digits per byte; the
 * two public functions differ only in the algorithm they pass to digestHex.
 */
#include "Digest.h"

#include <openssl/evp.h>

namespace bakedata
{
namespace
{

std::string digestHex(const EVP_MD* kind, const std::string& bytes)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), out, &length, kind, nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        // High nibble first, so the byte 0x3a becomes "3a".
        text += kHex[out[i] >> 4];
        text += kHex[out[i] & 0xf];
    }
    return text;
}

} // namespace

std::string sha256Hex(const std::string& bytes)
{
    return digestHex(EVP_sha256(), bytes);
}
std::string md5Hex(const std::string& bytes)
{
    return digestHex(EVP_md5(), bytes);
}

} // namespace bakedata
