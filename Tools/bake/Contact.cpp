/*
 * Lays pictures out in a grid under a title and writes the result as one PNG. The grid is measured
 * first, because the surface needs its full size before anything is painted; each cell then gets a
 * checkerboard, the picture and a label, in that order.
 */
#include "Contact.h"

#include "Bake.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace bake
{
namespace
{

constexpr int kCell = 220;
constexpr int kSingleCell = 1000; // a contact of one picture shows it nearly whole
constexpr int kLabel = 28;
constexpr int kColumns = 8;
constexpr int kTitle = 48;

void checker(cairo_t* cr, double x, double y, double w, double h)
{
    // Squares at the right and bottom edges are cut to fit: a width of 212 takes 17 whole squares
    // and one of 8 pixels.
    constexpr int square = 12;
    for (int j = 0; j * square < h; ++j)
        for (int i = 0; i * square < w; ++i)
        {
            const double shade = (i + j) % 2 ? 0.62 : 0.75;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + i * square, y + j * square, std::min<double>(square, w - i * square),
                            std::min<double>(square, h - j * square));
            cairo_fill(cr);
        }
}

} // namespace

bool writeContactSheet(const std::string& path, const std::string& title,
                       const std::vector<SheetFrame>& frames, std::string& error)
{
    const int columns = std::min<int>(kColumns, std::max<int>(1, int(frames.size())));
    // Rounds up, so 10 frames in 8 columns take (10 + 7) / 8 = 2 rows. No frames gives one column
    // and no rows, leaving just the title bar.
    const int rows = (int(frames.size()) + columns - 1) / columns;
    const int cell =
        frames.size() == 1
            ? std::min(kSingleCell,
                       std::max(kCell, std::max(frames[0].image.width, frames[0].image.height) + 12))
            : kCell;
    const int width = columns * cell, height = kTitle + rows * (cell + kLabel);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.16, 0.18, 0.24);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 26);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 10, 34);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, 13);
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const double x = double(i % size_t(columns)) * cell,
                     y = kTitle + double(i / size_t(columns)) * (cell + kLabel);
        checker(cr, x + 4, y + 4, cell - 8, cell - 8);
        const Image& img = frames[i].image;
        // Pictures shrink to leave a 6 pixel margin but are never enlarged: in a 220 cell, a 416
        // pixel side is scaled by 0.5.
        const double s = std::min(1.0, (cell - 12.0) / std::max(img.width, img.height));
        cairo_surface_t* pic = surfaceFromImage(img);
        cairo_save(cr);
        cairo_translate(cr, x + (cell - img.width * s) / 2, y + (cell - img.height * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pic);
        char size[48];
        std::snprintf(size, sizeof size, " %dx%d", img.width, img.height);
        const std::string label = frames[i].name + size;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, x + 6, y + cell + 16);
        cairo_show_text(cr, label.size() > 34 ? (label.substr(0, 33) + "~").c_str() : label.c_str());
    }
    cairo_destroy(cr);
    // The result is not checked here; a folder that could not be made shows up as a failed PNG
    // write.
    makeDirs(parentOf(path));
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok)
        error = "cannot write " + path;
    return ok;
}

} // namespace bake
