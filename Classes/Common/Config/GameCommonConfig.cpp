/*
 * Reads a JSON configuration file into GameCommonConfig through its setters, in the fixed order
 * GameTag, DesignResolution, Debug. Each reader stops at the first missing or mistyped member, and
 * the constructor marks the object as inited only when all three succeed. GetInstance hands out
 * the object only in that state, so its callers must be ready for null.
 */
#include "Common/Config/GameCommonConfig.h"

#include "Common/Log/Logger.h"
#include "Engine/io/FileUtils.h"

#include <rapidjson/document.h>

namespace Common
{

namespace
{

using Value = rapidjson::Value;

// A value of the wanted JSON type, or false; the resolution is an integer, kept as double.
bool take(const Value& value, std::string& out)
{
    if (!value.IsString())
        return false;
    // The length is passed along, so a zero character inside the string does not cut it short.
    out.assign(value.GetString(), value.GetStringLength());
    return true;
}

bool take(const Value& value, double& out)
{
    // Strict about the type: 1080 is accepted, while 1080.0, "1080" and 3000000000 (beyond int)
    // are refused.
    if (!value.IsInt())
        return false;
    out = value.GetInt();
    return true;
}

bool take(const Value& value, bool& out)
{
    if (!value.IsBool())
        return false;
    out = value.GetBool();
    return true;
}

// Stores one member through its setter; false, which ends the reading, when it is missing or of
// another type.
template <typename T>
bool readMember(const Value& group, const char* key, GameCommonConfig& config,
                void (GameCommonConfig::*set)(const T&))
{
    // The setter's parameter type fixes T, and T picks the take overload: a setter taking a double
    // means that the file must hold an integer.
    const auto it = group.FindMember(key);
    T value{};
    if (it == group.MemberEnd() || !take(it->value, value))
        return false;
    (config.*set)(value);
    return true;
}

const Value* groupOf(const Value& root, const char* key)
{
    const auto it = root.FindMember(key);
    // The pointer leads into the parsed document and is valid only while that document lives.
    // FindMember needs an object, which the constructor checks for the root and this line for the
    // group.
    return it != root.MemberEnd() && it->value.IsObject() ? &it->value : nullptr;
}

bool readGameTag(const Value& root, GameCommonConfig& config)
{
    const Value* tag = groupOf(root, "GameTag");
    return tag && readMember(*tag, "Name", config, &GameCommonConfig::setName) &&
           readMember(*tag, "ID", config, &GameCommonConfig::setID) &&
           readMember(*tag, "Version", config, &GameCommonConfig::setVerson);
}

bool readResolution(const Value& root, GameCommonConfig& config)
{
    const Value* resolution = groupOf(root, "DesignResolution");
    return resolution && readMember(*resolution, "Width", config, &GameCommonConfig::setWidth) &&
           readMember(*resolution, "Height", config, &GameCommonConfig::setHeight);
}

bool readDebug(const Value& root, GameCommonConfig& config)
{
    const Value* debug = groupOf(root, "Debug");
    return debug && readMember(*debug, "DebugMode", config, &GameCommonConfig::setDebugMode) &&
           readMember(*debug, "DebugInfo", config, &GameCommonConfig::setDebugInfo) &&
           readMember(*debug, "DebugPay", config, &GameCommonConfig::setDebugPay) &&
           readMember(*debug, "PayResult", config, &GameCommonConfig::setPayResult) &&
           readMember(*debug, "DeviceID", config, &GameCommonConfig::setDeviceID);
}

} // namespace

GameCommonConfig* GameCommonConfig::GetInstance()
{
    // Built once, so a later call does not read the file again after a failed attempt; the inited
    // flag is tested on every call.
    static GameCommonConfig* instance = new GameCommonConfig();
    return instance->getInited() ? instance : nullptr;
}

GameCommonConfig::GameCommonConfig(const std::string& fileName)
{
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    // An empty text also counts as a parse error, so it ends here before a setter has run.
    if (document.HasParseError())
    {
        Logger::log_error("get json data err! error code = %d", static_cast<int>(document.GetParseError()));
        return;
    }
    // A stop part-way is silent; the fields read so far keep their values.
    if (document.IsObject() && readGameTag(document, *this) && readResolution(document, *this) &&
        readDebug(document, *this))
        setInited(true);
}

} // namespace Common
