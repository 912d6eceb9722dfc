/*
 * Turns a string into textured quads and draws them, with the glyphs taken from a bitmap font's
 * page picture or rendered by SDL_ttf. Loaders fill a Font, which labels share through caches of
 * weak pointers, so a font is freed with the last label using it. A change of text, alignment,
 * width or text colour runs layout(), which breaks the text into lines, sets the content size and
 * rebuilds the quads in node space. draw() only moves those quads into the world and tints them,
 * so moving or fading a label needs no new layout.
 */
#include "Engine/render/Label.h"

#include "Engine/base/Log.h"
#include "Engine/base/Utf8.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/Paths.h"
#include "Engine/render/Image.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureCache.h"
#include "Engine/scene/Director.h"

#include <SDL2/SDL_ttf.h>
#include <cstring>
#include <map>
#include <sstream>
#include <unordered_map>

namespace engine
{

namespace
{

// Pixels rendered per unit of TrueType size, before the content scale factor is applied.
constexpr float kPackageDensity = 2.0f;

struct Glyph
{
    float x = 0, y = 0, width = 0, height = 0; // pixels in the page, y down
    // Pixels too: xOffset counts from the pen and yOffset down from the top of the line. The pen
    // then moves by xAdvance alone.
    float xOffset = 0, yOffset = 0, xAdvance = 0;
};

// key=value pairs of one line of the text font format; quoted values keep their spaces.
std::map<std::string, std::string> fields(const std::string& line)
{
    // The search starts at the first space, which skips the tag: "char id=65 x=10" gives id and x.
    // A key that occurs twice keeps its last value.
    std::map<std::string, std::string> result;
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size())
    {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos)
            break;
        const std::string key = line.substr(i, eq - i);
        size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"')
        {
            // A missing closing quote lets the value run to the end of the line. Otherwise the
            // scan resumes just past the quote, so spaces inside a file name do not split it.
            end = line.find('"', eq + 2);
            value = line.substr(eq + 2, end == std::string::npos ? std::string::npos : end - eq - 2);
            end = end == std::string::npos ? line.size() : end + 1;
        }
        else
        {
            end = line.find(' ', eq);
            value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        result[key] = value;
        i = end;
    }
    return result;
}

// A missing key, or a value that does not start with a number, reads as 0.
float number(const std::map<std::string, std::string>& f, const char* key)
{
    const auto it = f.find(key);
    return it == f.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

} // namespace

// Holds one kind of font at a time: layout() and draw() take a non-null ttf as the sign of a
// TrueType font and otherwise use the page and glyph table. It owns the raw handle, so it must not
// be copied, or two copies would close the same font.
struct Label::Font
{
    // Bitmap fonts.
    Ref<Texture> page;
    std::unordered_map<uint32_t, Glyph> glyphs;
    // Keyed by (first, second) code point; the amount, in pixels, is added to the pen before the
    // second glyph. The map is ordered because std::pair has no standard hash.
    std::map<std::pair<uint32_t, uint32_t>, float> kerning;
    float lineHeight = 0;
    float base = 0;
    // TrueType fonts.
    TTF_Font* ttf = nullptr;
    // Node units covered by one font pixel. Measures in this struct are in pixels and get
    // multiplied by this on their way to the node.
    float unitsPerPixel = 1;

