/*
 * Turns SVG templates into finished documents and draws them into images. A template has its
 * placeholders filled first, then its includes are expanded recursively, each with parameters of
 * its own, and last the shared definitions go into the outermost root element. The definitions
 * come from load, which has to succeed before compose or nothing is inserted. Rendering is
 * independent of that state and takes any SVG text.
 */
#include "Svg.h"

#include "Bake.h"

#include <librsvg/rsvg.h>

namespace bake
{

SvgLibrary::SvgLibrary(std::string artDir) : m_artDir(std::move(artDir))
{
}

bool SvgLibrary::load(std::string& error)
{
    std::string text;
    if (!readFile(m_artDir + "/defs.svg", text))
    {
        error = "cannot read defs.svg";
        return false;
    }
    // The first opening and the last closing tag are taken, so several <defs> blocks are kept
    // together with whatever stands between them.
    const size_t begin = text.find("<defs>");
    const size_t end = text.rfind("</defs>");
    if (begin == std::string::npos || end == std::string::npos || end < begin)
    {
        error = "defs.svg has no <defs> block";
        return false;
    }
    // 7 is the length of "</defs>", so the closing tag is part of the kept block.
    m_defs = text.substr(begin, end + 7 - begin);
    return true;
}

Params paramsOf(const rapidjson::Value& entry)
{
    Params params;
    const auto it = entry.FindMember("params");
    // Strings go in without their quotes; other values go in as their JSON text, so a number can
    // be written either way.
    if (it != entry.MemberEnd() && it->value.IsObject())
        for (const auto& p : it->value.GetObject())
            params[p.name.GetString()] = p.value.IsString() ? p.value.GetString() : jsonText(p.value);
    if (entry.HasMember("size"))
    {
        // emplace does not overwrite, so a W or H given in "params" wins over the one from "size".
        params.emplace("W", jsonText(entry["size"][0]));
        params.emplace("H", jsonText(entry["size"][1]));
    }
    return params;
}

// Copies the text between placeholders and the values in their place, in one pass. Inserted values
// are not scanned again, so a {{key}} inside a value stays as it is. An opening {{ without a later
// }} ends the search and is copied as plain text.
bool substitute(const std::string& text, const Params& params, std::string& out, std::string& error)
{
    out.clear();
    out.reserve(text.size());
    size_t at = 0;
    while (true)
    {
        const size_t open = text.find("{{", at);
        if (open == std::string::npos)
            break;
        const size_t close = text.find("}}", open);
        if (close == std::string::npos)
            break;
        out.append(text, at, open - at);
        const std::string key = text.substr(open + 2, close - open - 2);
        const auto found = params.find(key);
        if (found == params.end())
        {
            error = "no value for {{" + key + "}}";
            return false;
        }
        out += found->second;
        at = close + 2;
    }
    out.append(text, at, std::string::npos);
    return true;
}

namespace
{

// <include src="file.svg" x=".." y=".." w=".." h=".." with="key=value,key=value"/> places another
// source, drawn with its own parameters, as a nested <svg> at that spot.
std::string attribute(const std::string& tag, const std::string& name)
{
    // The leading space and the =" make the whole name match: looking for x does not hit the end
    // of a longer name such as max. A missing attribute yields an empty string.
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos)
        return {};
    const size_t begin = at + key.size();
    return tag.substr(begin, tag.find('"', begin) - begin);
}

// Splits "a=1,b=2" into two parameters. Only the first = of an item divides it, so "a=b=c" gives a
// the value "b=c"; a value cannot hold a comma, and items without = are skipped.
Params withParams(const std::string& list)
{
    Params out;
    size_t at = 0;
    while (at < list.size())
    {
        size_t end = list.find(',', at);
        if (end == std::string::npos)
            end = list.size();
        const std::string item = list.substr(at, end - at);
        const size_t eq = item.find('=');
        if (eq != std::string::npos)
            out[item.substr(0, eq)] = item.substr(eq + 1);
        at = end + 1;
    }
    return out;
}

// The outermost file has depth 0, so files at depths 0 to 3 may include others and one at depth 4
// may not. This also ends a file that includes itself.
constexpr int kMaxIncludeDepth = 4;

} // namespace

bool SvgLibrary::expand(const std::string& file, const Params& params, std::string& svg, std::string& error,
                        int depth) const
{
    std::string text;
    if (!readFile(m_artDir + "/" + file, text))
    {
        error = "cannot read " + file;
        return false;
    }
    // Placeholders are filled before includes are looked for, so the attributes of an <include>
    // may themselves contain {{key}} from the enclosing file.
    if (!substitute(text, params, svg, error))
    {
        error = file + ": " + error;
        return false;
    }
    size_t at = 0;
    while ((at = svg.find("<include ", at)) != std::string::npos)
    {
        const size_t end = svg.find("/>", at);
        if (end == std::string::npos || depth >= kMaxIncludeDepth)
        {
            error = file + ": bad <include>";
            return false;
        }
        const std::string tag = svg.substr(at, end + 2 - at);
        // An included file sees only its "with" list plus W and H from the tag; the parameters of
        // the enclosing file are not inherited.
        Params inner = withParams(attribute(tag, "with"));
        inner["W"] = attribute(tag, "w");
        inner["H"] = attribute(tag, "h");
        std::string nested;
        if (!expand(attribute(tag, "src"), inner, nested, error, depth + 1))
            return false;
        // Whatever precedes the root, such as an XML declaration, is dropped, because it may not
        // stand in the middle of a document.
        const size_t root = nested.find("<svg");
        if (root == std::string::npos)
        {
            error = attribute(tag, "src") + ": no <svg> element";
            return false;
        }
        nested = nested.substr(root);
        // Position 4 is just behind "<svg", so x and y become the first attributes of the nested
        // root.
        nested.insert(4, " x=\"" + attribute(tag, "x") + "\" y=\"" + attribute(tag, "y") + "\"");
        svg.replace(at, tag.size(), nested);
        // The nested text is already expanded, so the search goes on behind it.
        at += nested.size();
    }
    return true;
}

bool SvgLibrary::compose(const std::string& file, const Params& params, std::string& svg,
                         std::string& error) const
{
    if (!expand(file, params, svg, error, 0))
        return false;
    const size_t root = svg.find("<svg");
    // The first > after "<svg" is taken as the end of the root tag, so the root's attribute values
    // must not contain that character.
    const size_t rootEnd = root == std::string::npos ? root : svg.find('>', root);
    if (rootEnd == std::string::npos)
    {
        error = file + ": no <svg> element";
        return false;
    }
    // Only the outermost document gets the definitions; nested pictures refer to the same ones by
    // id.
    svg.insert(rootEnd + 1, m_defs);
    return true;
}

bool SvgLibrary::render(const std::string& svg, int width, int height, Image& out, std::string& error)
{
    GError* gerror = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!handle)
    {
        // The message is copied into error before the GError that owns it is freed.
        error = gerror ? gerror->message : "unreadable SVG";
        if (gerror)
            g_error_free(gerror);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    if (!ok)
    {
        error = gerror ? gerror->message : "SVG did not render";
        if (gerror)
            g_error_free(gerror);
    }
    cairo_destroy(cr);
    // The pixels are read after the drawing context is gone but before the surface is destroyed;
    // out is untouched when rendering failed.
    if (ok)
        out = imageFromSurface(surface);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

} // namespace bake
