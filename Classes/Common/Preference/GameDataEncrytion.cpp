#include "Common/Preference/GameDataEncrytion.h"

#include "Common/Encryp/Base64.h"
#include "Common/Encryp/MD5.h"
#include "Common/Encryp/SHA1.h"
#include "Common/Helper/CommonHelper.h"
#include "Common/Log/Logger.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/UserDefault.h"

#include <cstdio>
#include <cstring>

namespace Common
{

namespace
{

constexpr int kDigestSize = SHA1::kDigestSize;
constexpr int kCheckLineLimit = 256; // 255 characters and the terminator

std::string base64Of(const std::string& text)
{
    return base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<unsigned int>(text.size()));
}

std::string verifyKeyOf(const std::string& storedKey)
{
    return base64Of(storedKey) + GameDataEncrytion::kVerifySuffix;
}

engine::Data dataOf(const std::string& bytes)
{
    engine::Data data;
    data.copy(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return data;
}

} // namespace

GameDataEncrytion* GameDataEncrytion::GetInstance()
{
    static GameDataEncrytion* instance = new GameDataEncrytion();
    return instance;
}

void GameDataEncrytion::SaveIntData(std::string key, int value)
{
    SaveData(std::move(key), CommonHelper::Int2String(value));
}

void GameDataEncrytion::SaveLongData(std::string key, long value)
{
    SaveData(std::move(key), CommonHelper::Long2String(value));
}

void GameDataEncrytion::SaveFloatData(std::string key, float value)
{
    SaveData(std::move(key), CommonHelper::Float2String(value));
}

void GameDataEncrytion::SaveBoolData(std::string key, bool value)
{
    SaveData(std::move(key), CommonHelper::Bool2String(value));
}

void GameDataEncrytion::SaveStringData(std::string key, std::string value)
{
    SaveData(std::move(key), std::move(value));
}

template <typename T, typename Convert>
StorageData<T> GameDataEncrytion::readAs(std::string key, Convert convert)
{
    StorageData<T> result;
    std::string text;
    result.valid = GetData(std::move(key), text);
    if (result.valid)
        result.value = convert(text);
    return result;
}

StorageData<int> GameDataEncrytion::GetIntData(std::string key)
{
    return readAs<int>(std::move(key), CommonHelper::String2Int);
}

StorageData<long> GameDataEncrytion::GetLongData(std::string key)
{
    return readAs<long>(std::move(key), CommonHelper::String2Long);
}

StorageData<float> GameDataEncrytion::GetFloatData(std::string key)
{
    return readAs<float>(std::move(key), CommonHelper::String2Float);
}

StorageData<bool> GameDataEncrytion::GetBoolData(std::string key)
{
    return readAs<bool>(std::move(key),
                        [](const std::string& text) { return CommonHelper::String2Int(text) != 0; });
}

StorageData<std::string> GameDataEncrytion::GetStringData(std::string key)
{
    StorageData<std::string> result;
    result.valid = GetData(std::move(key), result.value);
    return result;
}

void GameDataEncrytion::SaveData(std::string key, std::string value)
{
    const std::string storedKey = base64Of(key);
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(storedKey.c_str(), base64Of(value));
    const engine::Data digest = GetSHA1Digest(storedKey, value);
    settings->setStringForKey(
        verifyKeyOf(storedKey).c_str(),
        std::string(reinterpret_cast<const char*>(digest.getBytes()), digest.getSize()));
    settings->flush();
    SaveMD5();
}

bool GameDataEncrytion::GetData(std::string key, std::string& out)
{
    const std::string storedKey = base64Of(key);
    auto* settings = engine::UserDefault::getInstance();
    const std::string stored = settings->getStringForKey(storedKey.c_str());
    if (stored.empty())
    {
        Logger::log_warn("GetData can not find data! Name = %s", storedKey.c_str());
        return false;
    }
    const std::string value = base64_decode(stored);
    if (value.empty())
    {
        out.clear();
        return false;
    }
    const engine::Data digest = GetSHA1Digest(storedKey, value);
    const engine::Data check = dataOf(settings->getStringForKey(verifyKeyOf(storedKey).c_str()));
    if (!check.isNull() && VerifyUserData(check, digest))
    {
        Logger::log_info("Data verify right! Name = %s", storedKey.c_str());
        out = value;
        return true;
    }
    Logger::log_warn("Data verify wrong! Name = %s", storedKey.c_str());
    out.clear();
    return false;
}

engine::Data GameDataEncrytion::GetSHA1Digest(std::string first, std::string second)
{
    SHA1 sha;
    // An empty part adds nothing to the digest.
    for (const std::string* part : {&first, &second})
        if (!part->empty())
            sha.addBytes(part->data(), static_cast<int>(part->size()));
    engine::Data digest;
    if (unsigned char* bytes = sha.getDigest())
        digest.fastSet(bytes, kDigestSize);
    return digest;
}

bool GameDataEncrytion::VerifyUserData(const engine::Data& a, const engine::Data& b)
{
    if (a.getSize() < static_cast<size_t>(kDigestSize) || b.getSize() < static_cast<size_t>(kDigestSize))
        return false;
    return DataCMP(a.getBytes(), b.getBytes(), kDigestSize);
}

bool GameDataEncrytion::DataCMP(const unsigned char* a, const unsigned char* b, int n)
{
    return std::memcmp(a, b, static_cast<size_t>(n)) == 0;
}

std::string GameDataEncrytion::settingsFileDigest()
{
    const std::string path = engine::UserDefault::getInstance()->filePath();
    return MD5().md5(engine::FileUtils::getInstance()->getStringFromFile(path));
}

std::string GameDataEncrytion::checkFilePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kCheckFileName;
}

bool GameDataEncrytion::SaveMD5()
{
    const std::string digest = settingsFileDigest();
    FILE* file = std::fopen(checkFilePath().c_str(), "w");
    if (!file)
    {
        Logger::log_error("Can not write MD5 data to file!");
        return false;
    }
    const bool written = std::fwrite(digest.data(), 1, digest.size(), file) == digest.size();
    if (std::fclose(file) != 0 || !written)
    {
        Logger::log_error("Can not write MD5 data to file!");
        return false;
    }
    return true;
}

bool GameDataEncrytion::VerifyMD5()
{
    const std::string digest = settingsFileDigest();
    FILE* file = std::fopen(checkFilePath().c_str(), "r");
    if (!file)
    {
        Logger::log_error("Can not open MD5 data file!");
        return false;
    }
    char line[kCheckLineLimit] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    return read && digest == line;
}

bool GameDataEncrytion::IsDataFileValid()
{
    return VerifyMD5();
}

} // namespace Common
