/*
 * Keeps typed settings in memory and mirrors them to a JSON file in the writable folder. Getters
 * and setters take the mutex and call ensureLoaded, which reads the file at first use and again
 * once the writable folder has changed. A changed or deleted value rewrites the whole file at
 * once. find, ensureLoaded and save take no lock themselves and count on the caller to hold it.
 */
#include "Engine/io/UserDefault.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace engine
{

UserDefault* UserDefault::getInstance()
{
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::filePath()
{
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::ensureLoaded()
{
    const std::string path = filePath();
    if (path == m_loadedFrom)
        return;
    // Noted before reading, so a missing or damaged file is tried once and not at every call.
    m_loadedFrom = path;
    // Settings from the former folder must not mix with those of the new one.
    m_values.clear();
    const std::string text = FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty())
        return;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject())
    {
        log("UserDefault: %s is damaged; starting with empty settings", path.c_str());
        return;
    }
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it)
    {
        const std::string key = it->name.GetString();
        const auto& v = it->value;
        if (v.IsBool())
            m_values[key] = v.GetBool();
        else if (v.IsInt64())
            m_values[key] = static_cast<long long>(v.GetInt64());
        else if (v.IsNumber())
            m_values[key] = v.GetDouble();
        else if (v.IsString())
            m_values[key] = std::string(v.GetString(), v.GetStringLength());
    }
}

void UserDefault::save()
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : m_values)
    {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        if (const auto* b = std::get_if<bool>(&value))
            writer.Bool(*b);
        else if (const auto* i = std::get_if<long long>(&value))
            writer.Int64(*i);
        else if (const auto* d = std::get_if<double>(&value))
            writer.Double(*d);
        else
        {
            // The string is the last type the value can hold, so this get cannot throw.
            const auto& s = std::get<std::string>(value);
            writer.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
        }
    }
    writer.EndObject();
    auto* files = FileUtils::getInstance();
    // On the first save the player's folder may not exist yet.
    files->createDirectory(files->getWritablePath());
    // The target is the file the values were loaded from, so ensureLoaded must have run before. If
    // writing fails, the values still hold in memory.
    if (!files->writeStringToFile(buffer.GetString(), m_loadedFrom))
        log("UserDefault: could not write %s", m_loadedFrom.c_str());
}

// The pointer leads into m_values, so use it only under the lock and before the map changes. A
// null key is answered like an unknown one.
const UserDefault::Value* UserDefault::find(const char* key)
{
    ensureLoaded();
    if (!key)
        return nullptr;
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void UserDefault::set(const char* key, Value value)
{
    if (!key || !*key)
        return;
    std::lock_guard lock(m_mutex);
    ensureLoaded();
    auto it = m_values.find(key);
    // An equal value costs no disk write. The type counts as well: a stored whole 1 and a new 1.0
    // differ, so the file is written.
    if (it != m_values.end() && it->second == value)
        return;
    m_values[key] = std::move(value);
    save();
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue)
{
    std::lock_guard lock(m_mutex);
    const Value* v = find(key);
    if (!v)
        return defaultValue;
    if (const auto* b = std::get_if<bool>(v))
        return *b;
    if (const auto* i = std::get_if<long long>(v))
        return *i != 0;
    // Exactly "true" counts as true; "1" or "TRUE" gives false. A stored double falls through to
    // the default.
    if (const auto* s = std::get_if<std::string>(v))
        return *s == "true";
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue)
{
    std::lock_guard lock(m_mutex);
    const Value* v = find(key);
    if (!v)
        return defaultValue;
    if (const auto* i = std::get_if<long long>(v))
        return static_cast<int>(*i);
    // The cast cuts the fraction off: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* d = std::get_if<double>(v))
        return static_cast<int>(*d);
    if (const auto* b = std::get_if<bool>(v))
        return *b ? 1 : 0;
    // atoi reads leading digits: "12px" gives 12, and text without a number gives 0, not the
    // default.
    return std::atoi(std::get<std::string>(*v).c_str());
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue)
{
    std::lock_guard lock(m_mutex);
    const Value* v = find(key);
    if (!v)
        return defaultValue;
    if (const auto* d = std::get_if<double>(v))
        return *d;
    // A double such as 2.0 may have been written to the file by hand as 2 and loaded as a whole
    // number, so that type is accepted too.
    if (const auto* i = std::get_if<long long>(v))
        return static_cast<double>(*i);
    if (const auto* b = std::get_if<bool>(v))
        return *b ? 1.0 : 0.0;
    return std::atof(std::get<std::string>(*v).c_str());
}

float UserDefault::getFloatForKey(const char* key, float defaultValue)
{
    // Takes no lock here, since getDoubleForKey does.
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    std::lock_guard lock(m_mutex);
    const Value* v = find(key);
    if (!v)
        return defaultValue;
    if (const auto* s = std::get_if<std::string>(v))
        return *s;
    if (const auto* i = std::get_if<long long>(v))
        return std::to_string(*i);
    // to_string writes six decimals, so 0.5 becomes "0.500000".
    if (const auto* d = std::get_if<double>(v))
        return std::to_string(*d);
    return std::get<bool>(*v) ? "true" : "false";
}

void UserDefault::setBoolForKey(const char* key, bool value)
{
    set(key, value);
}
void UserDefault::setIntegerForKey(const char* key, int value)
{
    set(key, static_cast<long long>(value));
}
// Every float fits a double exactly, so the cast in getFloatForKey gives the same value back.
void UserDefault::setFloatForKey(const char* key, float value)
{
    set(key, static_cast<double>(value));
}
void UserDefault::setStringForKey(const char* key, const std::string& value)
{
    set(key, value);
}

void UserDefault::deleteValueForKey(const char* key)
{
    std::lock_guard lock(m_mutex);
    ensureLoaded();
    // erase tells how many entries went, so deleting an unknown key leaves the file untouched.
    if (key && m_values.erase(key) > 0)
        save();
}

bool UserDefault::hasKey(const char* key)
{
    std::lock_guard lock(m_mutex);
    // Any stored type counts, even a false or an empty string.
    return find(key) != nullptr;
}

} // namespace engine
