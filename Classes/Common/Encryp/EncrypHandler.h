// The process-wide string cipher: holds the selected algorithm and passes every call to it.
#pragma once

#include "Common/Encryp/EncrypAlgorithm.h"

#include <memory>

namespace Common
{

class EncrypHandler : public EncrypAlgorithm
{
public:
    static EncrypHandler* GetInstance();

    // Replaces the algorithm, and with it its key: select first, then set the key. Any type but
    // DES and AES leaves none.
    void SetAlgorithm(EncrypAlgorithmType type);
    EncrypAlgorithmType GetAlgorithmType() const { return m_type; }

    // Without an algorithm these do nothing and answer "".
    void SetKey(std::string key) override;
    std::string EncryptionString(const std::string& plain) override;
    std::string DecryptionString(const std::string& cipher) override;

private:
    EncrypHandler() = default;

    std::unique_ptr<EncrypAlgorithm> m_algorithm;
    EncrypAlgorithmType m_type = kEncrypNone;
};

} // namespace Common