    ~Font()
    {
        if (ttf)
            TTF_CloseFont(ttf);
    }
};

// The result of the last layout(), which draw() reads. For a bitmap font the texture is the font's
// shared page, for TrueType a picture of this label's whole text.
struct Label::Glyphs
{
    Ref<Texture> texture;
    std::vector<Vertex> quads; // four corners per glyph, node space, white
};

namespace
{

// Reads the font line by line, loads its page and checks the glyphs against it. The cache is
// filled only at the end, so a font that fails any check is read and reported again on the next
// request.
std::shared_ptr<const Label::Font> loadBitmapFont(const std::string& file)
{
    static std::unordered_map<std::string, std::weak_ptr<const Label::Font>> cache;
    if (auto known = cache[file].lock())
        return known;
    const std::string text = FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty())
    {
        log("error: bitmap font %s is missing or empty", file.c_str());
        return nullptr;
    }
    auto font = std::make_shared<Label::Font>();
    std::string pageFile;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        // Files with CRLF line ends leave a '\r' here, which would become part of an unquoted last
        // value such as the page's file name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto f = fields(line);
        // The space after each tag matters: it keeps "chars count=..." from being taken for a
        // "char" line, and "kernings" for "kerning".
        if (line.rfind("common ", 0) == 0)
        {
            font->lineHeight = number(f, "lineHeight");
            font->base = number(f, "base");
        }
        else if (line.rfind("page ", 0) == 0 && number(f, "id") == 0)
            pageFile = f.count("file") ? f.at("file") : "";
        else if (line.rfind("char ", 0) == 0)
        {
            // The id passes through a float, which is exact for whole numbers up to 16777216, well
            // above the last Unicode code point, 1114111.
            const auto id = static_cast<uint32_t>(number(f, "id"));
            font->glyphs[id] =
                Glyph{number(f, "x"),       number(f, "y"),       number(f, "width"),   number(f, "height"),
                      number(f, "xoffset"), number(f, "yoffset"), number(f, "xadvance")};
        }
        else if (line.rfind("kerning ", 0) == 0)
            font->kerning[{static_cast<uint32_t>(number(f, "first")),
                           static_cast<uint32_t>(number(f, "second"))}] = number(f, "amount");
    }
    if (font->glyphs.empty() || font->lineHeight <= 0 || pageFile.empty())
    {
        log("error: bitmap font %s is damaged (no glyphs, line height or page)", file.c_str());
        return nullptr;
    }
    // The page is looked up beside the font file that was found, not on the search paths by its
    // bare name.
    const std::string pagePath = folderOf(FileUtils::getInstance()->fullPathForFilename(file)) + pageFile;
    font->page = TextureCache::getInstance()->addImage(pagePath);
    if (!font->page)
    {
        log("error: bitmap font %s: its page %s cannot be loaded", file.c_str(), pageFile.c_str());
        return nullptr;
    }
    // Needs the loaded page for its size. Glyphs that pass give texture coordinates between 0 and
    // 1 in layout(), which does not check them again.
    for (const auto& [id, g] : font->glyphs)
        if (g.x < 0 || g.y < 0 || g.x + g.width > static_cast<float>(font->page->getPixelsWide()) ||
            g.y + g.height > static_cast<float>(font->page->getPixelsHigh()))
        {
            log("error: bitmap font %s is damaged: glyph %u lies outside its page", file.c_str(), id);
            return nullptr;
        }
    font->unitsPerPixel =
        1.0f / (Director::getInstance()->getContentScaleFactor() * font->page->getDensity());
    cache[file] = font;
    return font;
}

// Rasterises at the size the screen needs: size 20 with a scale factor of 1 opens the font at 40
// pixels, and each pixel then covers 0.5 units.
std::shared_ptr<const Label::Font> loadTrueType(const std::string& file, float size)
{
    if (!TTF_WasInit() && TTF_Init() != 0)
    {
        log("error: the TrueType renderer cannot start: %s", TTF_GetError());
        return nullptr;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    const float pixelsPerUnit = Director::getInstance()->getContentScaleFactor() * kPackageDensity;
    // Rounds to the nearest whole pixel and never goes below 1, so a tiny or zero size still opens
    // a font.
    const int pixels = std::max(1, static_cast<int>(size * pixelsPerUnit + 0.5f));
    // Opening a font reads and parses its file: labels of one font and size share it.
    static std::map<std::pair<std::string, int>, std::weak_ptr<const Label::Font>> cache;
    // The key is the resolved path and the pixel size, so two sizes that round to the same pixels
    // share a font. The reference stays valid until it is assigned below, since std::map does not
    // move its entries.
    std::weak_ptr<const Label::Font>& cached = cache[{path, pixels}];
    if (auto known = cached.lock())
        return known;
    TTF_Font* ttf = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
    if (!ttf)
    {
        log("error: TrueType font %s is missing or damaged", file.c_str());
        return nullptr;
    }
    auto font = std::make_shared<Label::Font>();
    font->ttf = ttf;
    font->unitsPerPixel = 1.0f / pixelsPerUnit;
    font->lineHeight = static_cast<float>(TTF_FontLineSkip(ttf));
    cached = font;
    return font;
}

} // namespace

// Null means that the font failed to load; the half-built label is released here and never reaches
// the caller.
Label* Label::createWithBitmapFont(const std::string& fntFile, const std::string& text, TextAlign align)
{
    Label* label = new Label();
    if (!label->initBitmapFont(fntFile, text, align))
    {
        label->release();
        return nullptr;
    }
    return static_cast<Label*>(label->autorelease());
}

Label* Label::createWithTrueType(const std::string& text, const std::string& fontFile, float size,
                                 TextAlign align)
{
    Label* label = new Label();
    if (!label->initTrueType(text, fontFile, size, align))
    {
        label->release();
        return nullptr;
    }
    return static_cast<Label*>(label->autorelease());
}

