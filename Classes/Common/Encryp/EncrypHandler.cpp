#include "Common/Encryp/EncrypHandler.h"

#include "Common/Encryp/AES.h"
#include "Common/Encryp/DES.h"

namespace Common
{

EncrypHandler* EncrypHandler::GetInstance()
{
    static EncrypHandler* instance = new EncrypHandler();
    return instance;
}

void EncrypHandler::SetAlgorithm(EncrypAlgorithmType type)
{
    m_algorithm.reset();
    m_type = kEncrypNone;
    switch (type)
    {
    case kEncrypDES:
        m_algorithm = std::make_unique<DES>();
        break;
    case kEncrypAES:
        m_algorithm = std::make_unique<AES>();
        break;
    default:
        return;
    }
    m_type = type;
}

void EncrypHandler::SetKey(std::string key)
{
    if (m_algorithm)
        m_algorithm->SetKey(std::move(key));
}

std::string EncrypHandler::EncryptionString(const std::string& plain)
{
    return m_algorithm ? m_algorithm->EncryptionString(plain) : std::string();
}

std::string EncrypHandler::DecryptionString(const std::string& cipher)
{
    return m_algorithm ? m_algorithm->DecryptionString(cipher) : std::string();
}

} // namespace Common
