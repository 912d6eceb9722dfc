// The Rijndael cipher with keys and blocks of 16, 24 or 32 bytes (16-byte blocks are AES), in
// ECB, CBC or CFB mode with a chain block that carries over between calls. Errors are thrown as
// std::runtime_error.
#pragma once

#include <array>
#include <cstdint>

class CRijndael
{
public:
    enum
    {
        ECB = 0,
        CBC = 1,
        CFB = 2
    };
    static constexpr int kMaxBlockSize = 32;
    static constexpr int kMaxRounds = 14;
    static constexpr int kMaxBlockWords = 8;

    static const char* sm_szErrorMsg1; // "Object not Initialized"
    static const char* sm_szErrorMsg2; // "Data not multiple of Block Size"
    static const char sm_chain0[kMaxBlockSize];

    CRijndael();
    virtual ~CRijndael();

    // keyLength and blockSize are 16, 24 or 32; chain gives blockSize bytes (null for zeros).
    void MakeKey(const char* key, const char* chain, int keyLength = 16, int blockSize = 16);
    // n must be a positive multiple of the block size; any mode but CBC and CFB is ECB.
    void Encrypt(const char* in, char* result, unsigned int n, int mode = ECB);
    void Decrypt(const char* in, char* result, unsigned int n, int mode = ECB);

    void EncryptBlock(const char* in, char* result);
    void DecryptBlock(const char* in, char* result);
    void DefEncryptBlock(const char* in, char* result);
    void DefDecryptBlock(const char* in, char* result);
    // XORs block-size bytes of other into buffer.
    void Xor(char* buffer, const char* other);

    int GetRounds() const { return m_iROUNDS; }

    // The standard tables: S-boxes, the round tables that fold SubBytes, ShiftRows and
    // MixColumns (T1 to T4) or their inverses (T5 to T8) into look-ups, and the inverse column
    // mix alone (U1 to U4) for the decryption key schedule.
    using ByteTable = std::array<uint8_t, 256>;
    using WordTable = std::array<uint32_t, 256>;
    static const ByteTable sm_S, sm_Si;
    static const WordTable sm_T1, sm_T2, sm_T3, sm_T4, sm_T5, sm_T6, sm_T7, sm_T8;
    static const WordTable sm_U1, sm_U2, sm_U3, sm_U4;
    static const std::array<uint8_t, 30> sm_rcon;
    // Row shifts for blocks of 4, 6 and 8 words: [block][row] = {encryption, decryption}.
    static const int sm_shifts[3][4][2];

private:
    void requireKey() const;
    void requireWholeBlocks(unsigned int n) const;
    void cipherBlock(const char* in, char* result, int words);
    void invCipherBlock(const char* in, char* result, int words);
    using RoundKeys = uint32_t[kMaxRounds + 1][kMaxBlockWords];
    static constexpr int kEncryptShift = 0;
    static constexpr int kDecryptShift = 1;
    void runRounds(const char* in, char* result, int words, const RoundKeys& keys,
                   const std::array<const WordTable*, 4>& tables, const ByteTable& box, int direction);

    bool m_bKeyInit;
    RoundKeys m_Ke;
    RoundKeys m_Kd;
    int m_keylength;
    int m_blockSize;
    int m_iROUNDS;
    char m_chain0[kMaxBlockSize];
    char m_chain[kMaxBlockSize];
    uint32_t tk[kMaxBlockWords];
    uint32_t a[kMaxBlockWords];
    uint32_t t[kMaxBlockWords];
};
