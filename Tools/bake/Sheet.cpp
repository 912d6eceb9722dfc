/*
 * Packs trimmed frames into texture pages and writes each page with a property list that tells
 * where its frames lie. writeSheetGroup drives the work: packFrames trims and sorts the frames and
 * tries fillPage at several widths for each page, then plistFor describes the finished pages.
 * Placements find their source picture by frame name, so names must be unique within a group. A
 * frame that fits no page ends the packing early, and the shortage of placements tells
 * writeSheetGroup to fail before it writes anything.
 */
#include "Sheet.h"

#include "Bake.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace bake
{
namespace
{

// Doubles from 16 upwards: 5 gives 16, 100 gives 128, and 128 stays.
int nextPowerOfTwo(int v)
{
    int p = 16;
    while (p < v)
        p *= 2;
    return p;
}

// Holds the frame's index rather than its picture, so sorting and handing items from page to page
// copies no pixels. The cell is the trimmed size plus borders and gap.
struct Item
{
    size_t frame;
    Rect trim;
    int cellW, cellH;
};

// Shelf packing into one page of the given width; returns the items that did not fit.
std::vector<Item> fillPage(std::vector<Item> items, int pageW, int page, std::vector<Placement>& out,
                           const std::vector<SheetFrame>& frames, int& usedH)
{
    std::vector<Item> rest;
    int x = 0, y = 0, shelfH = 0;
    usedH = 0;
    for (const Item& it : items)
    {
        // The shelf is full, so the next one starts below its tallest cell.
        if (x + it.cellW > pageW)
        {
            x = 0;
            y += shelfH;
            shelfH = 0;
        }
        // The loop goes on after a cell that does not fit, since a later, smaller one may still
        // find room.
        if (y + it.cellH > kMaxPageSize || it.cellW > pageW)
        {
            rest.push_back(it);
            continue;
        }
        Placement p;
        p.name = frames[it.frame].name;
        p.page = page;
        // Points at the picture itself, inside the repeated border: a cell at (0, 0) has its
        // picture at (2, 2).
        p.rect = {x + kExtrude, y + kExtrude, it.trim.w, it.trim.h};
        p.trim = it.trim;
        p.sourceW = frames[it.frame].image.width;
        p.sourceH = frames[it.frame].image.height;
        out.push_back(p);
        x += it.cellW;
        shelfH = std::max(shelfH, it.cellH);
        usedH = std::max(usedH, y + shelfH);
    }
    return rest;
}

} // namespace

PackedSheet packFrames(const std::vector<SheetFrame>& frames)
{
    std::vector<Item> items;
    int widest = 0;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        Rect trim = opaqueBounds(frames[i].image);
        // A fully transparent frame keeps one pixel, so it still gets a placement and blitExtruded
        // has an edge to repeat.
        if (trim.w == 0)
            trim = {0, 0, 1, 1};
        // A border on both sides and one gap: a trimmed width of 60 needs a cell of 60 + 4 + 2 =
        // 66.
        const int cw = trim.w + 2 * kExtrude + kGap, ch = trim.h + 2 * kExtrude + kGap;
        items.push_back({i, trim, cw, ch});
        widest = std::max(widest, cw);
    }
    // The first cell of a shelf is then its tallest, which wastes less height. The stable sort
    // keeps frames of equal height in their given order, so the same input packs the same way.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.cellH > b.cellH; });

    PackedSheet sheet;
    int page = 0;
    while (!items.empty())
    {
        // The narrowest power-of-two width that takes every frame on one page with the least area;
        // when no width does, the widest page takes what it can and the rest starts a new page.
        std::vector<Placement> placed;
        std::vector<Item> rest;
        int usedH = 0;
        long bestArea = -1;
        int pageW = 0;
        // Starts at the widest cell, as a narrower page could not hold it. If that already exceeds
        // kMaxPageSize, the loop does not run and `placed` stays empty.
        for (int tryW = nextPowerOfTwo(widest); tryW <= kMaxPageSize; tryW *= 2)
        {
            std::vector<Placement> tryPlaced;
            int tryH = 0;
            std::vector<Item> tryRest = fillPage(items, tryW, page, tryPlaced, frames, tryH);
            const long tryArea = long(tryW) * tryH;
            const bool fitsAll = tryRest.empty(), bestFitsAll = bestArea >= 0 && rest.empty();
            // A width that takes all frames beats one that does not; among those the smaller area
            // wins, otherwise the fewer left over. Say 512 leaves three frames, 1024 takes all at
            // height 1500 (1536000 pixels) and 2048 takes all at height 800 (1638400): 1024 is
            // kept. On a tie the narrower width stays, as it was tried first.
            const bool better = bestArea < 0 || (fitsAll && (!bestFitsAll || tryArea < bestArea)) ||
                                (!fitsAll && !bestFitsAll && tryRest.size() < rest.size());
            if (better)
            {
                placed = std::move(tryPlaced);
                rest = std::move(tryRest);
                usedH = tryH;
                bestArea = tryArea;
                pageW = tryW;
            }
        }
        // Without this exit the loop would repeat for ever, because `items` would not shrink.
        if (placed.empty())
            break; // a frame larger than a page; reported by the caller
        // Widths are powers of two; heights only a multiple of four, to spare memory.
        Image pageImage(pageW, (usedH + 3) / 4 * 4);
        for (const Placement& p : placed)
        {
            const auto source = std::find_if(frames.begin(), frames.end(),
                                             [&](const SheetFrame& f) { return f.name == p.name; });
            blitExtruded(pageImage, source->image, p.trim, p.rect.x, p.rect.y, kExtrude);
        }
        sheet.pages.push_back(std::move(pageImage));
        sheet.placements.insert(sheet.placements.end(), placed.begin(), placed.end());
        // What is left over is still sorted by height, so the next page can be filled without
        // sorting again.
        items = rest;
        ++page;
    }
    return sheet;
}

