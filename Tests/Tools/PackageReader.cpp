/*
 * Gives the tests read access to the package under one root directory, which the file helpers ask
 * packageDir for. Raw bytes come from readFile, and both decodeTexture and readSheet build on it,
 * so a missing file reaches them as empty input and ends as an invalid texture or a false return.
 * Sheets are walked as key/value siblings by valueOf, with numbersIn pulling the numbers out of
 * brace-style text. The one piece of shared state is the environment variable that picks the root.
 */
#include "PackageReader.h"

#include <webp/decode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace packagetest
{

std::string packageDir()
{
    // Without the variable the path is relative, so it then depends on the directory the tests run
    // from.
    const char* dir = std::getenv("QUILLMERE_PACKAGE_DIR");
    return dir ? dir : "package";
}

std::string readFile(const std::string& relative)
{
    // Binary mode keeps image bytes unchanged on platforms that translate line endings.
    std::ifstream in(packageDir() + "/" + relative, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool exists(const std::string& relative)
{
    // The error_code overload reports a bad path as false instead of throwing; a directory is
    // false too.
    std::error_code ec;
    return std::filesystem::is_regular_file(packageDir() + "/" + relative, ec);
}

std::vector<std::string> listFolder(const std::string& relative)
{
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that can't be opened gives the end iterator, hence an empty list. Subfolders are
    // not entered.
    for (const auto& e : std::filesystem::directory_iterator(packageDir() + "/" + relative, ec))
        if (e.is_regular_file())
            out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

double Texture::visibleArea(int x, int y, int w, int h) const
{
    double sum = 0.0;
    // Both ranges are clipped to the texture, so a rectangle may hang over an edge: x = -2, w = 5
    // sums columns 0 to 2. The + 3 picks alpha out of each four-byte pixel.
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width, x + w); ++i)
            sum += rgba[(size_t(j) * size_t(width) + size_t(i)) * 4 + 3];
    return sum / 255.0;
}

Texture decodeTexture(const std::string& relative)
{
    const std::string bytes = readFile(relative);
    Texture t;
    uint8_t* pixels =
        WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &t.width, &t.height);
    // A fresh Texture is returned so that valid() is false whatever the decoder wrote to t's size.
    if (!pixels)
        return {};
    t.rgba.assign(pixels, pixels + size_t(t.width) * size_t(t.height) * 4);
    // The buffer belongs to libwebp's allocator, so it is copied first and released with WebPFree.
    WebPFree(pixels);
    return t;
}

namespace
{

// "{{x,y},{w,h}}", "{a,b}": the numbers in order.
std::vector<double> numbersIn(const std::string& text)
{
    std::vector<double> out;
    const char* p = text.c_str();
    while (*p)
    {
        // Braces and commas are skipped, so nesting is lost: "{{2,3},{40,50}}" gives 2, 3, 40, 50.
        // Callers check the count instead.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.')
        {
            char* end = nullptr;
            out.push_back(std::strtod(p, &end));
            p = end;
        }
        else
            ++p;
    }
    return out;
}

// The value that follows <key>name</key> in a <dict>.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* name)
{
    // Keys and values are siblings in a plist dict. A missing key yields a null node, whose text
    // reads as empty, so lookups can be chained without checks.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling())
        if (std::string(n.name()) == "key" && std::string(n.text().get()) == name)
            return n.next_sibling();
    return {};
}

} // namespace

// Fields are filled in as they are parsed, so after a false return the sheet may be partly
// written.
bool readSheet(const std::string& relative, Sheet& sheet, std::string& error)
{
    pugi::xml_document doc;
    const std::string text = readFile(relative);
    if (!doc.load_string(text.c_str()))
    {
        error = relative + ": not XML";
        return false;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    const pugi::xml_node meta = valueOf(root, "metadata");
    if (!frames || !meta)
    {
        error = relative + ": frames or metadata missing";
        return false;
    }
    sheet.texture = valueOf(meta, "texture").text().get();
    const auto size = numbersIn(valueOf(meta, "size").text().get());
    sheet.density = valueOf(meta, "density").text().as_int();
    // Absent entries land here as well: no size gives no numbers, and no density reads as 0.
    if (size.size() != 2 || sheet.texture.empty() || sheet.density <= 0)
    {
        error = relative + ": bad metadata";
        return false;
    }
    sheet.width = int(size[0]);
    sheet.height = int(size[1]);
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key"))
    {
        const pugi::xml_node d = k.next_sibling();
        const auto rect = numbersIn(valueOf(d, "rect").text().get());
        const auto offset = numbersIn(valueOf(d, "offset").text().get());
        const auto source = numbersIn(valueOf(d, "sourceSize").text().get());
        // A plist boolean is an empty element, so its value is the tag name, not its text.
        if (rect.size() != 4 || offset.size() != 2 || source.size() != 2 ||
            std::string(valueOf(d, "rotated").name()) != "false")
        {
            error = relative + ": bad frame " + k.text().get();
            return false;
        }
        // Rectangle and source size are cut to whole pixels while offsets keep their fractions. A
        // repeated frame name replaces the earlier entry.
        sheet.frames[k.text().get()] = {int(rect[0]), int(rect[1]), int(rect[2]),   int(rect[3]),
                                        offset[0],    offset[1],    int(source[0]), int(source[1])};
    }
    return true;
}

std::vector<int> groupMembers(const std::string& stem)
{
    std::vector<int> out;
    for (const std::string& f : listFolder("autores"))
    {
        // The 6 is the length of ".plist"; requiring more than stem plus 6 leaves at least one
        // character for the number.
        if (f.size() <= stem.size() + 6 || f.compare(0, stem.size(), stem) != 0 ||
            f.substr(f.size() - 6) != ".plist")
            continue;
        // With stem "abc", "abc12.plist" gives "12", while "abcd1.plist" gives "d1" and is dropped
        // by the digit check.
        const std::string number = f.substr(stem.size(), f.size() - 6 - stem.size());
        if (!number.empty() &&
            std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            out.push_back(std::atoi(number.c_str()));
    }
    // The folder list is in text order, where 10 comes before 2, so the numbers are sorted again
    // by value.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace packagetest
