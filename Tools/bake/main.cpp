// quillmere-bake: bakes Resources/ into the package, in parallel, redoing only what changed.
//   quillmere-bake --resources DIR --package DIR [--contact DIR] [--jobs N]
#include "Bake.h"
#include "Cache.h"
#include "Inventory.h"
#include "Svg.h"
#include "sound/Score.h"

#include "BakeData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

constexpr int kDefaultJobs = 3;

int usage()
{
    std::fprintf(stderr, "usage: quillmere-bake --resources DIR --package DIR [--contact DIR] [--jobs N]\n");
    return 2;
}

// The command line wins over QUILLMERE_JOBS, and that wins over the default. atoi gives 0 for text
// that is no number, so zero, negative and unreadable values fall through to the next source:
// --jobs 0 with QUILLMERE_JOBS=8 gives 8.
int jobCount(int fromArgs)
{
    if (fromArgs > 0)
        return fromArgs;
    const char* env = std::getenv("QUILLMERE_JOBS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : kDefaultJobs;
}

// The manifest lists every file the package promises; the package check reads it.
bool writeManifest(const bake::Context& ctx, const std::vector<std::string>& files)
{
    std::string text;
    for (const std::string& f : files)
        text += f + "\n";
    return bake::writeText(ctx.packageDir + "/.inventory", text);
}

} // namespace

int main(int argc, char** argv)
{
    bake::Context ctx;
    int jobs = 0;
    for (int i = 1; i < argc; ++i)
    {
        // An option in last place has no value, matches none of the branches and so ends in the
        // usage text.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--resources") && hasValue)
            ctx.resourcesDir = argv[++i];
        else if (!std::strcmp(argv[i], "--package") && hasValue)
            ctx.packageDir = argv[++i];
        else if (!std::strcmp(argv[i], "--contact") && hasValue)
            ctx.contactDir = argv[++i];
        else if (!std::strcmp(argv[i], "--jobs") && hasValue)
            jobs = std::atoi(argv[++i]);
        else
            return usage();
    }
    if (ctx.resourcesDir.empty() || ctx.packageDir.empty())
        return usage();

    const auto started = std::chrono::steady_clock::now();
    std::string error;
    bake::SvgLibrary svg(ctx.resourcesDir + "/art");
    if (!svg.load(error))
    {
        std::fprintf(stderr, "quillmere-bake: %s\n", error.c_str());
        return 1;
    }
    // ctx holds a bare pointer to this local, so svg has to outlive every use of ctx; it is set
    // before the job lists are built from ctx.
    ctx.svg = &svg;
    auto inventory = std::make_shared<bake::Inventory>();
    std::vector<bake::Job> work;
    // The chain stops at the first failure, before the package folder is made. soundJobs adds its
    // names to inventory->files, so the list written at the end covers the sounds too.
    if (!bake::loadInventory(ctx, *inventory, error) || !bake::artJobs(ctx, inventory, work, error) ||
        !bake::sound::soundJobs(ctx, work, inventory->files, error))
    {
        std::fprintf(stderr, "quillmere-bake: %s\n", error.c_str());
        return 1;
    }

    bake::makeDirs(ctx.packageDir);
    bake::Cache cache(ctx.packageDir + "/.bake-cache");
    if (ctx.contactDir.empty())
        cache.load(); // contact sheets are drawn while baking, so asking for them redoes every picture
    std::vector<std::string> errors;
    // A failed job does not end the run: the cache is still saved, the collected errors are
    // printed and the data is still baked. The result counts only at the end.
    const bool ok = bake::runJobs(work, cache, jobCount(jobs), errors);
    bake::pruneStale(ctx, *inventory);
    cache.save();
    for (const std::string& e : errors)
        std::fprintf(stderr, "quillmere-bake: %s\n", e.c_str());

    if (!bakedata::bakeData(ctx.resourcesDir, ctx.packageDir, error))
    {
        std::fprintf(stderr, "quillmere-bake: data: %s\n", error.c_str());
        return 1;
    }
    // The file list is written last, and only when all jobs and the data step succeeded.
    if (!ok || !writeManifest(ctx, inventory->files))
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("quillmere-bake: package ready in %.1f s\n", seconds);
    return 0;
}
