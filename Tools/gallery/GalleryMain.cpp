// quillmere-gallery DIR [--size WxH] [--ads off|rewards|all] [--jobs N] [pages...]
// Brings the game into each page's state on the real engine, off-screen, and writes screenshots.
// Every size and advertisement layout runs in a process of its own, from an empty data folder; up
// to N of them at once (2 unless told). The package is the one beside the program, as for the
// game; a page that writes nothing, or a picture of one colour only, is a failure.
#include "GalleryPage.h"
#include "support/GameDriver.h"

#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include "Desktop/Paths.h"
#include "Engine/io/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gallery
{

namespace
{

std::vector<std::pair<std::string, PageFunction>>& registry()
{
    static std::vector<std::pair<std::string, PageFunction>> pages;
    return pages;
}

struct Size
{
    int width;
    int height;
};

struct Request
{
    std::string outDir;
    std::vector<Size> sizes;
    std::vector<std::string> adsModes;
    std::set<std::string> pages;
    int jobs = 2;
    std::string package;
};

const Size kSizes[] = {{540, 960}, {1080, 1920}};
const char* const kAdsModes[] = {"off", "all"};

int usage()
{
    std::fprintf(stderr,
                 "usage: quillmere-gallery DIR [--size WxH] [--ads off|rewards|all] [--jobs N] [pages...]\n");
    return 2;
}

bool parse(int argc, char** argv, Request& request)
{
    if (argc < 2)
        return false;
    request.outDir = argv[1];
    if (request.outDir.back() != '/')
        request.outDir += '/';
    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc)
        {
            Size size{};
            if (std::sscanf(argv[++i], "%dx%d", &size.width, &size.height) != 2 || size.width <= 0 ||
                size.height <= 0)
                return false;
            request.sizes.push_back(size);
        }
        else if (arg == "--ads" && i + 1 < argc)
        {
            const std::string mode = argv[++i];
            if (mode != "off" && mode != "rewards" && mode != "all")
                return false;
            request.adsModes.push_back(mode);
        }
        else if (arg == "--jobs" && i + 1 < argc)
        {
            request.jobs = std::atoi(argv[++i]);
            if (request.jobs <= 0)
                return false;
        }
        else if (arg.rfind("--", 0) == 0)
            return false;
        else
            request.pages.insert(arg);
    }
    if (request.sizes.empty())
        request.sizes.assign(std::begin(kSizes), std::end(kSizes));
    if (request.adsModes.empty())
        request.adsModes.assign(std::begin(kAdsModes), std::end(kAdsModes));
    return true;
}

bool isOneColour(const testsupport::Screenshot& picture)
{
    const std::vector<uint8_t>& rgba = picture.rgba;
    for (size_t at = 4; at + 4 <= rgba.size(); at += 4)
        if (!std::equal(rgba.begin(), rgba.begin() + 4, rgba.begin() + static_cast<std::ptrdiff_t>(at)))
            return false;
    return true;
}

// The package beside the program; QUILLMERE_PACKAGE_DIR, when set, names another.
std::string findPackage()
{
    if (const char* named = std::getenv("QUILLMERE_PACKAGE_DIR"); named && *named)
        return named;
    return desktop::findPackage(desktop::programFolder());
}

// One size and advertisement layout: a fresh harness, data folder and game.
int runCombination(const Request& request, Size size, const std::string& ads)
{
    testsupport::TempDir home;
    engine::FileUtils::getInstance()->setWritablePath(home.path());

    testsupport::EngineHarness::Options options;
    options.width = size.width;
    options.height = size.height;
    options.resourceRoot = request.package;
    // Only the frames that are shot are rasterised: a screenshot draws the state it reads back.
    options.rasterize = false;
    options.awaitDecodes = true;
    testsupport::EngineHarness harness(options);
    testsupport::answerAdvertising(harness.host(), ads);
    if (!testsupport::launchGame(harness))
    {
        std::fprintf(stderr, "the game did not reach its home screen from the package %s:\n",
                     request.package.c_str());
        for (const std::string& line : harness.log())
            std::fprintf(stderr, "  %s\n", line.c_str());
        return 1;
    }

    Context context;
    context.outDir = request.outDir;
    context.width = size.width;
    context.height = size.height;
    context.adsMode = ads;
    context.harness = &harness;
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "_%dx%d_%s.png", size.width, size.height, ads.c_str());
    int failures = 0;
    int shots = 0;
    context.save = [&](const std::string& name, const testsupport::Screenshot& picture)
    {
        ++shots;
        const std::string path = request.outDir + name + suffix;
        if (isOneColour(picture))
        {
            // A page whose art or font is missing draws a blank screen: that is no picture of it.
            std::fprintf(stderr, "%s is one colour only\n", path.c_str());
            ++failures;
        }
        if (!picture.save(path))
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
            return;
        }
        std::printf("%s\n", path.c_str());
    };
    context.shoot = [&](const std::string& name) { context.save(name, harness.screenshot()); };
    for (const auto& [name, page] : pages())
        if (request.pages.empty() || request.pages.count(name))
        {
            testsupport::resetToHome(harness);
            const int before = shots;
            page(context);
            // A page that could not reach its state writes nothing: that is a failure, not a gap.
            if (shots == before)
            {
                std::fprintf(stderr, "page %s wrote no screenshot\n", name.c_str());
                ++failures;
            }
        }
    return failures == 0 ? 0 : 1;
}

} // namespace

bool registerPage(const char* name, PageFunction page)
{
    registry().emplace_back(name, std::move(page));
    return true;
}

const std::vector<std::pair<std::string, PageFunction>>& pages()
{
    return registry();
}

} // namespace gallery

int main(int argc, char** argv)
{
    gallery::Request request;
    if (!gallery::parse(argc, argv, request))
        return gallery::usage();
    request.package = gallery::findPackage();
    if (request.package.empty())
    {
        std::fprintf(stderr, "quillmere-gallery: no game package beside the program (expected %s)\n",
                     desktop::expectedPackage(desktop::programFolder()).c_str());
        return 1;
    }
    if (!engine::FileUtils::getInstance()->createDirectory(request.outDir))
    {
        std::fprintf(stderr, "cannot make %s\n", request.outDir.c_str());
        return 1;
    }
    // Off-screen and silent unless the caller asked for something else.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::fflush(stdout);
    int status = 0;
    std::map<pid_t, std::string> running;
    const auto waitForOne = [&]
    {
        int childStatus = 1;
        const pid_t child = wait(&childStatus);
        if (child < 0)
        {
            status = 1;
            running.clear();
            return;
        }
        if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0)
        {
            std::fprintf(stderr, "the run at %s failed\n", running[child].c_str());
            status = 1;
        }
        running.erase(child);
    };
    for (const auto& size : request.sizes)
        for (const auto& ads : request.adsModes)
        {
            if (static_cast<int>(running.size()) >= request.jobs)
                waitForOne();
            // The game's singletons live for a process: each combination gets one of its own.
            const pid_t child = fork();
            if (child == 0)
            {
                const int result = gallery::runCombination(request, size, ads);
                std::fflush(stdout);
                _exit(result);
            }
            if (child < 0)
            {
                status = 1;
                continue;
            }
            running[child] = std::to_string(size.width) + "x" + std::to_string(size.height) + " " + ads;
        }
    while (!running.empty())
        waitForOne();
    return status;
}
