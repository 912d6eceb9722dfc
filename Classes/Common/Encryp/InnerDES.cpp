#include "Common/Encryp/InnerDES.h"

#include <cstring>

namespace Common
{

namespace
{

constexpr int kBits = 64;
constexpr int kHalfBits = 32;
constexpr int kRoundKeyBits = 48;
constexpr int kKeyHalfBits = 28;
constexpr int kSBoxes = 8;

// The permutation tables of FIPS 46-3, 1-based bit positions, most significant bit first.
constexpr unsigned char kInitialPermutation[kBits] = {
    58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7,
};

constexpr unsigned char kFinalPermutation[kBits] = {
    40, 8,  48, 16, 56, 24, 64, 32, 39, 7,  47, 15, 55, 23, 63, 31, 38, 6,  46, 14, 54, 22,
    62, 30, 37, 5,  45, 13, 53, 21, 61, 29, 36, 4,  44, 12, 52, 20, 60, 28, 35, 3,  43, 11,
    51, 19, 59, 27, 34, 2,  42, 10, 50, 18, 58, 26, 33, 1,  41, 9,  49, 17, 57, 25,
};

constexpr unsigned char kExpansion[kRoundKeyBits] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1,
};

constexpr unsigned char kRoundPermutation[kHalfBits] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25,
};

constexpr unsigned char kKeyChoice1[2 * kKeyHalfBits] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
    35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
    46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4,
};

constexpr unsigned char kKeyChoice2[kRoundKeyBits] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};

constexpr unsigned char kKeyShifts[InnerDES::kRounds] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr unsigned char kSBox[kSBoxes][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}},
};

// out[i] = in[table[i] - 1]; in and out must not overlap.
void permute(const unsigned char* in, const unsigned char* table, int count, unsigned char* out)
{
    for (int i = 0; i < count; ++i)
        out[i] = in[table[i] - 1];
}

void rotateLeft(unsigned char* half, int shift)
{
    unsigned char rotated[kKeyHalfBits];
    for (int i = 0; i < kKeyHalfBits; ++i)
        rotated[i] = half[(i + shift) % kKeyHalfBits];
    std::memcpy(half, rotated, kKeyHalfBits);
}

void packBits(const unsigned char* bits, int count, unsigned char* out)
{
    for (int i = 0; i < count / 8; ++i)
    {
        out[i] = 0;
        for (int b = 0; b < 8; ++b)
            out[i] = static_cast<unsigned char>((out[i] << 1) | (bits[8 * i + b] & 1));
    }
}

void unpackBits(const unsigned char* bytes, int count, unsigned char* bits)
{
    for (int i = 0; i < count; ++i)
        bits[i] = (bytes[i / 8] >> (7 - i % 8)) & 1;
}

} // namespace

void InnerDES::ASCII2Bin(const unsigned char* in, unsigned char* bits)
{
    unpackBits(in, kBits, bits);
}

void InnerDES::Bin2ASCII(const unsigned char* bits, unsigned char* out)
{
    packBits(bits, kBits, out);
}

void InnerDES::XOR(const unsigned char* a, const unsigned char* b, unsigned char* out)
{
    for (int i = 0; i < kBlockSize; ++i)
        out[i] = a[i] ^ b[i];
}

void InnerDES::GenSubKey(const unsigned char* key, unsigned char subKeys[kRounds][kBlockSize])
{
    unsigned char keyBits[kBits];
    ASCII2Bin(key, keyBits);
    // The parity bits drop out here: the choice takes 56 of the 64.
    unsigned char halves[2 * kKeyHalfBits];
    permute(keyBits, kKeyChoice1, 2 * kKeyHalfBits, halves);
    for (int round = 0; round < kRounds; ++round)
    {
        rotateLeft(halves, kKeyShifts[round]);
        rotateLeft(halves + kKeyHalfBits, kKeyShifts[round]);
        unsigned char roundBits[kRoundKeyBits];
        permute(halves, kKeyChoice2, kRoundKeyBits, roundBits);
        std::memset(subKeys[round], 0, kBlockSize);
        packBits(roundBits, kRoundKeyBits, subKeys[round]);
    }
}

