#include "Common/Encryp/Rijndael.h"

#include "Common/Encryp/AesTables.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace
{

using Common::aes::gfMul;
using Table = std::array<uint32_t, 256>;

constexpr uint32_t word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    return uint32_t(b0) << 24 | uint32_t(b1) << 16 | uint32_t(b2) << 8 | b3;
}

constexpr uint32_t rotateRight(uint32_t x, int bits)
{
    return bits == 0 ? x : (x >> bits) | (x << (32 - bits));
}

// One column of MixColumns (coefficients 2 1 1 3) or InvMixColumns (e 9 d b), seen from a single
// byte; rotations give the other three byte positions.
constexpr Table columnTable(const std::array<uint8_t, 256>& box, const uint8_t (&factors)[4], int rotation)
{
    Table table{};
    for (int i = 0; i < 256; ++i)
    {
        const uint8_t s = box[static_cast<size_t>(i)];
        table[static_cast<size_t>(i)] = rotateRight(
            word(gfMul(s, factors[0]), gfMul(s, factors[1]), gfMul(s, factors[2]), gfMul(s, factors[3])),
            rotation);
    }
    return table;
}

constexpr std::array<uint8_t, 256> identityBox()
{
    std::array<uint8_t, 256> box{};
    for (int i = 0; i < 256; ++i)
        box[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    return box;
}

constexpr uint8_t kMix[4] = {2, 1, 1, 3};
constexpr uint8_t kInvMix[4] = {0x0e, 0x09, 0x0d, 0x0b};

constexpr std::array<uint8_t, 30> roundConstants()
{
    std::array<uint8_t, 30> rcon{};
    uint8_t r = 1;
    for (auto& c : rcon)
    {
        c = r;
        r = gfMul(r, 2);
    }
    return rcon;
}

bool isValidLength(int length)
{
    return length == 16 || length == 24 || length == 32;
}

uint32_t loadWord(const char* bytes)
{
    const auto* b = reinterpret_cast<const uint8_t*>(bytes);
    return word(b[0], b[1], b[2], b[3]);
}

void storeWord(uint32_t w, char* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(w >> (24 - 8 * i));
}

uint8_t byteOf(uint32_t w, int index)
{
    return static_cast<uint8_t>(w >> (24 - 8 * index));
}

uint32_t subWord(uint32_t w)
{
    const auto& box = Common::aes::kSBox;
    return word(box[byteOf(w, 0)], box[byteOf(w, 1)], box[byteOf(w, 2)], box[byteOf(w, 3)]);
}

int blockSizeIndex(int words)
{
    return words == 4 ? 0 : words == 6 ? 1 : 2;
}

} // namespace

const char* CRijndael::sm_szErrorMsg1 = "Object not Initialized";
const char* CRijndael::sm_szErrorMsg2 = "Data not multiple of Block Size";
const char CRijndael::sm_chain0[kMaxBlockSize] = {};

const CRijndael::ByteTable CRijndael::sm_S = Common::aes::kSBox;
const CRijndael::ByteTable CRijndael::sm_Si = Common::aes::kInvSBox;
const CRijndael::WordTable CRijndael::sm_T1 = columnTable(Common::aes::kSBox, kMix, 0);
const CRijndael::WordTable CRijndael::sm_T2 = columnTable(Common::aes::kSBox, kMix, 8);
const CRijndael::WordTable CRijndael::sm_T3 = columnTable(Common::aes::kSBox, kMix, 16);
const CRijndael::WordTable CRijndael::sm_T4 = columnTable(Common::aes::kSBox, kMix, 24);
const CRijndael::WordTable CRijndael::sm_T5 = columnTable(Common::aes::kInvSBox, kInvMix, 0);
const CRijndael::WordTable CRijndael::sm_T6 = columnTable(Common::aes::kInvSBox, kInvMix, 8);
const CRijndael::WordTable CRijndael::sm_T7 = columnTable(Common::aes::kInvSBox, kInvMix, 16);
const CRijndael::WordTable CRijndael::sm_T8 = columnTable(Common::aes::kInvSBox, kInvMix, 24);
const CRijndael::WordTable CRijndael::sm_U1 = columnTable(identityBox(), kInvMix, 0);
const CRijndael::WordTable CRijndael::sm_U2 = columnTable(identityBox(), kInvMix, 8);
const CRijndael::WordTable CRijndael::sm_U3 = columnTable(identityBox(), kInvMix, 16);
const CRijndael::WordTable CRijndael::sm_U4 = columnTable(identityBox(), kInvMix, 24);
const std::array<uint8_t, 30> CRijndael::sm_rcon = roundConstants();
const int CRijndael::sm_shifts[3][4][2] = {
    {{0, 0}, {1, 3}, {2, 2}, {3, 1}},
    {{0, 0}, {1, 5}, {2, 4}, {3, 3}},
    {{0, 0}, {1, 7}, {3, 5}, {4, 4}},
};

