/*
 * Turns the art inventory, a folder of JSON files, into jobs that write the package's sheets,
 * loose pictures, particles, fonts, skeletons and resource lists. loadInventory() merges the files
 * into one document, and artJobs() makes a job from each entry, with a hash of its inputs, its
 * outputs and a function that does the work. artJobs() also records the expected files in the
 * inventory, which pruneStale() reads to delete the rest, so it has to run before pruning. The
 * jobs point into the context and the merged document, so both must stay alive and unchanged until
 * the last job has run.
 */
#include "Bake.h"

#include "Contact.h"
#include "Effects.h"
#include "Fonts.h"
#include "Inventory.h"
#include "Particles.h"
#include "Sheet.h"
#include "Skeletons.h"
#include "Svg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

namespace bake
{

constexpr int kPackageDensity = 2;
const char* const kSheetFolder = "autores";

namespace
{

// Pixel size of a picture of `units` design units at a density (2: one pixel per unit).
int pixels(double units, int density)
{
    // At density 1 a picture of 101 units gives 50.5, rounded to 51 pixels; a tiny one still gets
    // one pixel.
    return std::max(1, int(std::lround(units * density / kPackageDensity)));
}

// Everything a picture reads, for the cache: its entry and the SVG files it names or includes.
uint64_t svgHash(const Context& ctx, const std::string& file, uint64_t seed, int depth = 0)
{
    std::string text;
    // A file that cannot be read adds nothing to the hash and raises no error here. The depth
    // limit also ends includes that form a circle: the entry's file is depth 0, and files down to
    // depth 4 are read.
    if (file.empty() || depth > 4 || !readFile(ctx.svg->artDir() + "/" + file, text))
        return seed;
    uint64_t h = hashText(text, seed);
    for (size_t at = text.find("<include "); at != std::string::npos; at = text.find("<include ", at + 1))
    {
        const size_t src = text.find("src=\"", at);
        if (src == std::string::npos)
            break;
        const size_t end = text.find('"', src + 5);
        // The running hash is the seed of the next file, so the order of the includes counts as
        // well as their text.
        h = svgHash(ctx, text.substr(src + 5, end - src - 5), h, depth + 1);
    }
    return h;
}

// The entry's whole JSON text is hashed first, so a change of size, parameters or name counts as
// much as a change in the SVG.
uint64_t entryHash(const Context& ctx, const rapidjson::Value& entry, uint64_t seed)
{
    return svgHash(ctx, stringOf(entry, "svg"), hashText(jsonText(entry), seed));
}

// An entry with an effect is drawn by that effect, even if it names an SVG too. Without frame
// numbers it is frame 0 of 1. The size must be there, as an array of two numbers.
bool drawPicture(const Context& ctx, const rapidjson::Value& entry, int density, Image& out,
                 std::string& error)
{
    const int w = pixels(entry["size"][0].GetDouble(), density);
    const int h = pixels(entry["size"][1].GetDouble(), density);
    if (entry.HasMember("effect"))
        return drawEffectFrame(entry["effect"], int(numberOf(entry, "frame", 0)),
                               int(numberOf(entry, "frames", 1)), w, h, out, error);
    std::string svg;
    if (!ctx.svg->compose(stringOf(entry, "svg"), paramsOf(entry), svg, error))
        return false;
    return SvgLibrary::render(svg, w, h, out, error);
}

// The pattern is a printf format that takes one int: "spark_%02d.png" with 7 gives "spark_07.png".
// The buffer holds 255 characters, and a longer name is cut.
std::string frameName(const std::string& pattern, int n)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    return buf;
}

// What one sheet group is baked from. The pointers lead into the inventory's merged document and
// own nothing.
struct SheetSpec
{
    std::string stem;
    int density = kPackageDensity;
    std::vector<const rapidjson::Value*> pictures;   // frames drawn from SVG or one effect frame
    std::vector<const rapidjson::Value*> animations; // runs of frames drawn by an effect
};

// Draws all the frames in memory before it touches the folder, so a picture that fails to draw
// leaves the earlier pages in place. Pictures come first, then the animations, each in inventory
// order.
bool bakeSheet(const Context& ctx, const SheetSpec& recipe, std::string& error)
{
    std::vector<SheetFrame> frames;
    for (const rapidjson::Value* entry : recipe.pictures)
    {
        Image img;
        if (!drawPicture(ctx, *entry, recipe.density, img, error))
        {
            error = stringOf(*entry, "name") + ": " + error;
            return false;
        }
        frames.push_back({stringOf(*entry, "name"), std::move(img)});
    }
    for (const rapidjson::Value* anim : recipe.animations)
    {
        const int first = int(numberOf(*anim, "first", 1)), last = int(numberOf(*anim, "last", 1));
        const int w = pixels((*anim)["size"][0].GetDouble(), recipe.density);
        const int h = pixels((*anim)["size"][1].GetDouble(), recipe.density);
        // Both ends are included, and the effect counts from 0: first 3 and last 6 draw frames 0
        // to 3 of 4, named with the numbers 3 to 6.
        for (int n = first; n <= last; ++n)
        {
            Image img;
            if (!drawEffectFrame((*anim)["effect"], n - first, last - first + 1, w, h, img, error))
                return false;
            frames.push_back({frameName(stringOf(*anim, "pattern"), n), std::move(img)});
        }
    }
    std::vector<std::string> pages;
    const std::string dir = ctx.packageDir + "/" + kSheetFolder;
    // A shrinking group must not leave an old higher-numbered page behind: the group would grow a gap.
    for (int stale = 0; stale < 64; ++stale)
    {
        // Pages are numbered from 0 straight after the stem, and numbers up to 63 are cleared. A
        // page that does not exist is the usual case, so the error code is ignored.
        const std::string base = dir + "/" + recipe.stem + std::to_string(stale);
        std::error_code ec;
        std::filesystem::remove(base + ".plist", ec);
        std::filesystem::remove(base + ".webp", ec);
    }
    if (!writeSheetGroup(dir, recipe.stem, frames, recipe.density, pages, error))
        return false;
    if (!ctx.contactDir.empty())
        return writeContactSheet(ctx.contactDir + "/" + recipe.stem + ".png", recipe.stem, frames, error);
    return true;
}

} // namespace

