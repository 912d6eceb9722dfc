/*
 * Checks the AES, DES and Rijndael classes against published answers, then against rules of their
 * own: padding, refusal codes, chaining and exception texts. Hex strings become raw bytes through
 * fromHex, pass through a cipher, and are compared as hex or as bytes. Two helpers carry much of
 * this: rijndael runs a whole buffer through a freshly keyed object, and desBlock runs a single
 * DES block. Expected DES values for longer buffers and for the MAC are built from desBlock, so
 * the single-block vectors have to hold before those results mean anything.
 */
#include "Common/Encryp/InnerAES.h"
#include "Common/Encryp/InnerDES.h"
#include "Common/Encryp/Rijndael.h"
#include "HexBytes.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// SP 800-38A, appendix F: the AES-128 key, the initialisation vector and four plain blocks.
const std::string kSpKey = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
const std::string kSpIv = fromHex("000102030405060708090a0b0c0d0e0f");
const std::string kSpPlain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                     "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");

// The output has the size of the input and nothing is padded, so the input must be a whole number
// of blocks. MakeKey is given no length for the chain, so a chain passed here must be long enough
// for the block size; an empty one is handed over as null.
std::string rijndael(const std::string& key, const std::string& chain, int blockSize, int mode,
                     const std::string& input, bool decrypt = false)
{
    // A new object for each call keeps chaining state from leaking between calls: decryption
    // starts from the same vector as the encryption it undoes.
    CRijndael cipher;
    cipher.MakeKey(key.data(), chain.empty() ? nullptr : chain.data(), static_cast<int>(key.size()),
                   blockSize);
    std::string out(input.size(), '\0');
    if (decrypt)
        cipher.Decrypt(input.data(), out.data(), static_cast<unsigned int>(input.size()), mode);
    else
        cipher.Encrypt(input.data(), out.data(), static_cast<unsigned int>(input.size()), mode);
    return out;
}

// Neither length is checked or passed on, so key and block must each hold at least 8 bytes.
std::string desBlock(const std::string& key, const std::string& block, bool decrypt)
{
    Common::InnerDES des;
    unsigned char out[8];
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* in = reinterpret_cast<const unsigned char*>(block.data());
    decrypt ? des.undes(in, k, out) : des.endes(in, k, out);
    return std::string(reinterpret_cast<char*>(out), 8);
}

} // namespace

// One cipher object serves all three key sizes, while each key gets its own context. The key
// length goes to aes_init in bytes: 16, 24 or 32.
TEST(InnerAES, BlocksMatchFips197ForEveryKeySize)
{
    // FIPS 197, appendix C.
    const struct
    {
        const char* key;
        const char* cipher;
    } cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    const std::string plain = fromHex("00112233445566778899aabbccddeeff");
    Common::InnerAES aes;
    for (const auto& c : cases)
    {
        const std::string key = fromHex(c.key);
        Common::ctx_aes ctx;
        aes.aes_init(&ctx, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(key.data()));
        unsigned char block[16], back[16];
        aes.aes_cipher(&ctx, reinterpret_cast<const unsigned char*>(plain.data()), block);
        EXPECT_EQ(toHex(std::string(reinterpret_cast<char*>(block), 16)), c.cipher) << c.key;
        aes.aes_invcipher(&ctx, block, back);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 16), plain) << c.key;
    }
}

// Padding is added even when the data already fills its last block, so that decryption can always
// tell how much to remove: 16 bytes become 32, not 16.
TEST(InnerAES, BuffersAreEcbWithPkcs7Padding)
{
    Common::InnerAES aes;
    std::string out, err;
    ASSERT_EQ(aes.encrypt4aes(kSpPlain, kSpKey, out, err), 0);
    // SP 800-38A ECB-AES128, then a block of sixteen 0x10 bytes.
    EXPECT_EQ(toHex(out.substr(0, 64)), "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
                                        "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4");
    // 64 bytes of plain text and one 16-byte padding block.
    EXPECT_EQ(out.size(), 80u);

    const struct
    {
        size_t plain;
        size_t cipher;
    } sizes[] = {{1, 16}, {15, 16}, {16, 32}, {17, 32}};
    for (const auto& s : sizes)
    {
        // Data made of zero bytes shows that only the padding is removed: stripping trailing zeros
        // instead would shorten it.
        const std::string plain(s.plain, '\0');
        ASSERT_EQ(aes.encrypt4aes(plain, kSpKey, out, err), 0);
        EXPECT_EQ(out.size(), s.cipher);
        std::string back;
        ASSERT_EQ(aes.decrypt4aes(out, kSpKey, back, err), 0) << err;
        EXPECT_EQ(back, plain);
    }
}