CRijndael::CRijndael()
    : m_bKeyInit(false), m_Ke{}, m_Kd{}, m_keylength(0), m_blockSize(0),
      m_iROUNDS(0), m_chain0{}, m_chain{}, tk{}, a{}, t{}
{
}

CRijndael::~CRijndael() = default;

void CRijndael::MakeKey(const char* key, const char* chain, int keyLength, int blockSize)
{
    if (!key)
        throw std::runtime_error("Empty key");
    if (!isValidLength(keyLength))
        throw std::runtime_error("Incorrect key length");
    if (!isValidLength(blockSize))
        throw std::runtime_error("Incorrect block length");

    m_keylength = keyLength;
    m_blockSize = blockSize;
    std::memcpy(m_chain0, chain ? chain : sm_chain0, static_cast<size_t>(blockSize));
    std::memcpy(m_chain, m_chain0, static_cast<size_t>(blockSize));

    const int keyWords = keyLength / 4;
    const int blockWords = blockSize / 4;
    m_iROUNDS = (keyWords > blockWords ? keyWords : blockWords) + 6;

    // The expanded key, one word at a time, laid out as round keys of blockWords words.
    const int totalWords = (m_iROUNDS + 1) * blockWords;
    for (int i = 0; i < keyWords; ++i)
        tk[i] = loadWord(key + 4 * i);
    uint32_t schedule[(kMaxRounds + 1) * kMaxBlockWords];
    for (int i = 0; i < totalWords; ++i)
    {
        if (i < keyWords)
        {
            schedule[i] = tk[i];
            continue;
        }
        uint32_t temp = schedule[i - 1];
        if (i % keyWords == 0)
        {
            temp = subWord((temp << 8) | (temp >> 24));
            temp ^= uint32_t(sm_rcon[static_cast<size_t>(i / keyWords - 1)]) << 24;
        }
        else if (keyWords > 6 && i % keyWords == 4)
        {
            temp = subWord(temp);
        }
        schedule[i] = schedule[i - keyWords] ^ temp;
    }
    for (int r = 0; r <= m_iROUNDS; ++r)
        for (int j = 0; j < blockWords; ++j)
        {
            m_Ke[r][j] = schedule[r * blockWords + j];
            m_Kd[m_iROUNDS - r][j] = schedule[r * blockWords + j];
        }
    // The inner decryption round keys go through the inverse column mix, so that decryption
    // runs the same look-up rounds as encryption.
    for (int r = 1; r < m_iROUNDS; ++r)
        for (int j = 0; j < blockWords; ++j)
        {
            const uint32_t k = m_Kd[r][j];
            m_Kd[r][j] =
                sm_U1[byteOf(k, 0)] ^ sm_U2[byteOf(k, 1)] ^ sm_U3[byteOf(k, 2)] ^ sm_U4[byteOf(k, 3)];
        }
    m_bKeyInit = true;
}

void CRijndael::requireKey() const
{
    if (!m_bKeyInit)
        throw std::runtime_error(sm_szErrorMsg1);
}

void CRijndael::requireWholeBlocks(unsigned int n) const
{
    if (n == 0 || n % static_cast<unsigned int>(m_blockSize) != 0)
        throw std::runtime_error(sm_szErrorMsg2);
}

void CRijndael::cipherBlock(const char* in, char* result, int words)
{
    runRounds(in, result, words, m_Ke, {&sm_T1, &sm_T2, &sm_T3, &sm_T4}, sm_S, kEncryptShift);
}

