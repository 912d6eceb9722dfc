/*
 * Turns a JSON recipe into an XML property list by walking one table of fields. For each row,
 * valueText supplies the recipe's value or the table's default as bare text, and particlePlist
 * wraps it in the tag that the row's Kind calls for. A new field therefore needs only a new row,
 * while a new Kind also needs a case in the switch. Recipe members that the table does not name
 * are ignored.
 */
#include "Particles.h"

#include "Bake.h"

#include <sstream>

namespace bake
{
namespace
{

// Decides both how a recipe value is read and which tag surrounds it.
enum class Kind
{
    Real,
    Integer,
    Colour,
    Flag,
    Text
};

// The fallback is kept in the form valueText returns, so defaults and given values share one path.
// A colour is therefore written without braces, which the switch adds.
struct Field
{
    const char* key;
    Kind kind;
    const char* fallback;
};

// The format's fields, in the order the property list lists them.
const Field kFields[] = {
    {"texture", Kind::Text, ""},
    {"maxParticles", Kind::Integer, "40"},
    {"duration", Kind::Real, "0.3"},
    {"emissionRate", Kind::Real, "120"},
    {"life", Kind::Real, "0.6"},
    {"lifeVar", Kind::Real, "0.2"},
    {"angle", Kind::Real, "90"},
    {"angleVar", Kind::Real, "180"},
    {"speed", Kind::Real, "260"},
    {"speedVar", Kind::Real, "80"},
    {"gravityX", Kind::Real, "0"},
    {"gravityY", Kind::Real, "-600"},
    {"radialAccel", Kind::Real, "0"},
    {"radialAccelVar", Kind::Real, "0"},
    {"tangentialAccel", Kind::Real, "0"},
    {"tangentialAccelVar", Kind::Real, "0"},
    {"posVarX", Kind::Real, "20"},
    {"posVarY", Kind::Real, "20"},
    {"startSize", Kind::Real, "40"},
    {"startSizeVar", Kind::Real, "10"},
    {"endSize", Kind::Real, "16"},
    {"endSizeVar", Kind::Real, "4"},
    {"startSpin", Kind::Real, "0"},
    {"startSpinVar", Kind::Real, "180"},
    {"endSpin", Kind::Real, "0"},
    {"endSpinVar", Kind::Real, "360"},
    {"startColor", Kind::Colour, "1,1,1,1"},
    {"startColorVar", Kind::Colour, "0,0,0,0"},
    {"endColor", Kind::Colour, "1,1,1,0"},
    {"endColorVar", Kind::Colour, "0,0,0,0"},
    {"additive", Kind::Flag, "false"},
    {"positionType", Kind::Integer, "0"},
};

// Tries the forms specific to a kind first, then plain strings and numbers; a value that matches
// none of them yields the default and no error.
std::string valueText(const rapidjson::Value& recipe, const Field& field)
{
    const auto it = recipe.FindMember(field.key);
    if (it == recipe.MemberEnd())
        return field.fallback;
    const rapidjson::Value& v = it->value;
    // Only an array of exactly four counts as a colour, and its elements must be numbers: [1, 0.5,
    // 0, 1] becomes "1,0.5,0,1".
    if (field.kind == Kind::Colour && v.IsArray() && v.Size() == 4)
    {
        std::ostringstream out;
        for (rapidjson::SizeType i = 0; i < 4; ++i)
            out << (i ? "," : "") << v[i].GetDouble();
        return out.str();
    }
    if (field.kind == Kind::Flag && v.IsBool())
        return v.GetBool() ? "true" : "false";
    // A string goes through unchanged for any kind, so it must already have the form its tag
    // expects, such as "1,1,1,1" for a colour.
    if (v.IsString())
        return v.GetString();
    if (v.IsNumber())
    {
        std::ostringstream out;
        // GetInt needs a number stored as an integer: 40 qualifies, 40.0 is parsed as a double.
        if (field.kind == Kind::Integer)
            out << v.GetInt();
        else
            out << v.GetDouble();
        return out.str();
    }
    return field.fallback;
}

} // namespace

std::string particlePlist(const rapidjson::Value& recipe, std::string& error)
{
    // The one value without a usable default. Failure shows as an empty result with `error` set.
    if (stringOf(recipe, "texture").empty())
    {
        error = "a particle system needs a texture";
        return {};
    }
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const Field& field : kFields)
    {
        const std::string value = valueText(recipe, field);
        out << "<key>" << field.key << "</key>";
        switch (field.kind)
        {
        case Kind::Real:
            out << "<real>" << value << "</real>\n";
            break;
        case Kind::Integer:
            out << "<integer>" << value << "</integer>\n";
            break;
        case Kind::Colour:
            out << "<string>{" << value << "}</string>\n";
            break;
        case Kind::Flag:
            // A property list writes a boolean as an empty element; any text other than "true"
            // counts as false.
            out << (value == "true" ? "<true/>\n" : "<false/>\n");
            break;
        case Kind::Text:
            out << "<string>" << value << "</string>\n";
            break;
        }
    }
    out << "</dict>\n</plist>\n";
    return out.str();
}

} // namespace bake
