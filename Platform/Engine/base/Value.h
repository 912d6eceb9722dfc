// A loosely typed value tree, as read from property lists: numbers, text, booleans, maps, lists.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine
{

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value
{
public:
    Value() = default;
    Value(bool v) : m_value(v) {}
    Value(int v) : m_value(static_cast<double>(v)) {}
    Value(double v) : m_value(v) {}
    Value(std::string v) : m_value(std::move(v)) {}
    Value(const char* v) : m_value(std::string(v)) {}
    Value(ValueMap v) : m_value(std::make_shared<ValueMap>(std::move(v))) {}
    Value(ValueVector v) : m_value(std::make_shared<ValueVector>(std::move(v))) {}

    bool isNull() const { return m_value.index() == 0; }

    // Conversions are lenient: text holding a number reads as that number, and a missing or
    // mismatched value reads as the fallback.
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    int asInt(int fallback = 0) const { return static_cast<int>(asDouble(fallback)); }
    bool asBool(bool fallback = false) const;
    std::string asString() const;
    // Empty when the value is not a map.
    const ValueMap& asMap() const;

private:
    std::variant<std::monostate, bool, double, std::string, std::shared_ptr<ValueMap>,
                 std::shared_ptr<ValueVector>>
        m_value;
};

// The entry of a map, or a null value.
const Value& lookup(const ValueMap& map, const std::string& key);

} // namespace engine
