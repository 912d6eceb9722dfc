/*
 * Bakes one skeleton recipe into a packed page of region pictures, an atlas describing where they
 * lie, and a JSON file with the bones, slots and animations. Each region's template passes through
 * the SVG library to become an image. The packer then places the images, and its trim results
 * correct the pivots written to the atlas. The first failure stops the work with a reason in
 * error, and files written before it stay where they are.
 */
#include "Skeletons.h"

#include "Contact.h"
#include "Sheet.h"
#include "Svg.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace bake
{

bool bakeSkeleton(const Context& ctx, const std::string& name, const rapidjson::Value& recipe,
                  std::string& error)
{
    const std::string atlas = stringOf(recipe, "atlas", name + "_#");
    const std::string outDir = ctx.packageDir + "/spine";
    std::vector<SheetFrame> frames;
    // Runs parallel to frames: entry i of both belongs to the same region, so they must grow
    // together.
    std::vector<std::pair<double, double>> pivots;
    for (const auto& region : recipe["regions"].GetObject())
    {
        const rapidjson::Value& r = region.value;
        std::string svg;
        Image image;
        const int w = int(r["size"][0].GetDouble()), h = int(r["size"][1].GetDouble());
        if (!ctx.svg->compose(stringOf(r, "svg"), paramsOf(r), svg, error) ||
            !SvgLibrary::render(svg, w, h, image, error))
        {
            error = name + "/" + region.name.GetString() + ": " + error;
            return false;
        }
        frames.push_back({region.name.GetString(), std::move(image)});
        pivots.emplace_back(r["pivot"][0].GetDouble(), r["pivot"][1].GetDouble());
    }
    std::vector<std::string> pages;
    PackedSheet packed;
    if (!writeSheetGroup(outDir, atlas, frames, 2, pages, error, &packed))
        return false;
    // The atlas names a single texture, so regions spread over several pages could not be
    // described.
    if (pages.size() != 1)
    {
        error = name + ": the regions need more than one page";
        return false;
    }

    // The atlas names the untrimmed region (the sheet trims); the pivot moves with the trim.
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& alloc = doc.GetAllocator();
    doc.AddMember("texture", rapidjson::Value(pages[0] + ".webp", alloc), alloc);
    doc.AddMember("density", 2, alloc);
    rapidjson::Value regions(rapidjson::kObjectType);
    for (const Placement& p : packed.placements)
    {
        // The packer may return placements in another order than the frames, so the pivot is found
        // by name. The search has no end test and relies on each placement bearing a frame's name.
        size_t index = 0;
        while (frames[index].name != p.name)
            ++index;
        rapidjson::Value rect(rapidjson::kArrayType), pivot(rapidjson::kArrayType),
            entry(rapidjson::kObjectType);
        rect.PushBack(p.rect.x, alloc)
            .PushBack(p.rect.y, alloc)
            .PushBack(p.rect.w, alloc)
            .PushBack(p.rect.h, alloc);
        // Pivots count y from the bottom edge, trims from the top. With a source height of 100,
        // trim.y 10 and trim.h 70, 20 rows go at the bottom, and a pivot y of 50 becomes 30.
        const double bottomTrim = p.sourceH - (p.trim.y + p.trim.h);
        pivot.PushBack(pivots[index].first - p.trim.x, alloc)
            .PushBack(pivots[index].second - bottomTrim, alloc);
        entry.AddMember("rect", rect, alloc);
        entry.AddMember("pivot", pivot, alloc);
        regions.AddMember(rapidjson::Value(p.name, alloc), entry, alloc);
    }
    doc.AddMember("regions", regions, alloc);
    if (!writeText(outDir + "/" + pages[0] + ".atlas", jsonText(doc)))
    {
        error = "cannot write the atlas of " + name;
        return false;
    }

    rapidjson::Document skeleton(rapidjson::kObjectType);
    // StringRef keeps only the pointer, which suits literals; the values are deep copies, as the
    // recipe is const.
    for (const char* key : {"bones", "slots", "animations"})
        skeleton.AddMember(rapidjson::StringRef(key), rapidjson::Value(recipe[key], skeleton.GetAllocator()),
                           skeleton.GetAllocator());
    if (!writeText(outDir + "/" + name + ".json", jsonText(skeleton)))
    {
        error = "cannot write " + name + ".json";
        return false;
    }
    // An empty contactDir turns the contact sheet off; otherwise failing to write it fails the
    // bake.
    return ctx.contactDir.empty() ||
           writeContactSheet(ctx.contactDir + "/spine_" + name + ".png", name, frames, error);
}

} // namespace bake
