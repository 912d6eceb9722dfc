// AES-128 over whole buffers: ECB with PKCS#7 padding, and the FIPS 197 steps it is made of.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Common
{

// The working state of one key: sizes, the 4 x 4 state and the expanded key schedule.
struct ctx_aes
{
    int Nb; // block size in words, always 4
    int Nk; // key size in words
    int Nr; // rounds
    unsigned char State[4][4];
    unsigned char key[32];
    unsigned char w[240];
};

class InnerAES
{
public:
    static constexpr int kBlockSize = 16;
    static constexpr int kKeySize = 16; // the buffer functions always use this many key bytes

    InnerAES();

    // 0 on success; -1 empty input or key, -2 key not 16, 24 or 32 bytes, -3 the cipher failed.
    int encrypt4aes(const std::string& in, const std::string& key, std::string& out, std::string& err);
    int decrypt4aes(const std::string& in, const std::string& key, std::string& out, std::string& err);

    // length: the input length on entry, the output length on success.
    int aes_encrypt_with_known_key(char* in, unsigned int* length, unsigned char* key, std::string& out);
    // -1 null input, -2 length not a positive multiple of 16, -3 bad padding value (out then
    // holds every decrypted byte).
    int aes_decrypt_with_known_key(char* in, unsigned int* length, unsigned char* key, std::string& out);

    void aes_init(ctx_aes* ctx, int keyLength, const unsigned char* key);
    void aes_cipher(ctx_aes* ctx, const unsigned char* in, unsigned char* out);
    void aes_invcipher(ctx_aes* ctx, const unsigned char* in, unsigned char* out);
    void SetNbNkNr(ctx_aes* ctx, int keyLength);

    void AddRoundKey(ctx_aes* ctx, int round);
    void SubBytes(ctx_aes* ctx);
    void InvSubBytes(ctx_aes* ctx);
    void ShiftRows(ctx_aes* ctx);
    void InvShiftRows(ctx_aes* ctx);
    void MixColumns(ctx_aes* ctx);
    void InvMixColumns(ctx_aes* ctx);
    void KeyExpansion(ctx_aes* ctx);
    void SubWord(const unsigned char* in, unsigned char* out);
    void RotWord(const unsigned char* in, unsigned char* out);

    static unsigned char gfmultby01(unsigned char b);
    static unsigned char gfmultby02(unsigned char b);
    static unsigned char gfmultby03(unsigned char b);
    static unsigned char gfmultby09(unsigned char b);
    static unsigned char gfmultby0b(unsigned char b);
    static unsigned char gfmultby0d(unsigned char b);
    static unsigned char gfmultby0e(unsigned char b);

private:
    using BufferOperation = int (InnerAES::*)(char*, unsigned int*, unsigned char*, std::string&);
    static constexpr int kBufferFailed = -3;

    // The checks and the call shared by encrypt4aes and decrypt4aes.
    int runWholeBuffer(BufferOperation operation, const std::string& in, const std::string& key,
                       std::string& out, std::string& err);
    void loadState(ctx_aes* ctx, const unsigned char* in);
    void storeState(const ctx_aes* ctx, unsigned char* out);

    std::array<unsigned char, 256> m_sbox;
    std::array<unsigned char, 256> m_invSbox;
    std::array<std::array<unsigned char, 4>, 11> m_rcon;
};

} // namespace Common
