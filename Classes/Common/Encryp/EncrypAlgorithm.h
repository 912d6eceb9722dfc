// A string cipher with a key, as chosen through the encryption handler.
#pragma once

#include <string>

namespace Common
{

enum EncrypAlgorithmType
{
    kEncrypNone = 0,
    kEncrypDES = 1,
    kEncrypAES = 2,
};

class EncrypAlgorithm
{
public:
    virtual ~EncrypAlgorithm() = default;
    virtual void SetKey(std::string key) = 0;
    // The framed cipher text: the plain length as ten characters, the cipher blocks, 0xFF.
    virtual std::string EncryptionString(const std::string& plain) = 0;
    virtual std::string DecryptionString(const std::string& cipher) = 0;
};

} // namespace Common
