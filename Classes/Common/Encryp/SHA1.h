// SHA-1 digests (FIPS 180-4), fed in pieces; one object serves one message.
#pragma once

#include <cstdint>

class SHA1
{
public:
    static constexpr int kDigestSize = 20;

    SHA1();
    // Wipes the state so that no trace of the message stays in memory.
    ~SHA1();
    SHA1(const SHA1&) = delete;
    SHA1& operator=(const SHA1&) = delete;

    // data must not be null and num must be above 0.
    void addBytes(const char* data, int num);
    // Pads the message and answers a buffer of 20 bytes from malloc; the caller frees it.
    unsigned char* getDigest();

    static uint32_t lrot(uint32_t x, int bits);
    static void storeBigEndianUint32(unsigned char* byte, uint32_t num);
    // Writes each byte as " %02x" to standard output.
    static void hexPrinter(unsigned char* c, int l);

private:
    static constexpr int kBlockSize = 64;

    void process();

    uint32_t H0, H1, H2, H3, H4;
    unsigned char bytes[kBlockSize];
    int unprocessedBytes;
    uint32_t size; // message bytes so far
};