// The Glyphs object exists from the start because layout() and draw() use it without a null check.
// The font is still null, and layout() stops early until an init method sets it.
Label::Label() : m_glyphs(std::make_unique<Glyphs>())
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
}

// Defined here because Glyphs is only declared in the header, and destroying the unique_ptr needs
// the complete type.
Label::~Label() = default;

bool Label::initBitmapFont(const std::string& fntFile, const std::string& text, TextAlign align)
{
    m_font = loadBitmapFont(fntFile);
    if (!m_font)
        return false;
    // Set before setString(), which runs the layout, so the first layout already uses this
    // alignment.
    m_align = align;
    setString(text);
    return true;
}

bool Label::initTrueType(const std::string& text, const std::string& fontFile, float size, TextAlign align)
{
    m_font = loadTrueType(fontFile, size);
    if (!m_font)
        return false;
    m_align = align;
    setString(text);
    return true;
}

void Label::setString(const std::string& text)
{
    m_text = text;
    layout();
}

void Label::setAlignment(TextAlign align)
{
    m_align = align;
    layout();
}

// The width is in node units; layout() converts it to font pixels. A width set before the font is
// loaded is kept and used by the first layout.
void Label::setMaxLineWidth(float width)
{
    m_maxLineWidth = width;
    layout();
}

void Label::setTextColor(Color4B color)
{
    m_textColor = color;
    layout();
}