// Deletes files in the listed output folders that the inventory does not account for.
// inventory.files must be filled first: a loose picture or a particle file is known by that list
// alone and would be removed without it.
void pruneStale(const Context& ctx, const Inventory& inventory)
{
    // Outputs of sources that were removed or renamed: a stale sheet would hold frames twice and a
    // stale group member would lengthen its group.
    std::set<std::string> keep(inventory.files.begin(), inventory.files.end());
    // Groups whose number of pages is not known here are kept by their name without the page
    // number.
    std::set<std::string> stems;
    for (const auto& s : inventory.merged["sheets"].GetObject())
        stems.insert(std::string(kSheetFolder) + "/" + s.name.GetString());
    // A skeleton "hero" that names no atlas gives the stem "spine/hero_#", which keeps files such
    // as "hero_#0.webp".
    for (const auto& s : inventory.merged["skeletons"].GetObject())
        stems.insert("spine/" + stringOf(s.value, "atlas", std::string(s.name.GetString()) + "_#"));
    // artJobs() lists only a font's .fnt file, so the picture beside it is added here.
    for (const auto& f : inventory.merged["fonts"].GetArray())
        keep.insert("fonts/" + stringOf(f, "name") + ".webp");
    for (const char* folder : {kSheetFolder, "spine", "fonts", "effect", "music"})
    {
        // A folder that does not exist gives an empty walk instead of an exception. Subfolders are
        // not entered.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(ctx.packageDir + "/" + folder, ec))
        {
            if (!e.is_regular_file())
                continue;
            const std::string rel = std::string(folder) + "/" + e.path().filename().string();
            // Cuts the extension, then the digits at the end: "autores/menu12.webp" becomes
            // "autores/menu", which matches the sheet "menu" whatever its number of pages.
            std::string stem = rel.substr(0, rel.rfind('.'));
            while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back())))
                stem.pop_back();
            if (!keep.count(rel) && !stems.count(stem))
                std::filesystem::remove(e.path(), ec);
        }
    }
}

