/*
 * Reads the held variant as a number, boolean, text or map by testing its alternatives in turn.
 * Map reads and lookups that find nothing return references to static empty values, so lookups can
 * be chained without null checks.
 */
#include "Engine/base/Value.h"

#include <cstdlib>

namespace engine
{

double Value::asDouble(double fallback) const
{
    if (const double* d = std::get_if<double>(&m_value))
        return *d;
    if (const bool* b = std::get_if<bool>(&m_value))
        return *b ? 1 : 0;
    if (const std::string* s = std::get_if<std::string>(&m_value))
    {
        char* end = nullptr;
        const double parsed = std::strtod(s->c_str(), &end);
        // strtod stops at the first character that does not fit, so "12px" gives 12; text that
        // does not begin with a number gives the fallback.
        return end != s->c_str() ? parsed : fallback;
    }
    return fallback;
}

bool Value::asBool(bool fallback) const
{
    if (const bool* b = std::get_if<bool>(&m_value))
        return *b;
    // Any other text is false; the fallback is not used for text.
    if (const std::string* s = std::get_if<std::string>(&m_value))
        return *s == "true" || *s == "1";
    if (const double* d = std::get_if<double>(&m_value))
        return *d != 0;
    return fallback;
}

std::string Value::asString() const
{
    if (const std::string* s = std::get_if<std::string>(&m_value))
        return *s;
    if (const double* d = std::get_if<double>(&m_value))
    {
        // to_string writes six decimals: 2.5 becomes "2.500000" and is cut to "2.5", while 3 is
        // cut to "3." and then loses the point.
        std::string text = std::to_string(*d);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }
    if (const bool* b = std::get_if<bool>(&m_value))
        return *b ? "true" : "false";
    return "";
}

const ValueMap& Value::asMap() const
{
    static const ValueMap empty;
    const auto* map = std::get_if<std::shared_ptr<ValueMap>>(&m_value);
    return map ? **map : empty;
}

const Value& lookup(const ValueMap& map, const std::string& key)
{
    static const Value null;
    const auto it = map.find(key);
    // The reference is good only as long as the entry stays in the map.
    return it == map.end() ? null : it->second;
}

} // namespace engine
