/*
 * Pins down the byte format of the DES and AES string ciphers and the handler that selects between
 * them. A sealed string is a ten-character text frame holding the plain length, then whole 16-byte
 * cipher blocks, then one closing byte. The tests compare it with fixed blocks, measure it, change
 * one input block and cut it short. The direct tests use cipher objects of their own, while the
 * handler is a singleton that keeps its algorithm between tests, so a test selects one before
 * relying on it.
 */
#include "Common/Encryp/AES.h"
#include "Common/Encryp/DES.h"
#include "Common/Encryp/EncrypHandler.h"
#include "HexBytes.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// Follows the last cipher block, so a sealed string is 10 + padded length + 1 bytes long.
const std::string kTrailer = "\xff";

} // namespace

// The cipher blocks were worked out independently with the openssl command-line program: the
// plain text extended with zero bytes to whole 16-byte blocks, enciphered with -nopad (DES in
// ECB mode, AES in CBC mode with an all-zero IV).
TEST(StringCipher, FixedCipherTextsOfBothFormats)
{
    // The frame is the length, a point and zeros up to ten characters: 9 gives "9.00000000" and 17
    // gives "17.0000000". Nine bytes fill one 16-byte block, seventeen need two, and an empty text
    // still gets one.
    const struct
    {
        Common::EncrypAlgorithmType type;
        const char* key;
        const char* plain;
        const char* frame;
        const char* blocks;
    } cases[] = {
        {Common::kEncrypDES, "k3y!8byt", "Quillmere", "9.00000000", "e19577eb5a2a4b4b3aa2b14360c5ac87"},
        // Bytes after the eighth do not take part in DES.
        {Common::kEncrypDES, "k3y!8bytIGNORED", "Quillmere", "9.00000000",
         "e19577eb5a2a4b4b3aa2b14360c5ac87"},
        {Common::kEncrypAES, "0123456789abcdef0123456789ABCDEF", "stars=3;level=128", "17.0000000",
         "814ae013e8971c811f73c9b171c7969ca60df024fc3ed0cf33810735d7eb295d"},
        {Common::kEncrypAES, "sixteen byte key", "", "0.00000000", "0800add6aa7261311c21d7a90dee0423"},
    };
    auto* handler = Common::EncrypHandler::GetInstance();
    for (const auto& c : cases)
    {
        // Selecting an algorithm drops the previous key, so the key has to be set after it.
        handler->SetAlgorithm(c.type);
        handler->SetKey(c.key);
        const std::string sealed = handler->EncryptionString(c.plain);
        EXPECT_EQ(sealed, c.frame + fromHex(c.blocks) + kTrailer) << c.key;
        EXPECT_EQ(handler->DecryptionString(sealed), c.plain) << c.key;
    }
}

TEST(StringCipher, SizesAndAnyBytesRoundTrip)
{
    Common::DES des;
    des.SetKey("deskey!!");
    Common::AES aes;
    aes.SetKey("an aes key of 16");
    // Sizes are 10 + padded length + 1: 17 bytes pad to 32 and give 43, while 0 and 16 both give
    // 27. The texts with zero bytes pass their length, since a plain literal would end at the
    // first zero.
    const struct
    {
        std::string plain;
        size_t sealed;
    } cases[] = {
        {"", 27},
        {std::string(16, 'x'), 27},
        {std::string(17, 'x'), 43},
        {std::string("ends in zeros\0\0", 15), 27},
        {std::string("\0mid\0dle\xff\x80", 10), 27},
        {std::string(1234, 'q'), 10 + 1248 + 1},
    };
    for (Common::EncrypAlgorithm* cipher :
         {static_cast<Common::EncrypAlgorithm*>(&des), static_cast<Common::EncrypAlgorithm*>(&aes)})
        for (const auto& c : cases)
        {
            const std::string sealed = cipher->EncryptionString(c.plain);
            EXPECT_EQ(sealed.size(), c.sealed) << c.plain.size();
            EXPECT_EQ(sealed.back(), '\xff');
            // Padding is also made of zero bytes, so only the length in the frame can tell the
            // text's own trailing zeros from it.
            EXPECT_EQ(cipher->DecryptionString(sealed), c.plain) << c.plain.size();
        }
    EXPECT_EQ(des.EncryptionString(std::string(1234, 'q')).substr(0, 10), "1234.00000");
}