namespace
{

// Breaks text into lines at '\n' and, with a width, before a word that would cross it.
std::vector<std::vector<uint32_t>> breakLines(const std::vector<uint32_t>& codes, float maxWidth,
                                              const std::function<float(uint32_t)>& advance)
{
    // Starts with one line, so empty text still yields a single empty line and the label keeps one
    // line of height.
    std::vector<std::vector<uint32_t>> lines(1);
    float width = 0;
    size_t lastSpace = std::string::npos;
    for (uint32_t code : codes)
    {
        if (code == '\n')
        {
            lines.emplace_back();
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        // Fetched anew for each code, because adding a line may move the vector's elements and
        // leave an older reference dangling.
        auto& line = lines.back();
        line.push_back(code);
        width += advance(code);
        if (code == ' ')
            lastSpace = line.size() - 1;
        // With advances of 10 and a limit of 50, "aaa bbb" reaches 60 at its second 'b': the line
        // is cut to "aaa" and "bb" starts the next one, which the last 'b' completes. Without a
        // space on the line there is nowhere to break, and a long word runs past the limit.
        if (maxWidth > 0 && width > maxWidth && lastSpace != std::string::npos)
        {
            // Copied before the resize below, which cuts these codes off. The space at the break
            // belongs to neither line.
            std::vector<uint32_t> rest(line.begin() + static_cast<long>(lastSpace) + 1, line.end());
            line.resize(lastSpace);
            lines.push_back(rest);
            width = 0;
            for (uint32_t c : rest)
                width += advance(c);
            // The rest was taken from behind the last space, so it holds none to break at.
            lastSpace = std::string::npos;
        }
    }
    return lines;
}

// room is how much narrower a line is than the widest one: with room 10 the line moves by 0, 5 or
// 10.
float alignShift(TextAlign align, float room)
{
    return align == TextAlign::Left ? 0 : align == TextAlign::Center ? room / 2 : room;
}

} // namespace

// A TrueType font has its lines rendered and stacked into one picture with a single quad; a bitmap
// font gets a quad per visible glyph, all on the shared page. Both paths set the content size
// before they can give up on drawing.
void Label::layout()
{
    // Cleared first, so that each early return below leaves a label that draws nothing instead of
    // its previous text.
    m_glyphs->quads.clear();
    m_glyphs->texture.reset();
    if (!m_font)
        return;
    const Font& font = *m_font;
    const float k = font.unitsPerPixel;
    const std::vector<uint32_t> codes = decodeUtf8(m_text);

    if (font.ttf)
    {
        const auto advance = [&font](uint32_t code)
        {
            // adv starts at 0, so a character that cannot be measured adds no width. The other
            // four results are not used.
            int minx, maxx, miny, maxy, adv = 0;
            TTF_GlyphMetrics32(font.ttf, code, &minx, &maxx, &miny, &maxy, &adv);
            return static_cast<float>(adv);
        };
        // Wrapping works in font pixels: 100 units at 0.5 units per pixel make a limit of 200.
        // Dividing a width of 0 gives 0, which still means no wrapping.
        const auto lines = breakLines(codes, m_maxLineWidth / k, advance);
        std::vector<Image> rendered;
        int width = 0;
        for (const auto& line : lines)
        {
            std::string utf8;
            for (uint32_t c : line)
            {
                // One character takes at most 4 bytes, and the fifth stays 0 to end the string.
                // U+00E9 takes the two-byte branch and becomes C3 A9.
                char buffer[5] = {};
                if (c < 0x80)
                    buffer[0] = static_cast<char>(c);
                else if (c < 0x800)
                    buffer[0] = static_cast<char>(0xc0 | (c >> 6)),
                    buffer[1] = static_cast<char>(0x80 | (c & 0x3f));
                else if (c < 0x10000)
                    buffer[0] = static_cast<char>(0xe0 | (c >> 12)),
                    buffer[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3f)),
                    buffer[2] = static_cast<char>(0x80 | (c & 0x3f));
                else
                    buffer[0] = static_cast<char>(0xf0 | (c >> 18)),
                    buffer[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3f)),
                    buffer[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3f)),
                    buffer[3] = static_cast<char>(0x80 | (c & 0x3f));
                utf8 += buffer;
            }
            // Stays empty for a blank line or a failed rendering. It is still added to the list,
            // so the lines below keep their places.
            Image image;
            if (SDL_Surface* s = utf8.empty() ? nullptr
                                              : TTF_RenderUTF8_Blended(font.ttf, utf8.c_str(),
                                                                       SDL_Color{255, 255, 255, 255}))
            {
                // On a little-endian machine this format lies in memory as R, G, B, A, the byte
                // order Image uses.
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
                SDL_FreeSurface(s);
                if (rgba)
                {
                    image.width = rgba->w;
                    image.height = rgba->h;
                    image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
                    // Copied row by row because a surface's pitch may be larger than its width
                    // times 4, while Image rows have no padding.
                    for (int y = 0; y < rgba->h; ++y)
                        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                                    static_cast<size_t>(rgba->w) * 4);
                    SDL_FreeSurface(rgba);
                }
            }
            width = std::max(width, image.width);
            rendered.push_back(std::move(image));
        }
        const int lineHeight = static_cast<int>(font.lineHeight);
        const int height = lineHeight * static_cast<int>(rendered.size());
        // Set before the checks below, so empty text and text too large for a texture still report
        // their size although nothing is drawn.
        setContentSize(Size(static_cast<float>(width) * k, static_cast<float>(height) * k));
        if (width == 0 || height == 0)
            return;
        if (width > Texture::getMaxSize() || height > Texture::getMaxSize())
        {
            log("error: label \"%.24s\" is %dx%d pixels, too large to draw", m_text.c_str(), width, height);
            return;
        }
        Image page;
        page.width = width;
        page.height = height;
        // Filled with transparent pixels, which remain beside shorter lines and in blank ones.
        page.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        for (size_t i = 0; i < rendered.size(); ++i)
        {
            const Image& line = rendered[i];
            const int x0 = static_cast<int>(alignShift(m_align, static_cast<float>(width - line.width)));
            const int y0 = static_cast<int>(i) * lineHeight;
            // A rendered line may be taller than the line step; the bound on y0 + y drops rows
            // that would fall past the end of the page buffer.
            for (int y = 0; y < line.height && y0 + y < height; ++y)
                std::memcpy(page.pixels.data() + (static_cast<size_t>(y0 + y) * width + x0) * 4,
                            line.pixels.data() + static_cast<size_t>(y) * line.width * 4,
                            static_cast<size_t>(line.width) * 4);
        }
        m_glyphs->texture = Texture::create(page, "label");
        const float w = m_contentSize.width, h = m_contentSize.height;
        // Corners run bottom left, bottom right, top left, top right. Node space has y up while
        // the picture's first row is its top, so v is 1 at the bottom.
        m_glyphs->quads = {Vertex{0, 0, 0, 1, 255, 255, 255, 255}, Vertex{w, 0, 1, 1, 255, 255, 255, 255},
                           Vertex{0, h, 0, 0, 255, 255, 255, 255}, Vertex{w, h, 1, 0, 255, 255, 255, 255}};
        return;
    }

    const auto glyphOf = [&font](uint32_t code) -> const Glyph*
    {
        const auto it = font.glyphs.find(code);
        return it == font.glyphs.end() ? nullptr : &it->second;
    };
    const auto advance = [&](uint32_t code)
    {
        const Glyph* g = glyphOf(code);
        return g ? g->xAdvance : 0.0f;
    };
    // A bitmap font carries only the characters its screens draw: any other would silently vanish.
    for (uint32_t code : codes)
        if (code != '\n' && !glyphOf(code))
            log("error: bitmap font has no glyph U+%04X for \"%.24s\"", static_cast<unsigned>(code),
                m_text.c_str());
    // Lines are broken by advances alone; kerning is added when the widths are summed below.
    const auto lines = breakLines(codes, m_maxLineWidth / k, advance);
    std::vector<float> widths;
    for (const auto& line : lines)
    {
        float x = 0;
        uint32_t previous = 0;
        for (uint32_t code : line)
        {
            // previous is 0 at the start of a line, so the first character is normally not kerned.
            // The placing loop adds the same amounts, which keeps aligned lines in step with these
            // widths.
            const auto kern = font.kerning.find({previous, code});
            x += advance(code) + (kern == font.kerning.end() ? 0 : kern->second);
            previous = code;
        }
        widths.push_back(x);
    }
    const float widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const float height = font.lineHeight * static_cast<float>(lines.size());
    setContentSize(Size(widest * k, height * k));

    const float tw = static_cast<float>(font.page->getPixelsWide()),
                th = static_cast<float>(font.page->getPixelsHigh());
    // The quads refer to the page shared by all labels of this font, so no texture is created
    // here.
    m_glyphs->texture = font.page;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        float x = alignShift(m_align, widest - widths[i]);
        // Lines are placed from the top down in a space with y up: two lines of 40 pixels have
        // their tops at 80 and 40.
        const float top = height - font.lineHeight * static_cast<float>(i);
        uint32_t previous = 0;
        for (uint32_t code : lines[i])
        {
            const Glyph* g = glyphOf(code);
            const auto kern = font.kerning.find({previous, code});
            x += kern == font.kerning.end() ? 0 : kern->second;
            previous = code;
            // The kerning and previous are already updated, just as in the measuring loop, so a
            // missing glyph does not shift the rest of the line against its width.
            if (!g)
                continue;
            // A space usually has no pixels: it gets no quad but still moves the pen.
            if (g->width > 0 && g->height > 0)
            {
                const float x0 = (x + g->xOffset) * k, x1 = x0 + g->width * k;
                // With top 80, yOffset 5, height 20 and 0.5 units per pixel, the glyph spans from
                // 27.5 to 37.5.
                const float y1 = (top - g->yOffset) * k, y0 = y1 - g->height * k;
                const float u0 = g->x / tw, u1 = (g->x + g->width) / tw, v0 = g->y / th,
                            v1 = (g->y + g->height) / th;
                m_glyphs->quads.insert(m_glyphs->quads.end(), {Vertex{x0, y0, u0, v1, 255, 255, 255, 255},
                                                               Vertex{x1, y0, u1, v1, 255, 255, 255, 255},
                                                               Vertex{x0, y1, u0, v0, 255, 255, 255, 255},
                                                               Vertex{x1, y1, u1, v0, 255, 255, 255, 255}});
            }
            x += g->xAdvance;
        }
    }
}