// The string interface differs here from aes_init above, which takes a 32-byte key whole. Using
// all 32 bytes here would change the output, and text encrypted earlier under such a key would no
// longer decrypt.
TEST(InnerAES, LongKeysUseTheirFirstSixteenBytes)
{
    Common::InnerAES aes;
    std::string shortOut, longOut, err;
    ASSERT_EQ(aes.encrypt4aes("stored value", kSpKey, shortOut, err), 0);
    ASSERT_EQ(aes.encrypt4aes("stored value", kSpKey + std::string(16, 'x'), longOut, err), 0);
    EXPECT_EQ(longOut, shortOut);
}

TEST(InnerAES, RefusalsCarryTheirCodes)
{
    Common::InnerAES aes;
    // The old content lets the test see that a refused call empties the output.
    std::string out = "old", err;
    EXPECT_EQ(aes.encrypt4aes("data", "", out, err), -1);
    EXPECT_EQ(err, "indata or key is empty!!");
    EXPECT_EQ(out, "");
    EXPECT_EQ(aes.decrypt4aes("", kSpKey, out, err), -1);
    // Being longer than 16 is not enough for a key to be cut short: 20 bytes is refused, while the
    // 32-byte key in the test above is accepted.
    EXPECT_EQ(aes.encrypt4aes("data", std::string(20, 'k'), out, err), -2);
    EXPECT_EQ(err, "aes key invalid!!");
    // 17 bytes is not a whole number of 16-byte blocks.
    EXPECT_EQ(aes.decrypt4aes(std::string(17, 'c'), kSpKey, out, err), -3);
    EXPECT_EQ(out, "");

    // A last decrypted byte of 0 or above 16 is a bad padding value; every byte comes back.
    for (const char last : {'\x00', '\x11'})
    {
        // Fifteen letters and the chosen byte fill one block, so encryption gives 32 bytes.
        // Keeping the first 16 leaves a cipher text whose last decrypted byte is the chosen one,
        // read as a padding length of 0 or 17.
        std::string plain(15, 'p');
        plain += last;
        std::string cipher;
        ASSERT_EQ(aes.encrypt4aes(plain, kSpKey, cipher, err), 0);
        cipher.resize(16); // drop the padding block
        EXPECT_EQ(aes.decrypt4aes(cipher, kSpKey, out, err), -3);
        EXPECT_FALSE(err.empty());
        // Here the output is filled despite the -3, unlike the 17-byte case with the same code. A
        // caller must go by the return value, not by whether the output is empty.
        EXPECT_EQ(out, plain);
    }

    unsigned int length = 0;
    EXPECT_EQ(aes.aes_decrypt_with_known_key(out.data(), &length,
                                             reinterpret_cast<unsigned char*>(out.data()), out),
              -2);
}

