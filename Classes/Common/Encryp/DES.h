// The DES string cipher: DES in ECB mode under the first 8 bytes of the key, in the shared frame.
#pragma once

#include "Common/Encryp/EncrypAlgorithm.h"
#include "Common/Encryp/InnerDES.h"

#include <memory>

namespace Common
{

class DES : public EncrypAlgorithm
{
public:
    DES();
    ~DES() override;

    // Only the first 8 bytes count; a shorter key is extended with zero bytes.
    void SetKey(std::string key) override;
    std::string GetKey() const { return m_key; }
    std::string EncryptionString(const std::string& plain) override;
    std::string DecryptionString(const std::string& cipher) override;

private:
    std::string run(const std::string& bytes, bool decrypt);

    std::unique_ptr<InnerDES> m_cipher;
    std::string m_key;
};

} // namespace Common
