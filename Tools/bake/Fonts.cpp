/*
 * Lays out and draws the glyphs of one typeface on a page of fixed width, then writes it as a WebP
 * picture with a text .fnt describing the cells. bakeFont works in two passes: a small probe
 * surface supplies the metrics that give each glyph its cell, and only then is the page height
 * known and the real surface created. Both passes must select the same face and size, or the
 * shapes would not fit the cells measured for them. The .fnt lines come from the same Glyph
 * records that positioned the drawing, so picture and text stay in step.
 */
#include "Fonts.h"

#include "Bake.h"
#include "Contact.h"
#include "Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

namespace bake
{
namespace
{

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kPageWidth = 1024;
// Transparent pixels between cells, so that filtering at a cell's border does not pick up its
// neighbour.
constexpr int kCellGap = 4;

struct Rgb
{
    double r, g, b;
};

Rgb rgb(const std::string& hex)
{
    // White stays in place for a string that is not seven characters long or does not start with
    // '#'. "#ff8000" gives r = 1, g = 128/255, b = 0.
    unsigned v = 0xffffff;
    if (hex.size() == 7 && hex[0] == '#')
        std::sscanf(hex.c_str() + 1, "%06x", &v);
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// One cell of the page in whole pixels, plus the metrics, which stay fractional until the .fnt is
// written so that the drawing is placed exactly.
struct Glyph
{
    int code;
    int x = 0, y = 0, w = 0, h = 0;
    double left = 0, top = 0, advance = 0; // cell origin relative to the pen on the baseline
};

// The characters a font carries: those its recipe lists (the texts that screens draw in it), or every
// printable ASCII character. A space is always there, for the pen's advance.
std::vector<int> glyphCodes(const rapidjson::Value& recipe)
{
    // The set drops duplicates and sorts, so a character listed twice gets one cell and cells
    // follow character code order.
    std::set<int> codes{' '};
    const std::string listed = stringOf(recipe, "glyphs");
    // Bytes outside 32..126 are skipped, which includes each byte of a multi-byte UTF-8 character.
    for (const char c : listed)
        if (c >= kFirstChar && c <= kLastChar)
            codes.insert(c);
    if (listed.empty())
        for (int code = kFirstChar; code <= kLastChar; ++code)
            codes.insert(code);
    return {codes.begin(), codes.end()};
}

void selectFace(cairo_t* cr, const std::string& family, double size)
{
    cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

} // namespace

bool bakeFont(const rapidjson::Value& recipe, const std::string& outDir, const std::string& contactDir,
              std::string& error)
{
    const std::string name = stringOf(recipe, "name");
    const std::string family = stringOf(recipe, "family", "Quicksand");
    const double size = numberOf(recipe, "size", 96);
    const double outline = numberOf(recipe, "outlineWidth", 8);
    const bool shadow = recipe.HasMember("shadow") && recipe["shadow"].IsBool() && recipe["shadow"].GetBool();
    const double shadowDrop = shadow ? size * 0.06 : 0.0;
    // Margin on each side of the bare letter for the outline, the shadow below it and 3 spare
    // pixels for soft edges. Size 96 with outline 8 and a shadow gives 8 + 5.76 + 3 = 16.76.
    const double pad = outline + shadowDrop + 3;
    const Rgb top = rgb(recipe.HasMember("fill") ? recipe["fill"][0].GetString() : "#ffffff");
    const Rgb bottom = rgb(recipe.HasMember("fill") ? recipe["fill"][1].GetString() : "#ffffff");
    const Rgb edge = rgb(stringOf(recipe, "outline", "#000000"));

    // Measuring text needs a context with a font but draws nothing, so a tiny surface is enough.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* pcr = cairo_create(probe);
    selectFace(pcr, family, size);
    cairo_font_extents_t fe;
    cairo_font_extents(pcr, &fe);
    std::vector<Glyph> glyphs;
    int x = 0, y = 0, rowH = 0;
    for (const int code : glyphCodes(recipe))
    {
        const char text[2] = {char(code), 0};
        cairo_text_extents_t te;
        cairo_text_extents(pcr, text, &te);
        Glyph g{code};
        // A space has nothing to draw, so it takes a 1 x 1 cell and matters only for its advance.
        g.w = code == ' ' ? 1 : int(std::ceil(te.width + 2 * pad));
        g.h = code == ' ' ? 1 : int(std::ceil(te.height + 2 * pad));
        // The bearings lead from the pen to the top left of the ink; taking off the margin leads
        // to the corner of the cell. y_bearing is negative for ink above the baseline.
        g.left = te.x_bearing - pad;
        g.top = te.y_bearing - pad;
        // The outline thickens each letter, so the pen moves on by 0.9 of its width more: 7.2
        // pixels for an outline of 8.
        g.advance = te.x_advance + outline * 0.9;
        // A cell that would cross the right edge starts a new row below the tallest cell of the
        // current one.
        if (x + g.w > kPageWidth)
        {
            x = 0;
            y += rowH + kCellGap;
            rowH = 0;
        }
        g.x = x;
        g.y = y;
        x += g.w + kCellGap;
        rowH = std::max(rowH, g.h);
        glyphs.push_back(g);
    }
    cairo_destroy(pcr);
    cairo_surface_destroy(probe);

    // Rounds the height up to a multiple of four: 205 becomes 208, and 208 stays.
    const int pageH = (y + rowH + 3) / 4 * 4;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWidth, pageH);
    cairo_t* cr = cairo_create(surface);
    selectFace(cr, family, size);
    // Mitred joins could spike out of sharp corners beyond the margin that `pad` reserves.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Glyph& g : glyphs)
    {
        if (g.code == ' ')
            continue;
        const char text[2] = {char(g.code), 0};
        // Undoes the bearings, so that the corner of the cell lands exactly on (g.x, g.y).
        const double penX = g.x - g.left, penY = g.y - g.top;
        // Filling consumes the current path, so each layer that starts afresh builds it again
        // through this helper.
        auto textPath = [&](double dx, double dy)
        {
            cairo_new_path(cr);
            cairo_move_to(cr, penX + dx, penY + dy);
            cairo_text_path(cr, text);
        };
        // Drawn first so that it lies beneath the letter. Stroke and fill together give the
        // silhouette of the outlined letter, moved down by shadowDrop.
        if (shadow)
        {
            textPath(0, shadowDrop);
            cairo_set_source_rgba(cr, edge.r * 0.5, edge.g * 0.5, edge.b * 0.5, 0.55);
            cairo_set_line_width(cr, outline * 2);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
        textPath(0, 0);
        cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
        // A stroke is centred on the path, so twice the outline width puts `outline` pixels
        // outside the letter. The inner half is covered by the fill that follows, which is why the
        // stroke comes first and preserves the path.
        cairo_set_line_width(cr, outline * 2);
        cairo_stroke_preserve(cr);
        // The gradient is tied to the baseline rather than to the cell, so tall and short letters
        // share the same shading at the same height.
        cairo_pattern_t* grad = cairo_pattern_create_linear(0, penY - fe.ascent * 0.75, 0, penY);
        cairo_pattern_add_color_stop_rgb(grad, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(grad, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, grad);
        cairo_fill(cr);
        cairo_pattern_destroy(grad);
        // A soft light band across the upper half: the glossy look of the rest of the game.
        cairo_save(cr);
        // The path serves as a clip here, so the band colours only the letter and not its outline.
        // The clip lasts until cairo_restore; without that, the next glyph would be cut to this
        // shape.
        textPath(0, 0);
        cairo_clip(cr);
        cairo_pattern_t* gloss =
            cairo_pattern_create_linear(0, penY - fe.ascent * 0.8, 0, penY - fe.ascent * 0.35);
        cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.0);
        cairo_set_source(cr, gloss);
        cairo_paint(cr);
        cairo_pattern_destroy(gloss);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // The pixels are copied out, so the surface can be destroyed while `page` goes on to the WebP
    // and the contact sheet.
    Image page = imageFromSurface(surface);
    cairo_surface_destroy(surface);

    const int lineHeight = int(std::ceil(fe.height));
    const int base = int(std::round(fe.ascent));
    std::ostringstream fnt;
    fnt << "info face=\"" << family << "\" size=" << int(size) << "\n"
        << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << kPageWidth
        << " scaleH=" << pageH << " pages=1\n"
        << "page id=0 file=\"" << name << ".webp\"\n"
        << "chars count=" << glyphs.size() << "\n";
    // yoffset counts from the top of the line, hence the base is added: base 90 and top -80 give
    // 10.
    for (const Glyph& g : glyphs)
        fnt << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
            << " xoffset=" << int(std::round(g.left)) << " yoffset=" << int(std::round(base + g.top))
            << " xadvance=" << int(std::round(g.advance)) << " page=0\n";
    // Needed before writeWebp, which opens its file without creating folders.
    makeDirs(outDir);
    if (!writeWebp(outDir + "/" + name + ".webp", page))
    {
        error = "cannot write " + name + ".webp";
        return false;
    }
    if (!writeText(outDir + "/" + name + ".fnt", fnt.str()))
    {
        error = "cannot write " + name + ".fnt";
        return false;
    }
    // An empty contact folder skips the sheet and counts as success.
    return contactDir.empty() ||
           writeContactSheet(contactDir + "/font_" + name + ".png", name, {{name + ".webp", page}}, error);
}

} // namespace bake