void Label::draw(Renderer& renderer, const Transform& world)
{
    if (!m_glyphs->texture || m_glyphs->quads.empty())
        return;
    if (!renderer.isVisible(world.apply(Rect(Vec2(), m_contentSize))))
        return;
    // TrueType glyphs are rendered white and take m_textColor here; a bitmap font ignores it.
    const bool trueType = m_font && m_font->ttf;
    const Color4B base = trueType ? m_textColor : Color4B{};
    const uint8_t a = static_cast<uint8_t>(m_displayedOpacity * base.a / 255);
    // Colours are multiplied by the alpha: node 255, text 200 and alpha 128 give 100. The steps
    // are whole-number divisions that round down and stay within 0 to 255.
    const auto channel = [a](uint8_t node, uint8_t text)
    { return static_cast<uint8_t>(node * text / 255 * a / 255); };
    const uint8_t r = channel(m_displayedColor.r, base.r), g = channel(m_displayedColor.g, base.g),
                  b = channel(m_displayedColor.b, base.b);
    const auto& quads = m_glyphs->quads;
    // Takes the quads in groups of four corners, in the order layout() stored them.
    for (size_t i = 0; i + 3 < quads.size(); i += 4)
    {
        Vertex corners[4];
        for (int c = 0; c < 4; ++c)
        {
            const Vertex& v = quads[i + static_cast<size_t>(c)];
            const Vec2 p = world.apply(Vec2(v.x, v.y));
            corners[c] = Vertex{p.x, p.y, v.u, v.v, r, g, b, a};
        }
        renderer.drawQuad(m_glyphs->texture.get(), m_blend, nullptr, corners);
    }
}

} // namespace engine
