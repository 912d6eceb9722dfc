#include "Common/Encryp/DES.h"

#include "Common/Encryp/CipherFrame.h"

namespace Common
{

DES::DES() : m_cipher(std::make_unique<InnerDES>())
{
}

DES::~DES() = default;

void DES::SetKey(std::string key)
{
    m_key = std::move(key);
}

std::string DES::run(const std::string& bytes, bool decrypt)
{
    std::string key = m_key.substr(0, InnerDES::kKeySize);
    key.resize(InnerDES::kKeySize, '\0');
    std::string out(bytes.size(), '\0');
    m_cipher->CDesEnter(reinterpret_cast<const unsigned char*>(bytes.data()),
                        reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(bytes.size()),
                        reinterpret_cast<const unsigned char*>(key.data()), decrypt);
    return out;
}

std::string DES::EncryptionString(const std::string& plain)
{
    return cipherframe::seal(plain, [this](const std::string& bytes) { return run(bytes, false); });
}

std::string DES::DecryptionString(const std::string& cipher)
{
    return cipherframe::open(cipher, InnerDES::kBlockSize,
                             [this](const std::string& bytes) { return run(bytes, true); });
}

} // namespace Common
