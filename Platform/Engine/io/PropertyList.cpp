/*
 * Turns XML property lists into nested values. readPropertyList fetches the text,
 * parsePropertyList checks the XML and its top dictionary, and readDict and readElement then call
 * each other down the tree. Failures up to the top dictionary are logged and give nothing.
 */
#include "Engine/io/PropertyList.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <cstdio>
#include <pugixml.hpp>

namespace engine
{
namespace
{

Value readElement(const pugi::xml_node& node);

ValueMap readDict(const pugi::xml_node& dict)
{
    ValueMap map;
    // Keys and values are siblings: a "w" key followed by an integer element 3 becomes map["w"] =
    // 3.0.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
    {
        pugi::xml_node value = key.next_sibling();
        // Steps over nodes that are not elements. A last key without a value ends on a null node
        // and gets an empty Value.
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        map[key.child_value()] = value ? readElement(value) : Value();
    }
    return map;
}

Value readElement(const pugi::xml_node& node)
{
    const std::string tag = node.name();
    if (tag == "dict")
        return readDict(node);
    if (tag == "array")
    {
        ValueVector list;
        for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling())
            if (item.type() == pugi::node_element)
                list.push_back(readElement(item));
        return list;
    }
    if (tag == "true")
        return true;
    if (tag == "false")
        return false;
    // Whole numbers become doubles too, so readers see one number type.
    if (tag == "integer" || tag == "real")
        return node.text().as_double();
    // Any other tag, not just "string", is kept as its text.
    return std::string(node.child_value());
}

} // namespace

std::optional<ValueMap> parsePropertyList(const std::string& text, const std::string& name)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed)
    {
        log("error: property list %s is damaged: %s", name.c_str(), parsed.description());
        return std::nullopt;
    }
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict)
    {
        log("error: property list %s has no top dictionary", name.c_str());
        return std::nullopt;
    }
    return readDict(dict);
}

std::optional<ValueMap> readPropertyList(const std::string& filename)
{
    const std::string text = FileUtils::getInstance()->getStringFromFile(filename);
    // An empty text stands for a file that is missing, unreadable or empty alike.
    if (text.empty())
    {
        log("error: property list %s is missing or empty", filename.c_str());
        return std::nullopt;
    }
    return parsePropertyList(text, filename);
}

bool parsePair(const std::string& text, float& first, float& second)
{
    // Blanks in the format match any run of spaces or none, so "{3, 4}" gives 3 and 4. On false
    // the first number may already be set: "{3}" stores 3.
    return std::sscanf(text.c_str(), " { %f , %f }", &first, &second) == 2;
}

bool parseRectText(const std::string& text, float& x, float& y, float& w, float& h)
{
    // "{{1,2},{30,40}}" fills x=1, y=2, w=30, h=40; fewer than four numbers give false.
    return std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) == 4;
}

} // namespace engine
