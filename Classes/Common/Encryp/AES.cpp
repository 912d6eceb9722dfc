#include "Common/Encryp/AES.h"

#include "Common/Encryp/CipherFrame.h"

#include <stdexcept>

namespace Common
{

AES::AES() : m_cipher(std::make_unique<CRijndael>())
{
}

AES::~AES() = default;

void AES::SetKey(std::string key)
{
    m_key = std::move(key);
}

void AES::prepareKey()
{
    if (m_key.size() % kBlockSize != 0)
        throw std::runtime_error("Key length error!");
    m_cipher->MakeKey(m_key.data(), CRijndael::sm_chain0, static_cast<int>(m_key.size()), kBlockSize);
}

std::string AES::EncryptionString(const std::string& plain)
{
    prepareKey();
    return cipherframe::seal(plain,
                             [this](const std::string& bytes)
                             {
                                 std::string out(bytes.size(), '\0');
                                 m_cipher->Encrypt(bytes.data(), out.data(),
                                                   static_cast<unsigned int>(bytes.size()), CRijndael::CBC);
                                 return out;
                             });
}

std::string AES::DecryptionString(const std::string& cipher)
{
    prepareKey();
    return cipherframe::open(cipher, kBlockSize,
                             [this](const std::string& bytes)
                             {
                                 std::string out(bytes.size(), '\0');
                                 m_cipher->Decrypt(bytes.data(), out.data(),
                                                   static_cast<unsigned int>(bytes.size()), CRijndael::CBC);
                                 return out;
                             });
}

} // namespace Common
