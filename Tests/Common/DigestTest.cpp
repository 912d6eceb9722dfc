/*
 * Checks the MD5 and SHA-1 classes against known digests, with messages given whole and in pieces.
 * MD5 is used in three ways: as text in upper-case hex, as raw bytes, and through a context that
 * is fed step by step. SHA-1 goes through one helper that cuts the message up, so the same
 * expected digest can be tried with several piece sizes. Raw digests are turned into lower-case
 * hex before they are compared.
 */
#include "Common/Encryp/MD5.h"
#include "Common/Encryp/SHA1.h"
#include "HexBytes.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

// pieceSize must be above zero for a message that is not empty, or the loop would not advance. An
// empty message adds no bytes at all.
std::string sha1Of(const std::string& message, size_t pieceSize)
{
    SHA1 sha;
    for (size_t at = 0; at < message.size(); at += pieceSize)
    {
        // The last piece may be shorter: 56 bytes in pieces of 64 make one call with 56.
        const size_t n = std::min(pieceSize, message.size() - at);
        sha.addBytes(message.data() + at, static_cast<int>(n));
    }
    unsigned char* digest = sha.getDigest();
    std::string bytes(reinterpret_cast<char*>(digest), SHA1::kDigestSize);
    // The caller owns the digest buffer and frees it with free, not delete. The bytes have been
    // copied into the string before that.
    std::free(digest);
    return toHex(bytes);
}

} // namespace

TEST(MD5, PublishedValuesInUpperCaseHex)
{
    // The test suite of RFC 1321.
    const struct
    {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    // One object serves all the cases, so a digest must not depend on the message hashed before
    // it.
    Common::MD5 md5;
    for (const auto& c : cases)
        EXPECT_EQ(md5.md5(c.text), c.digest) << c.text;
}

// Both digests append one marker byte and an 8-byte length and fill up to a multiple of 64. With
// 55 bytes that gives 55 + 1 + 8 = 64, a single block; with 56 it is 65, so a second block is
// needed.
TEST(Digests, PaddingBoundaries)
{
    // Runs of "a" around the 56- and 64-byte edges of the padding, digests from openssl.
    const struct
    {
        size_t length;
        const char* md5;
        const char* sha1;
    } cases[] = {
        {0, "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {55, "ef1772b6dff9a122358552954ad0df65", "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {56, "3b0c8ac703f828b04c6c197006d17218", "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
        {63, "b06521f39153d618550606be297466d5", "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
        {64, "014842d480b571495a4a0363793f7367", "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {65, "c743a45e0d2e6a95cb859adae0248435", "11655326c708d70319be2610e8a57d9a5b959d3b"},
    };
    Common::MD5 md5;
    for (const auto& c : cases)
    {
        const std::string message(c.length, 'a');
        char raw[Common::MD5::kDigestSize];
        EXPECT_EQ(md5.md5(message.data(), static_cast<int>(message.size()), raw), 0);
        // The digest is raw bytes without a terminator and may hold zeros, so its size is passed
        // along.
        EXPECT_EQ(toHex(std::string(raw, sizeof raw)), c.md5) << c.length;
        if (c.length > 0)
        {
            EXPECT_EQ(sha1Of(message, message.size()), c.sha1) << c.length;
        }
    }
}

TEST(MD5, ContextIsReusableAndZeroBytesKeepTwoDigits)
{
    Common::MD5 md5;
    Common::_tag_ctx_md5 ctx;
    md5.md5_initialize(&ctx);
    unsigned char first[16], second[16];
    md5.md5_update(&ctx, reinterpret_cast<const unsigned char*>("abc"), 3);
    md5.md5_finish(&ctx, first);
    // No md5_initialize in between: finishing leaves a fresh context.
    md5.md5_update(&ctx, reinterpret_cast<const unsigned char*>("ab"), 2);
    md5.md5_update(&ctx, reinterpret_cast<const unsigned char*>("c"), 1);
    md5.md5_finish(&ctx, second);
    EXPECT_EQ(toHex(std::string(reinterpret_cast<char*>(first), 16)), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(first), 16),
              std::string(reinterpret_cast<char*>(second), 16));

    // The digest of "168" starts with the byte 0x00 (value from openssl).
    EXPECT_EQ(md5.md5("168"), "006F52E9102A8D3BE2FE5614F42BA989");
}

TEST(SHA1, PublishedValuesWhateverThePieces)
{
    // FIPS 180 examples.
    const std::string abc = "abc";
    // 56 bytes long, so the padding spills into a second block.
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    // 1 and 3 split both messages, or just fill "abc"; 7 cuts the longer one into eight equal
    // pieces; 64 is more than either message, so each goes in with one call.
    for (size_t piece : {1, 3, 7, 64})
    {
        EXPECT_EQ(sha1Of(abc, piece), "a9993e364706816aba3e25717850c26c9cd0d89d") << piece;
        EXPECT_EQ(sha1Of(twoBlocks, piece), "84983e441c3bd26ebaae4aa1f95129e5e54670f1") << piece;
    }
    // 244 pieces of 4096 bytes and a last one of 576, so long input made of many blocks per call
    // is covered too.
    EXPECT_EQ(sha1Of(std::string(1000000, 'a'), 4096), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}
