// Single DES (FIPS 46-3) over buffers in ECB mode, a DES CBC-MAC, and the bit-level steps of DES.
#pragma once

namespace Common
{

class InnerDES
{
public:
    static constexpr int kBlockSize = 8;
    static constexpr int kKeySize = 8;
    static constexpr int kRounds = 16;

    // ECB over length bytes. Encrypting pads a last partial block with zeros, so out needs room
    // for length rounded up to 8; decrypting needs a multiple of 8. False when refused.
    bool CDesEnter(const unsigned char* in, unsigned char* out, int length, const unsigned char* key,
                   bool decrypt);
    // CBC-MAC with a zero start block and no padding (ISO/IEC 9797-1 algorithm 1); length must be
    // a multiple of 8 and at least 16.
    bool CDesMac(const unsigned char* in, unsigned char* out, int length, const unsigned char* key);

    // out = a XOR b over one block; out may be a.
    void XOR(const unsigned char* a, const unsigned char* b, unsigned char* out);
    void endes(const unsigned char* in, const unsigned char* key, unsigned char* out);
    void undes(const unsigned char* in, const unsigned char* key, unsigned char* out);
    // Each round key: 48 bits, most significant first, in 6 bytes followed by 2 zero bytes.
    void GenSubKey(const unsigned char* key, unsigned char subKeys[kRounds][kBlockSize]);
    // The S-boxes and P of the round function: 48 bits in, 32 bits out in the first 4 bytes.
    void SReplace(unsigned char* block);
    void ASCII2Bin(const unsigned char* in, unsigned char* bits);
    void Bin2ASCII(const unsigned char* bits, unsigned char* out);

private:
    void crypt(const unsigned char* in, const unsigned char* key, unsigned char* out, bool decrypt);
};

} // namespace Common