void CRijndael::invCipherBlock(const char* in, char* result, int words)
{
    runRounds(in, result, words, m_Kd, {&sm_T5, &sm_T6, &sm_T7, &sm_T8}, sm_Si, kDecryptShift);
}

// Encryption and decryption are the same look-up rounds over different tables, round keys and
// row shifts; the last round has no column mix and takes the S-box alone.
void CRijndael::runRounds(const char* in, char* result, int words, const RoundKeys& keys,
                          const std::array<const WordTable*, 4>& tables, const ByteTable& box, int direction)
{
    const int sizeIndex = blockSizeIndex(words);
    const int shift[4] = {0, sm_shifts[sizeIndex][1][direction], sm_shifts[sizeIndex][2][direction],
                          sm_shifts[sizeIndex][3][direction]};
    for (int i = 0; i < words; ++i)
        t[i] = loadWord(in + 4 * i) ^ keys[0][i];
    for (int r = 1; r < m_iROUNDS; ++r)
    {
        for (int i = 0; i < words; ++i)
        {
            a[i] = keys[r][i];
            for (int row = 0; row < 4; ++row)
                a[i] ^= (*tables[static_cast<size_t>(row)])[byteOf(t[(i + shift[row]) % words], row)];
        }
        std::memcpy(t, a, sizeof(uint32_t) * static_cast<size_t>(words));
    }
    for (int i = 0; i < words; ++i)
    {
        uint8_t bytes[4];
        for (int row = 0; row < 4; ++row)
            bytes[row] = box[byteOf(t[(i + shift[row]) % words], row)];
        storeWord(word(bytes[0], bytes[1], bytes[2], bytes[3]) ^ keys[m_iROUNDS][i], result + 4 * i);
    }
}

void CRijndael::DefEncryptBlock(const char* in, char* result)
{
    requireKey();
    cipherBlock(in, result, 4);
}

void CRijndael::DefDecryptBlock(const char* in, char* result)
{
    requireKey();
    invCipherBlock(in, result, 4);
}

void CRijndael::EncryptBlock(const char* in, char* result)
{
    requireKey();
    if (m_blockSize == 16)
        return DefEncryptBlock(in, result);
    cipherBlock(in, result, m_blockSize / 4);
}

void CRijndael::DecryptBlock(const char* in, char* result)
{
    requireKey();
    if (m_blockSize == 16)
        return DefDecryptBlock(in, result);
    invCipherBlock(in, result, m_blockSize / 4);
}

void CRijndael::Xor(char* buffer, const char* other)
{
    requireKey();
    for (int i = 0; i < m_blockSize; ++i)
        buffer[i] ^= other[i];
}

void CRijndael::Encrypt(const char* in, char* result, unsigned int n, int mode)
{
    requireKey();
    requireWholeBlocks(n);
    const auto size = static_cast<size_t>(m_blockSize);
    char plain[kMaxBlockSize];
    for (size_t at = 0; at < n; at += size)
    {
        // Kept aside so that in and result may be the same buffer.
        std::memcpy(plain, in + at, size);
        switch (mode)
        {
        case CBC:
            Xor(m_chain, plain);
            EncryptBlock(m_chain, result + at);
            std::memcpy(m_chain, result + at, size);
            break;
        case CFB:
            EncryptBlock(m_chain, result + at);
            Xor(result + at, plain);
            std::memcpy(m_chain, result + at, size);
            break;
        default:
            EncryptBlock(plain, result + at);
            break;
        }
    }
}

void CRijndael::Decrypt(const char* in, char* result, unsigned int n, int mode)
{
    requireKey();
    requireWholeBlocks(n);
    const auto size = static_cast<size_t>(m_blockSize);
    char cipher[kMaxBlockSize];
    for (size_t at = 0; at < n; at += size)
    {
        // Kept aside so that in and result may be the same buffer.
        std::memcpy(cipher, in + at, size);
        switch (mode)
        {
        case CBC:
            DecryptBlock(cipher, result + at);
            Xor(result + at, m_chain);
            std::memcpy(m_chain, cipher, size);
            break;
        case CFB:
            EncryptBlock(m_chain, result + at);
            Xor(result + at, cipher);
            std::memcpy(m_chain, cipher, size);
            break;
        default:
            DecryptBlock(cipher, result + at);
            break;
        }
    }
}
