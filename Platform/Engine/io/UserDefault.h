// The key-value settings store. Every write reaches the disk before it returns, and the file is
// replaced atomically, so a crash never loses an acknowledged value or leaves a torn file.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine
{

class UserDefault
{
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);
    bool hasKey(const char* key);

    // Values are written at once; kept for callers that flush by habit.
    void flush() {}

    // The file in the writable folder; reloads when the folder has changed since the last use.
    std::string filePath();
    static constexpr const char* kFileName = "UserDefault.json";

private:
    using Value = std::variant<bool, long long, double, std::string>;
    UserDefault() = default;
    void ensureLoaded();
    void set(const char* key, Value value);
    const Value* find(const char* key);
    void save();

    std::recursive_mutex m_mutex;
    std::map<std::string, Value> m_values;
    std::string m_loadedFrom;
};

} // namespace engine
