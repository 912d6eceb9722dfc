// Typed values in the engine's settings store, kept so that a value edited by hand is noticed
// when it is read back: each value is stored as base64 under the base64 form of its key, next to
// a check entry holding a SHA-1 digest of key and value. After every write the MD5 digest of the
// whole settings file goes to the check file "MD5", which IsDataFileValid compares.
#pragma once

#include "Engine/base/Data.h"

#include <string>

namespace Common
{

// The result of a typed read: valid when the value was found and its check entry matched.
template <typename T>
struct StorageData
{
    T value{};
    bool valid = true;
};

class GameDataEncrytion
{
public:
    static constexpr const char* kCheckFileName = "MD5";
    static constexpr const char* kVerifySuffix = ".Verify";

    static GameDataEncrytion* GetInstance();

    void SaveIntData(std::string key, int value);
    void SaveLongData(std::string key, long value);
    void SaveFloatData(std::string key, float value);
    void SaveBoolData(std::string key, bool value);
    void SaveStringData(std::string key, std::string value);

    StorageData<int> GetIntData(std::string key);
    StorageData<long> GetLongData(std::string key);
    StorageData<float> GetFloatData(std::string key);
    StorageData<bool> GetBoolData(std::string key);
    StorageData<std::string> GetStringData(std::string key);

    void SaveData(std::string key, std::string value);
    // False, with out emptied, when the value is missing, empty or fails its check; a key never
    // saved leaves out as it was.
    bool GetData(std::string key, std::string& out);

    // SHA-1 over first, then second: 20 bytes.
    engine::Data GetSHA1Digest(std::string first, std::string second);
    // Compares the first 20 bytes; a buffer shorter than that never matches.
    bool VerifyUserData(const engine::Data& a, const engine::Data& b);
    bool DataCMP(const unsigned char* a, const unsigned char* b, int n);

    bool SaveMD5();
    bool VerifyMD5();
    bool IsDataFileValid();

private:
    GameDataEncrytion() = default;
    // Reads the value text and converts it when it is there.
    template <typename T, typename Convert>
    StorageData<T> readAs(std::string key, Convert convert);
    std::string settingsFileDigest();
    std::string checkFilePath();
};

} // namespace Common