// Expects a merged document that is an empty object. On failure it may be left partly filled, so
// it should not be used after false.
bool loadInventory(const Context& ctx, Inventory& inventory, std::string& error)
{
    const std::string dir = ctx.resourcesDir + "/art/inventory";
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json")
            paths.push_back(e.path().string());
    if (ec || paths.empty())
    {
        error = "no inventory in " + dir;
        return false;
    }
    // A directory is walked in no set order. Sorting makes the merged arrays, and the messages
    // about duplicates, the same on every machine.
    std::sort(paths.begin(), paths.end());
    auto& merged = inventory.merged;
    auto& alloc = merged.GetAllocator();
    // All the sections are made up front, so later code can index them without a check, and a
    // section outside this list is refused as unknown. StringRef does not copy the key, which is
    // fine for literals.
    for (const char* key : {"sheets", "skeletons", "lists"})
        merged.AddMember(rapidjson::StringRef(key), rapidjson::Value(rapidjson::kObjectType), alloc);
    for (const char* key : {"animations", "loose", "particles", "fonts"})
        merged.AddMember(rapidjson::StringRef(key), rapidjson::Value(rapidjson::kArrayType), alloc);
    for (const std::string& path : paths)
    {
        rapidjson::Document doc;
        if (!parseJsonFile(path, doc, error))
            return false;
        for (auto& member : doc.GetObject())
        {
            const auto target = merged.FindMember(member.name);
            if (target == merged.MemberEnd())
            {
                error = path + ": unknown section " + member.name.GetString();
                return false;
            }
            if (target->value.IsArray() && member.value.IsArray())
                for (auto& v : member.value.GetArray())
                    target->value.PushBack(rapidjson::Value(v, alloc), alloc);
            else if (target->value.IsObject() && member.value.IsObject())
                for (auto& m : member.value.GetObject())
                {
                    // Two files may add to the same section but not define the same name in it.
                    // Entries of array sections have no key and are appended unchecked.
                    if (target->value.HasMember(m.name))
                    {
                        error = path + ": " + m.name.GetString() + " is defined twice";
                        return false;
                    }
                    // Copied deeply with the merged document's allocator, because doc and its
                    // memory are gone at the end of this round.
                    target->value.AddMember(rapidjson::Value(m.name, alloc), rapidjson::Value(m.value, alloc),
                                            alloc);
                }
            else
            {
                error = path + ": section " + member.name.GetString() + " has the wrong type";
                return false;
            }
        }
    }
    return true;
}

