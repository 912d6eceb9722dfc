// The AES string cipher: Rijndael with 16-byte blocks in CBC mode from the all-zero chain, under
// the whole key, in the shared frame.
#pragma once

#include "Common/Encryp/EncrypAlgorithm.h"
#include "Common/Encryp/Rijndael.h"

#include <memory>

namespace Common
{

class AES : public EncrypAlgorithm
{
public:
    AES();
    ~AES() override;

    void SetKey(std::string key) override;
    std::string GetKey() const { return m_key; }
    // Both throw std::runtime_error for a key that is not 16 or 32 bytes long.
    std::string EncryptionString(const std::string& plain) override;
    std::string DecryptionString(const std::string& cipher) override;

private:
    static constexpr int kBlockSize = 16;
    // Restarts the chain, so that every call stands alone.
    void prepareKey();

    std::unique_ptr<CRijndael> m_cipher;
    std::string m_key;
};

} // namespace Common
