/*
 * Parses JSON files, with comments and trailing commas allowed, turns values back into text, and
 * reads single members with a fallback when they are absent or of the wrong type.
 */
#include "Bake.h"

#include <cstdio>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace bake
{

std::string jsonText(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The value replays itself into the writer, which yields compact text without line breaks.
    value.Accept(writer);
    return buffer.GetString();
}

bool parseJsonFile(const std::string& path, rapidjson::Document& doc, std::string& error)
{
    std::string text;
    if (!readFile(path, text))
    {
        error = "cannot read " + path;
        return false;
    }
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.c_str());
    if (doc.HasParseError())
    {
        error = path + ": JSON error at offset " + std::to_string(doc.GetErrorOffset());
        return false;
    }
    return true;
}

std::string stringOf(const rapidjson::Value& v, const char* key, const std::string& fallback)
{
    // FindMember may only be called on an object, so other values leave here with the fallback.
    if (!v.IsObject())
        return fallback;
    const auto it = v.FindMember(key);
    if (it == v.MemberEnd())
        return fallback;
    if (it->value.IsString())
        return it->value.GetString();
    if (it->value.IsNumber())
    {
        char buf[64];
        // A number is accepted as text with six significant digits: 2.50 becomes "2.5", 1234567
        // becomes "1.23457e+06".
        std::snprintf(buf, sizeof buf, "%g", it->value.GetDouble());
        return buf;
    }
    return fallback;
}

double numberOf(const rapidjson::Value& v, const char* key, double fallback)
{
    if (!v.IsObject())
        return fallback;
    const auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : fallback;
}

} // namespace bake