// Only describes the work: nothing is drawn or written until a job's run is called. False means
// the inventory contradicts itself, and jobs may then hold the part made so far.
bool artJobs(const Context& ctx, const std::shared_ptr<Inventory>& inventory, std::vector<Job>& jobs,
             std::string& error)
{
    const rapidjson::Value& inv = inventory->merged;
    // Seeds the hashes of sheets, loose pictures and skeletons, so an edit to the shared SVG
    // definitions changes them all.
    const uint64_t defsHash = hashText(ctx.svg->definitions(), 7);

    // Sheets: their own frames plus the animations that name them.
    auto sheets = std::make_shared<std::map<std::string, SheetSpec>>();
    for (const auto& s : inv["sheets"].GetObject())
    {
        // A map keeps its elements where they are as others are added, so the jobs can hold a
        // pointer to this one.
        SheetSpec& recipe = (*sheets)[s.name.GetString()];
        recipe.stem = s.name.GetString();
        recipe.density = int(numberOf(s.value, "density", kPackageDensity));
        for (const auto& f : s.value["frames"].GetArray())
            recipe.pictures.push_back(&f);
    }
    for (const auto& a : inv["animations"].GetArray())
    {
        const std::string stem = stringOf(a, "sheet");
        // Checked before the lookup below, since operator[] would quietly make a new, empty sheet
        // for a misspelt name.
        if (!sheets->count(stem))
        {
            error = "animation " + stringOf(a, "pattern") + " names the unknown sheet " + stem;
            return false;
        }
        (*sheets)[stem].animations.push_back(&a);
    }
    // Shared by all the sheets: a picture's name may appear once in the whole set, not once per
    // sheet.
    std::set<std::string> names;
    for (auto& [stem, recipe] : *sheets)
    {
        Job job;
        job.key = std::string(kSheetFolder) + "/" + stem;
        // Density belongs to the sheet and is in none of the picture entries, so it is hashed by
        // itself.
        job.inputHash = hashText(std::to_string(recipe.density), defsHash);
        for (const rapidjson::Value* p : recipe.pictures)
        {
            job.inputHash = entryHash(ctx, *p, job.inputHash);
            if (!names.insert(stringOf(*p, "name")).second)
            {
                error = "the frame " + stringOf(*p, "name") + " is listed twice";
                return false;
            }
        }
        for (const rapidjson::Value* a : recipe.animations)
            job.inputHash = hashText(jsonText(*a), job.inputHash);
        // Only page 0 is named, as the number of pages comes out of the baking.
        job.outputs = {ctx.packageDir + "/" + kSheetFolder + "/" + stem + "0.plist"};
        // Copying the shared pointer keeps the map alive after this function returns, and with it
        // the recipe that the plain pointer leads to.
        job.run = [&ctx, sheets, recipe = &recipe](std::string& err) { return bakeSheet(ctx, *recipe, err); };
        jobs.push_back(std::move(job));
        inventory->files.push_back(std::string(kSheetFolder) + "/" + stem + "0.plist");
    }

    // Loose pictures, in the folder they are searched in.
    for (const auto& l : inv["loose"].GetArray())
    {
        const std::string file = stringOf(l, "folder", kSheetFolder) + "/" + stringOf(l, "name");
        // The sprite factory asks for a loose picture by its stem with ".webp"; both names are shipped.
        const std::string webpFile = file.substr(0, file.rfind('.')) + ".webp";
        Job job;
        job.key = file;
        job.inputHash = entryHash(ctx, l, defsHash);
        job.outputs = {ctx.packageDir + "/" + file};
        // A picture "logo.png" gives "logo.png" and "logo.webp", both written as WebP data; one
        // already named "logo.webp" gives a single output.
        if (webpFile != file)
            job.outputs.push_back(ctx.packageDir + "/" + webpFile);
        // The outputs are copied into the function, since the job itself is moved into the list
        // afterwards.
        job.run = [&ctx, &l, outputs = job.outputs](std::string& err)
        {
            Image img;
            if (!drawPicture(ctx, l, kPackageDensity, img, err))
                return false;
            // Both names share one folder, so the parent of the first is enough. It may be new, as
            // a name can hold a subfolder.
            makeDirs(parentOf(outputs.front()));
            const float quality = float(numberOf(l, "quality", -1));
            for (const std::string& path : outputs)
                if (!writeWebp(path, img, quality))
                {
                    err = "cannot write " + path;
                    return false;
                }
            if (!ctx.contactDir.empty())
            {
                std::string name = stringOf(l, "name");
                // Keeps the contact sheets in one flat folder: "title/logo.png" goes to
                // "loose_title_logo.png.png".
                std::replace(name.begin(), name.end(), '/', '_');
                return writeContactSheet(ctx.contactDir + "/loose_" + name + ".png", stringOf(l, "name"),
                                         {{stringOf(l, "name"), img}}, err);
            }
            return true;
        };
        jobs.push_back(std::move(job));
        inventory->files.push_back(file);
        if (webpFile != file)
            inventory->files.push_back(webpFile);
    }

    for (const auto& p : inv["particles"].GetArray())
    {
        const std::string file = "effect/" + stringOf(p, "name");
        Job job;
        job.key = file;
        // Particles are made from their JSON alone, so neither the SVG definitions nor any art
        // file enter the hash.
        job.inputHash = hashText(jsonText(p));
        job.outputs = {ctx.packageDir + "/" + file};
        job.run = [&p, path = ctx.packageDir + "/" + file](std::string& err)
        {
            // Empty text stands for failure, and nothing is written then.
            const std::string text = particlePlist(p, err);
            return !text.empty() && writeText(path, text);
        };
        jobs.push_back(std::move(job));
        inventory->files.push_back(file);
    }

    for (const auto& f : inv["fonts"].GetArray())
    {
        const std::string name = stringOf(f, "name");
        Job job;
        job.key = "fonts/" + name;
        job.inputHash = hashText(jsonText(f));
        job.outputs = {ctx.packageDir + "/fonts/" + name + ".fnt"};
        job.run = [&ctx, &f](std::string& err)
        { return bakeFont(f, ctx.packageDir + "/fonts", ctx.contactDir, err); };
        jobs.push_back(std::move(job));
        inventory->files.push_back("fonts/" + name + ".fnt");
    }

    for (const auto& s : inv["skeletons"].GetObject())
    {
        const std::string name = s.name.GetString();
        Job job;
        job.key = "spine/" + name;
        // The JSON text already holds the regions; the loop below adds the SVG files they name, so
        // editing one of those changes the hash too.
        job.inputHash = hashText(jsonText(s.value), defsHash);
        for (const auto& r : s.value["regions"].GetObject())
            job.inputHash = entryHash(ctx, r.value, job.inputHash);
        job.outputs = {ctx.packageDir + "/spine/" + name + ".json"};
        // The name is a local of this loop and is copied, while the recipe stays in the merged
        // document and is only referred to.
        job.run = [&ctx, name, &recipe = s.value](std::string& err)
        { return bakeSkeleton(ctx, name, recipe, err); };
        jobs.push_back(std::move(job));
        inventory->files.push_back("spine/" + name + ".json");
    }

    // The two resource lists of the scene loader.
    const rapidjson::Value& lists = inv["lists"];
    // One job writes both lists from the same section, so a change to either rewrites the two. The
    // % in the second name is part of the file name and nothing is put in its place here.
    Job job;
    job.key = "json/lists";
    job.inputHash = hashText(jsonText(lists));
    job.outputs = {ctx.packageDir + "/autores/json/common.json",
                   ctx.packageDir + "/autores/json/sceneTo%.json"};
    job.run = [&ctx, &lists](std::string& err)
    {
        // A list that the inventory leaves out is still written, as an empty array or an empty
        // object.
        rapidjson::Document common(rapidjson::kArrayType), scene(rapidjson::kObjectType);
        if (lists.HasMember("common"))
            common.CopyFrom(lists["common"], common.GetAllocator());
        if (lists.HasMember("AutoCommon"))
            scene.AddMember("AutoCommon", rapidjson::Value(lists["AutoCommon"], scene.GetAllocator()),
                            scene.GetAllocator());
        // The second file is not tried when the first cannot be written.
        const bool ok = writeText(ctx.packageDir + "/autores/json/common.json", jsonText(common)) &&
                        writeText(ctx.packageDir + "/autores/json/sceneTo%.json", jsonText(scene));
        if (!ok)
            err = "cannot write the resource lists";
        return ok;
    };
    jobs.push_back(std::move(job));
    inventory->files.push_back("autores/json/common.json");
    inventory->files.push_back("autores/json/sceneTo%.json");
    return true;
}

} // namespace bake