TEST(InnerDES, BlocksMatchPublishedVectors)
{
    const struct
    {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
        {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"}, // FIPS 81, "Now is t"
        {"0123456789abcdee", "4e6f772069732074", "3fa40e8a984d4815"}, // parity bits do not count
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(toHex(desBlock(fromHex(c.key), fromHex(c.plain), false)), c.cipher) << c.key;
        EXPECT_EQ(toHex(desBlock(fromHex(c.key), fromHex(c.cipher), true)), c.plain) << c.key;
    }
}

// Nine bytes are written as two blocks, so the output buffer needs the length rounded up to a
// multiple of 8, here 16.
TEST(InnerDES, BuffersPadTheLastBlockWithZeros)
{
    Common::InnerDES des;
    const std::string key = fromHex("0123456789abcdef");
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const std::string plain = "Now is t!";
    unsigned char out[16];
    ASSERT_TRUE(des.CDesEnter(reinterpret_cast<const unsigned char*>(plain.data()), out, 9, k, false));
    const std::string cipher(reinterpret_cast<char*>(out), 16);
    EXPECT_EQ(cipher.substr(0, 8), desBlock(key, "Now is t", false));
    EXPECT_EQ(cipher.substr(8), desBlock(key, std::string("!") + std::string(7, '\0'), false));

    unsigned char back[16];
    // Decryption takes whole blocks only: the length 9 that was accepted for encrypting is
    // refused.
    EXPECT_FALSE(des.CDesEnter(out, back, 9, k, true));
    EXPECT_FALSE(des.CDesEnter(out, back, 0, k, false));
    EXPECT_FALSE(des.CDesEnter(nullptr, back, 8, k, false));
    ASSERT_TRUE(des.CDesEnter(out, back, 16, k, true));
    // Only the first 9 bytes are compared because the zero padding stays in the result. The cipher
    // text does not record the true length, so the caller has to keep it.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 9), plain);
}

// The length must be a multiple of 8 and more than one block: 8 and 12 are refused, 16 is
// accepted.
TEST(InnerDES, MacChainsTheBlocks)
{
    Common::InnerDES des;
    const std::string key = fromHex("0123456789abcdef");
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const std::string message = "Now is the time ";
    unsigned char mac[8];
    EXPECT_FALSE(des.CDesMac(reinterpret_cast<const unsigned char*>(message.data()), mac, 8, k));
    EXPECT_FALSE(des.CDesMac(reinterpret_cast<const unsigned char*>(message.data()), mac, 12, k));
    ASSERT_TRUE(des.CDesMac(reinterpret_cast<const unsigned char*>(message.data()), mac, 16, k));
    // FIPS 81 ECB: "Now is t" gives 3fa40e8a984d4815; the MAC is E(that XOR "he time ").
    std::string chained = fromHex("3fa40e8a984d4815");
    // Works out the second step by hand: the first block's cipher text is combined with message
    // bytes 8 to 15, and encrypting that gives the MAC.
    for (int i = 0; i < 8; ++i)
        chained[i] ^= message[8 + i];
    EXPECT_EQ(std::string(reinterpret_cast<char*>(mac), 8), desBlock(key, chained, false));
}

TEST(Rijndael, SixteenByteBlocksAreAesInEveryMode)
{
    const struct
    {
        int mode;
        const char* cipher;
    } cases[] = {
        {CRijndael::ECB, "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
                         "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
        {CRijndael::CBC, "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {CRijndael::CFB, "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b"
                         "26751f67a3cbb140b1808cf187a4f4dfc04b05357c5d1c0eeac4c66f9ff7f2e6"},
    };
    // The vector is passed in ECB mode too, where the expected result shows that it has no
    // influence.
    for (const auto& c : cases)
    {
        EXPECT_EQ(toHex(rijndael(kSpKey, kSpIv, 16, c.mode, kSpPlain)), c.cipher) << c.mode;
        EXPECT_EQ(rijndael(kSpKey, kSpIv, 16, c.mode, fromHex(c.cipher), true), kSpPlain) << c.mode;
    }
    // FIPS 197 with 24- and 32-byte keys.
    const std::string plain = fromHex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(toHex(rijndael(fromHex("000102030405060708090a0b0c0d0e0f1011121314151617"), "", 16,
                             CRijndael::ECB, plain)),
              "dda97ca4864cdfe06eaf70a0ec0d7191");
    EXPECT_EQ(toHex(rijndael(fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"), "",
                             16, CRijndael::ECB, plain)),
              "8ea2b7ca516745bfeafc49904b496089");
}

// Two 16-byte calls must equal one 32-byte call, so the object keeps the last cipher block as the
// next chain value. A caller starting an unrelated message has to call MakeKey again, or its first
// block depends on the previous message.
TEST(Rijndael, ChainCarriesOverBetweenCallsAndRestartsWithMakeKey)
{
    CRijndael cipher;
    cipher.MakeKey(kSpKey.data(), kSpIv.data(), 16, 16);
    std::string out(32, '\0');
    cipher.Encrypt(kSpPlain.data(), out.data(), 16, CRijndael::CBC);
    cipher.Encrypt(kSpPlain.data() + 16, out.data() + 16, 16, CRijndael::CBC);
    EXPECT_EQ(out, rijndael(kSpKey, kSpIv, 16, CRijndael::CBC, kSpPlain.substr(0, 32)));

    cipher.MakeKey(kSpKey.data(), kSpIv.data(), 16, 16);
    std::string again(16, '\0');
    cipher.Encrypt(kSpPlain.data(), again.data(), 16, CRijndael::CBC);
    EXPECT_EQ(again, out.substr(0, 16));

    // Mode 7 is taken as ECB.
    EXPECT_EQ(rijndael(kSpKey, kSpIv, 16, 7, kSpPlain),
              rijndael(kSpKey, kSpIv, 16, CRijndael::ECB, kSpPlain));
}

TEST(Rijndael, LargeBlocksRoundTripInEveryMode)
{
    // 96 bytes is a whole number of blocks at each size: six of 16, four of 24 or three of 32.
    std::string message;
    for (int i = 0; i < 96; ++i)
        message += static_cast<char>(i * 37 + 11);
    // The larger of key and block decides the count: 16 gives 10, 24 gives 12, 32 gives 14. A
    // 16-byte key with a 24-byte block reads rounds[0][1], which is 12.
    const int rounds[3][3] = {{10, 12, 14}, {12, 12, 14}, {14, 14, 14}}; // [key][block]
    for (int keySize : {16, 24, 32})
        for (int blockSize : {16, 24, 32})
            for (int mode : {CRijndael::ECB, CRijndael::CBC, CRijndael::CFB})
            {
                const std::string key = message.substr(1, static_cast<size_t>(keySize));
                // 32 bytes cover the widest block, whichever size is being tried.
                const std::string chain = message.substr(50, 32);
                const std::string cipher = rijndael(key, chain, blockSize, mode, message);
                EXPECT_NE(cipher, message);
                EXPECT_EQ(rijndael(key, chain, blockSize, mode, cipher, true), message)
                    << keySize << " " << blockSize << " " << mode;
                CRijndael probe;
                probe.MakeKey(key.data(), chain.data(), keySize, blockSize);
                EXPECT_EQ(probe.GetRounds(), rounds[keySize / 8 - 2][blockSize / 8 - 2]);
            }
    // A wider block is a different cipher, not AES run twice.
    EXPECT_NE(rijndael(kSpKey, "", 32, CRijndael::ECB, kSpPlain.substr(0, 32)),
              rijndael(kSpKey, "", 16, CRijndael::ECB, kSpPlain.substr(0, 32)));
}

// The order of the calls matters, since each expectation depends on the state that the earlier
// ones left in the same object.
TEST(Rijndael, MisuseThrowsWithItsText)
{
    CRijndael cipher;
    char buffer[32] = {};
    EXPECT_EQ(thrownMessage([&] { cipher.Encrypt(buffer, buffer, 16); }), "Object not Initialized");
    EXPECT_EQ(thrownMessage([&] { cipher.DecryptBlock(buffer, buffer); }), "Object not Initialized");
    EXPECT_EQ(thrownMessage([&] { cipher.MakeKey(nullptr, nullptr, 16, 16); }), "Empty key");
    // Both lengths are wrong here, and the key's is reported first; the next call, with a valid
    // key length, reaches the block check.
    EXPECT_EQ(thrownMessage([&] { cipher.MakeKey(buffer, nullptr, 20, 40); }), "Incorrect key length");
    EXPECT_EQ(thrownMessage([&] { cipher.MakeKey(buffer, nullptr, 16, 40); }), "Incorrect block length");
    // The failed MakeKey calls must leave the object unusable, not half set up.
    EXPECT_EQ(thrownMessage([&] { cipher.Encrypt(buffer, buffer, 16); }), "Object not Initialized");
    cipher.MakeKey(buffer, nullptr, 24, 24);
    // 16 bytes would do for a 16-byte block, but the block is now 24. A length of 0 is refused
    // with the same text, although it is a multiple.
    EXPECT_EQ(thrownMessage([&] { cipher.Encrypt(buffer, buffer, 16); }), "Data not multiple of Block Size");
    EXPECT_EQ(thrownMessage([&] { cipher.Decrypt(buffer, buffer, 0); }), "Data not multiple of Block Size");
}
