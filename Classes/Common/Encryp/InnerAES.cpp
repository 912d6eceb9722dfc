#include "Common/Encryp/InnerAES.h"

#include "Common/Encryp/AesTables.h"

#include <cstring>

namespace Common
{

namespace
{

constexpr int kWordsPerBlock = 4;
constexpr int kMaxPadding = InnerAES::kBlockSize;

// The round constants x^(i-1) in GF(2^8), in the first byte of each word; word 0 is unused.
constexpr unsigned char kRoundConstants[11] = {0x00, 0x01, 0x02, 0x04, 0x08, 0x10,
                                               0x20, 0x40, 0x80, 0x1b, 0x36};

bool isAesKeyLength(size_t length)
{
    return length == 16 || length == 24 || length == 32;
}

} // namespace

InnerAES::InnerAES() : m_sbox(aes::kSBox), m_invSbox(aes::kInvSBox), m_rcon{}
{
    for (size_t i = 0; i < m_rcon.size(); ++i)
        m_rcon[i] = {kRoundConstants[i], 0, 0, 0};
}

unsigned char InnerAES::gfmultby01(unsigned char b)
{
    return b;
}
unsigned char InnerAES::gfmultby02(unsigned char b)
{
    return aes::gfMul(b, 0x02);
}
unsigned char InnerAES::gfmultby03(unsigned char b)
{
    return aes::gfMul(b, 0x03);
}
unsigned char InnerAES::gfmultby09(unsigned char b)
{
    return aes::gfMul(b, 0x09);
}
unsigned char InnerAES::gfmultby0b(unsigned char b)
{
    return aes::gfMul(b, 0x0b);
}
unsigned char InnerAES::gfmultby0d(unsigned char b)
{
    return aes::gfMul(b, 0x0d);
}
unsigned char InnerAES::gfmultby0e(unsigned char b)
{
    return aes::gfMul(b, 0x0e);
}

void InnerAES::SetNbNkNr(ctx_aes* ctx, int keyLength)
{
    ctx->Nb = kWordsPerBlock;
    ctx->Nk = keyLength / 4;
    ctx->Nr = ctx->Nk + 6;
}

void InnerAES::aes_init(ctx_aes* ctx, int keyLength, const unsigned char* key)
{
    SetNbNkNr(ctx, keyLength);
    std::memcpy(ctx->key, key, static_cast<size_t>(keyLength));
    KeyExpansion(ctx);
}

void InnerAES::SubWord(const unsigned char* in, unsigned char* out)
{
    for (int i = 0; i < 4; ++i)
        out[i] = m_sbox[in[i]];
}

void InnerAES::RotWord(const unsigned char* in, unsigned char* out)
{
    const unsigned char first = in[0];
    for (int i = 0; i < 3; ++i)
        out[i] = in[i + 1];
    out[3] = first;
}

void InnerAES::KeyExpansion(ctx_aes* ctx)
{
    std::memcpy(ctx->w, ctx->key, static_cast<size_t>(4 * ctx->Nk));
    const int words = ctx->Nb * (ctx->Nr + 1);
    for (int i = ctx->Nk; i < words; ++i)
    {
        unsigned char temp[4];
        std::memcpy(temp, ctx->w + 4 * (i - 1), 4);
        if (i % ctx->Nk == 0)
        {
            RotWord(temp, temp);
            SubWord(temp, temp);
            for (int j = 0; j < 4; ++j)
                temp[j] ^= m_rcon[static_cast<size_t>(i / ctx->Nk)][static_cast<size_t>(j)];
        }
        else if (ctx->Nk > 6 && i % ctx->Nk == 4)
        {
            SubWord(temp, temp);
        }
        for (int j = 0; j < 4; ++j)
            ctx->w[4 * i + j] = ctx->w[4 * (i - ctx->Nk) + j] ^ temp[j];
    }
}

void InnerAES::AddRoundKey(ctx_aes* ctx, int round)
{
    for (int c = 0; c < ctx->Nb; ++c)
        for (int r = 0; r < 4; ++r)
            ctx->State[r][c] ^= ctx->w[4 * (round * ctx->Nb + c) + r];
}

void InnerAES::SubBytes(ctx_aes* ctx)
{
    for (auto& row : ctx->State)
        for (auto& b : row)
            b = m_sbox[b];
}

void InnerAES::InvSubBytes(ctx_aes* ctx)
{
    for (auto& row : ctx->State)
        for (auto& b : row)
            b = m_invSbox[b];
}

void InnerAES::ShiftRows(ctx_aes* ctx)
{
    for (int r = 1; r < 4; ++r)
    {
        unsigned char row[4];
        for (int c = 0; c < 4; ++c)
            row[c] = ctx->State[r][(c + r) % 4];
        std::memcpy(ctx->State[r], row, 4);
    }
}

void InnerAES::InvShiftRows(ctx_aes* ctx)
{
    for (int r = 1; r < 4; ++r)
    {
        unsigned char row[4];
        for (int c = 0; c < 4; ++c)
            row[(c + r) % 4] = ctx->State[r][c];
        std::memcpy(ctx->State[r], row, 4);
    }
}

namespace
{

// Each column is multiplied by a circulant matrix given by its first row.
void mixColumnsBy(ctx_aes* ctx, const uint8_t (&firstRow)[4])
{
    auto& s = ctx->State;
    for (int c = 0; c < 4; ++c)
    {
        const unsigned char column[4] = {s[0][c], s[1][c], s[2][c], s[3][c]};
        for (int r = 0; r < 4; ++r)
        {
            unsigned char mixed = 0;
            for (int k = 0; k < 4; ++k)
                mixed ^= aes::gfMul(column[k], firstRow[(k - r + 4) % 4]);
            s[r][c] = mixed;
        }
    }
}

constexpr uint8_t kMixRow[4] = {0x02, 0x03, 0x01, 0x01};
constexpr uint8_t kInvMixRow[4] = {0x0e, 0x0b, 0x0d, 0x09};

} // namespace

void InnerAES::MixColumns(ctx_aes* ctx)
{
    mixColumnsBy(ctx, kMixRow);
}

void InnerAES::InvMixColumns(ctx_aes* ctx)
{
    mixColumnsBy(ctx, kInvMixRow);
}

// Input byte i goes to row i mod 4, column i div 4.
void InnerAES::loadState(ctx_aes* ctx, const unsigned char* in)
{
    for (int i = 0; i < 4 * ctx->Nb; ++i)
        ctx->State[i % 4][i / 4] = in[i];
}

void InnerAES::storeState(const ctx_aes* ctx, unsigned char* out)
{
    for (int i = 0; i < 4 * ctx->Nb; ++i)
        out[i] = ctx->State[i % 4][i / 4];
}

void InnerAES::aes_cipher(ctx_aes* ctx, const unsigned char* in, unsigned char* out)
{
    loadState(ctx, in);
    AddRoundKey(ctx, 0);
    for (int round = 1; round < ctx->Nr; ++round)
    {
        SubBytes(ctx);
        ShiftRows(ctx);
        MixColumns(ctx);
        AddRoundKey(ctx, round);
    }
    SubBytes(ctx);
    ShiftRows(ctx);
    AddRoundKey(ctx, ctx->Nr);
    storeState(ctx, out);
}

void InnerAES::aes_invcipher(ctx_aes* ctx, const unsigned char* in, unsigned char* out)
{
    loadState(ctx, in);
    AddRoundKey(ctx, ctx->Nr);
    for (int round = ctx->Nr - 1; round >= 1; --round)
    {
        InvShiftRows(ctx);
        InvSubBytes(ctx);
        AddRoundKey(ctx, round);
        InvMixColumns(ctx);
    }
    InvShiftRows(ctx);
    InvSubBytes(ctx);
    AddRoundKey(ctx, 0);
    storeState(ctx, out);
}

int InnerAES::aes_encrypt_with_known_key(char* in, unsigned int* length, unsigned char* key, std::string& out)
{
    if (!in || !length || !key)
        return -1;
    ctx_aes ctx;
    aes_init(&ctx, kKeySize, key);

    const unsigned int whole = *length / kBlockSize * kBlockSize;
    const unsigned int outLength = whole + kBlockSize;
    std::string cipher(outLength, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(cipher.data());
    const auto* src = reinterpret_cast<const unsigned char*>(in);
    for (unsigned int at = 0; at < whole; at += kBlockSize)
        aes_cipher(&ctx, src + at, dst + at);

    // PKCS#7: the last block always carries the count of padding bytes, 1 to 16.
    const unsigned int rest = *length - whole;
    unsigned char last[kBlockSize];
    std::memset(last, static_cast<int>(kBlockSize - rest), kBlockSize);
    std::memcpy(last, src + whole, rest);
    aes_cipher(&ctx, last, dst + whole);

    out = std::move(cipher);
    *length = outLength;
    return 0;
}

int InnerAES::aes_decrypt_with_known_key(char* in, unsigned int* length, unsigned char* key, std::string& out)
{
    if (!in || !length || !key)
        return -1;
    // An empty input has no padding byte to read.
    if (*length == 0 || *length % kBlockSize != 0)
        return -2;
    ctx_aes ctx;
    aes_init(&ctx, kKeySize, key);

    std::string plain(*length, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(plain.data());
    const auto* src = reinterpret_cast<const unsigned char*>(in);
    for (unsigned int at = 0; at < *length; at += kBlockSize)
        aes_invcipher(&ctx, src + at, dst + at);

    // Only the last byte is examined, as stored data has always been read this way.
    const unsigned int padding = dst[*length - 1];
    if (padding < 1 || padding > kMaxPadding)
    {
        out = std::move(plain);
        return -3;
    }
    plain.resize(*length - padding);
    *length -= padding;
    out = std::move(plain);
    return 0;
}

int InnerAES::encrypt4aes(const std::string& in, const std::string& key, std::string& out, std::string& err)
{
    const int code = runWholeBuffer(&InnerAES::aes_encrypt_with_known_key, in, key, out, err);
    if (code == kBufferFailed)
    {
        out.clear();
        err = "aes_encrypt_with_known_key failed!!";
    }
    return code;
}

int InnerAES::decrypt4aes(const std::string& in, const std::string& key, std::string& out, std::string& err)
{
    // On a bad padding value out keeps every decrypted byte, for the caller to look at.
    const int code = runWholeBuffer(&InnerAES::aes_decrypt_with_known_key, in, key, out, err);
    if (code == kBufferFailed)
        err = "aes_decrypt_with_known_key failed!!";
    return code;
}

int InnerAES::runWholeBuffer(BufferOperation operation, const std::string& in, const std::string& key,
                             std::string& out, std::string& err)
{
    out.clear();
    err.clear();
    if (in.empty() || key.empty())
    {
        err = "indata or key is empty!!";
        return -1;
    }
    if (!isAesKeyLength(key.size()))
    {
        err = "aes key invalid!!";
        return -2;
    }
    std::string input = in;
    std::string keyBytes = key;
    auto length = static_cast<unsigned int>(input.size());
    const int result =
        (this->*operation)(input.data(), &length, reinterpret_cast<unsigned char*>(keyBytes.data()), out);
    return result == 0 ? 0 : kBufferFailed;
}

} // namespace Common
