// SVG sources: templates with {{parameters}}, the shared definitions every picture may use, and
// rendering with librsvg.
#pragma once

#include "Image.h"

#include <rapidjson/document.h>

#include <map>
#include <string>

namespace bake
{

using Params = std::map<std::string, std::string>;

class SvgLibrary
{
public:
    // `artDir` holds defs.svg, whose <defs> block is given to every picture.
    explicit SvgLibrary(std::string artDir);

    bool load(std::string& error);
    const std::string& definitions() const { return m_defs; }
    const std::string& artDir() const { return m_artDir; }

    // The template file's text with every {{key}} replaced and the shared definitions inserted.
    bool compose(const std::string& file, const Params& params, std::string& svg, std::string& error) const;
    // Draws an SVG document into a picture of the given pixel size (its viewBox is fitted).
    static bool render(const std::string& svg, int width, int height, Image& out, std::string& error);

private:
    bool expand(const std::string& file, const Params& params, std::string& svg, std::string& error,
                int depth) const;

    std::string m_artDir;
    std::string m_defs;
};

// What an inventory entry gives its template: its "params", and its size as W and H.
Params paramsOf(const rapidjson::Value& entry);

// {{key}} substitution; false, naming the key, when a key has no value.
bool substitute(const std::string& text, const Params& params, std::string& out, std::string& error);

} // namespace bake