void InnerDES::SReplace(unsigned char* block)
{
    unsigned char in[kRoundKeyBits];
    unpackBits(block, kRoundKeyBits, in);
    unsigned char substituted[kHalfBits];
    for (int box = 0; box < kSBoxes; ++box)
    {
        const unsigned char* six = in + 6 * box;
        const int row = six[0] << 1 | six[5];
        const int column = six[1] << 3 | six[2] << 2 | six[3] << 1 | six[4];
        const unsigned char value = kSBox[box][row][column];
        for (int b = 0; b < 4; ++b)
            substituted[4 * box + b] = (value >> (3 - b)) & 1;
    }
    unsigned char permuted[kHalfBits];
    permute(substituted, kRoundPermutation, kHalfBits, permuted);
    std::memset(block, 0, kBlockSize);
    packBits(permuted, kHalfBits, block);
}

void InnerDES::crypt(const unsigned char* in, const unsigned char* key, unsigned char* out, bool decrypt)
{
    unsigned char subKeys[kRounds][kBlockSize];
    GenSubKey(key, subKeys);

    unsigned char inBits[kBits];
    ASCII2Bin(in, inBits);
    unsigned char lr[kBits]; // left half, then right half
    permute(inBits, kInitialPermutation, kBits, lr);
    unsigned char* left = lr;
    unsigned char* right = lr + kHalfBits;

    for (int round = 0; round < kRounds; ++round)
    {
        unsigned char expanded[kRoundKeyBits];
        permute(right, kExpansion, kRoundKeyBits, expanded);
        unsigned char block[kBlockSize] = {};
        packBits(expanded, kRoundKeyBits, block);
        XOR(block, subKeys[decrypt ? kRounds - 1 - round : round], block);
        SReplace(block);
        unsigned char f[kHalfBits];
        unpackBits(block, kHalfBits, f);
        for (int i = 0; i < kHalfBits; ++i)
        {
            const unsigned char newRight = left[i] ^ f[i];
            left[i] = right[i];
            right[i] = newRight;
        }
    }
    // The halves are not swapped after the last round.
    unsigned char preOutput[kBits];
    std::memcpy(preOutput, right, kHalfBits);
    std::memcpy(preOutput + kHalfBits, left, kHalfBits);
    unsigned char outBits[kBits];
    permute(preOutput, kFinalPermutation, kBits, outBits);
    Bin2ASCII(outBits, out);
}

void InnerDES::endes(const unsigned char* in, const unsigned char* key, unsigned char* out)
{
    crypt(in, key, out, false);
}

void InnerDES::undes(const unsigned char* in, const unsigned char* key, unsigned char* out)
{
    crypt(in, key, out, true);
}

bool InnerDES::CDesEnter(const unsigned char* in, unsigned char* out, int length, const unsigned char* key,
                         bool decrypt)
{
    if (!in || !out || !key || length < 1)
        return false;
    if (decrypt && length % kBlockSize != 0)
        return false;
    const int whole = length / kBlockSize * kBlockSize;
    for (int at = 0; at < whole; at += kBlockSize)
        crypt(in + at, key, out + at, decrypt);
    if (whole < length)
    {
        unsigned char last[kBlockSize] = {};
        std::memcpy(last, in + whole, static_cast<size_t>(length - whole));
        endes(last, key, out + whole);
    }
    return true;
}

bool InnerDES::CDesMac(const unsigned char* in, unsigned char* out, int length, const unsigned char* key)
{
    if (!in || !out || !key || length < 2 * kBlockSize || length % kBlockSize != 0)
        return false;
    unsigned char mac[kBlockSize];
    endes(in, key, mac);
    for (int at = kBlockSize; at < length; at += kBlockSize)
    {
        XOR(mac, in + at, mac);
        endes(mac, key, mac);
    }
    std::memcpy(out, mac, kBlockSize);
    return true;
}

} // namespace Common