std::string plistFor(const PackedSheet& sheet, int page, const std::string& textureName, int density)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const Placement& p : sheet.placements)
    {
        // The placements of all pages share one list.
        if (p.page != page)
            continue;
        // Distance from the centre of the untrimmed source to the centre of the trimmed part, with
        // y pointing up. A 100 x 100 source trimmed to 40 x 60 at (10, 0) gives ox = 30 - 50 = -20
        // and oy = 50 - 30 = 20: left of the centre and above it.
        const double ox = (p.trim.x + p.trim.w / 2.0) - p.sourceW / 2.0;
        const double oy = p.sourceH / 2.0 - (p.trim.y + p.trim.h / 2.0);
        out << "<key>" << p.name << "</key>\n<dict>\n"
            << "<key>rect</key><string>{{" << p.rect.x << ',' << p.rect.y << "},{" << p.rect.w << ','
            << p.rect.h << "}}</string>\n"
            << "<key>offset</key><string>{" << ox << ',' << oy << "}</string>\n"
            << "<key>sourceSize</key><string>{" << p.sourceW << ',' << p.sourceH << "}</string>\n"
            << "<key>rotated</key><false/>\n</dict>\n";
    }
    const Image& img = sheet.pages[size_t(page)];
    out << "</dict>\n<key>metadata</key>\n<dict>\n<key>texture</key><string>" << textureName << "</string>\n"
        << "<key>size</key><string>{" << img.width << ',' << img.height << "}</string>\n"
        << "<key>density</key><integer>" << density << "</integer>\n</dict>\n</dict>\n</plist>\n";
    return out.str();
}

bool writeSheetGroup(const std::string& dir, const std::string& stem, const std::vector<SheetFrame>& frames,
                     int density, std::vector<std::string>& pageNames, std::string& error,
                     PackedSheet* packedOut)
{
    PackedSheet sheet = packFrames(frames);
    if (sheet.placements.size() != frames.size())
    {
        error = "a frame of " + stem + " is larger than a page";
        return false;
    }
    makeDirs(dir);
    for (size_t page = 0; page < sheet.pages.size(); ++page)
    {
        const std::string name = stem + std::to_string(page);
        if (!writeWebp(dir + "/" + name + ".webp", sheet.pages[page]))
        {
            error = "cannot write " + name + ".webp";
            return false;
        }
        if (!writeText(dir + "/" + name + ".plist", plistFor(sheet, int(page), name + ".webp", density)))
        {
            error = "cannot write " + name + ".plist";
            return false;
        }
        // Added once both files are written, so after a failure the list names only complete
        // pages.
        pageNames.push_back(name);
    }
    // Moved out last, because the loop above still reads the sheet; on failure the caller's object
    // is left untouched.
    if (packedOut)
        *packedOut = std::move(sheet);
    return true;
}

} // namespace bake