TEST(StringCipher, BlockChainingShowsInTheCipherText)
{
    Common::DES des;
    des.SetKey("deskey!!");
    Common::AES aes;
    aes.SetKey("an aes key of 16");
    const std::string first = std::string(16, 'a') + std::string(16, 'b') + std::string(16, 'c');
    std::string second = first;
    // Index 20 lies in the second group of 16 bytes, which covers 16 to 31.
    second[20] = 'B'; // the second block differs
    // Skips the ten frame characters, so block 1 starts at offset 26.
    const auto blocks = [](const std::string& sealed, size_t index)
    { return sealed.substr(10 + 16 * index, 16); };

    const std::string d1 = des.EncryptionString(first), d2 = des.EncryptionString(second);
    EXPECT_EQ(blocks(d1, 0), blocks(d2, 0));
    // Each compared group holds two 8-byte DES blocks; a change in either one makes the group
    // differ.
    EXPECT_NE(blocks(d1, 1), blocks(d2, 1));
    EXPECT_EQ(blocks(d1, 2), blocks(d2, 2)); // ECB: only that block changes

    const std::string a1 = aes.EncryptionString(first), a2 = aes.EncryptionString(second);
    EXPECT_EQ(blocks(a1, 0), blocks(a2, 0)); // the same fixed chain on every call
    EXPECT_NE(blocks(a1, 1), blocks(a2, 1));
    EXPECT_NE(blocks(a1, 2), blocks(a2, 2)); // CBC: every later block changes too
}

// The key is set outside the checked call, so a bad length must be refused when encrypting and not
// when it is set. A 24-byte key has a message of its own, different from that for 0 or 48 bytes,
// and "no exception" marks the length that works.
TEST(StringCipher, AesKeyLengthsAreChecked)
{
    Common::AES aes;
    const struct
    {
        std::string key;
        const char* error;
    } cases[] = {
        {std::string(24, 'k'), "Key length error!"},
        {"", "Incorrect key length"},
        {std::string(48, 'k'), "Incorrect key length"},
        {std::string(32, 'k'), "no exception"},
    };
    for (const auto& c : cases)
    {
        aes.SetKey(c.key);
        EXPECT_EQ(thrownMessage([&] { aes.EncryptionString("text"); }), c.error) << c.key.size();
    }
}

TEST(StringCipher, DamagedFramesGiveNothingAndReadNoFurther)
{
    Common::AES aes;
    aes.SetKey("an aes key of 16");
    // Twenty bytes pad to 32, so this sealed string has 43 bytes: 10 of frame, 32 of cipher text
    // and 1 at the end.
    const std::string sealed = aes.EncryptionString("twenty bytes of text");
    // The short cases end inside the frame. The last one keeps 25 bytes, which is the frame plus
    // 15 bytes, one short of a block.
    const std::string cases[] = {
        "",
        "12345",
        sealed.substr(0, 9),
        "9999.00000" + sealed.substr(10), // claims more than it carries
        "-5.0000000" + sealed.substr(10),
        sealed.substr(0, 25), // no whole block
    };
    for (const auto& c : cases)
        EXPECT_EQ(aes.DecryptionString(c), "") << c.size();

    Common::DES des;
    des.SetKey("short"); // extended with zero bytes
    EXPECT_EQ(des.DecryptionString(des.EncryptionString("kept")), "kept");
    // The frame claims four bytes, but only three follow, which is less than a block.
    EXPECT_EQ(des.DecryptionString("4.00000000abc"), "");
}

TEST(EncrypHandler, SelectingReplacesTheAlgorithmAndItsKey)
{
    auto* handler = Common::EncrypHandler::GetInstance();
    EXPECT_EQ(handler, Common::EncrypHandler::GetInstance());

    handler->SetAlgorithm(Common::kEncrypDES);
    handler->SetKey("deskey!!");
    EXPECT_EQ(handler->GetAlgorithmType(), Common::kEncrypDES);
    EXPECT_EQ(handler->DecryptionString(handler->EncryptionString("value")), "value");

    // The new AES algorithm has no key yet: an empty key is refused.
    handler->SetAlgorithm(Common::kEncrypAES);
    EXPECT_EQ(handler->GetAlgorithmType(), Common::kEncrypAES);
    EXPECT_THROW(handler->EncryptionString("value"), std::runtime_error);

    // A value with no algorithm behind it selects none. Setting a key then does nothing, and both
    // directions return an empty string instead of throwing.
    handler->SetAlgorithm(static_cast<Common::EncrypAlgorithmType>(3));
    EXPECT_EQ(handler->GetAlgorithmType(), Common::kEncrypNone);
    handler->SetKey("ignored");
    EXPECT_EQ(handler->EncryptionString("value"), "");
    EXPECT_EQ(handler->DecryptionString("5.00000000"), "");
}
