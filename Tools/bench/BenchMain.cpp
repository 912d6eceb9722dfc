// quillmere-bench [--only rules|game|desktop|render|launch] [--size WIDTHxHEIGHT]: speed figures of
// the game, one "name value" line each. It runs the real game, package and engine off-screen on the
// software rasteriser, needing no display, at 540 x 960 unless a size is given; --only gives one
// group of figures.
#include "DesktopBench.h"
#include "GameBench.h"
#include "LaunchBench.h"
#include "MatchBench.h"
#include "RenderBench.h"

#include "Desktop/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Choice
{
    // Every group when empty.
    std::string only;
    int width = kWidth;
    int height = kHeight;

    bool wants(const char* group) const { return only.empty() || only == group; }
};

// False on an argument it does not know.
bool readArguments(int argc, char** argv, Choice& choice)
{
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--only") == 0 && hasValue)
            choice.only = argv[++i];
        else if (std::strcmp(argv[i], "--size") == 0 && hasValue)
        {
            if (std::sscanf(argv[++i], "%dx%d", &choice.width, &choice.height) != 2 || choice.width <= 0 ||
                choice.height <= 0)
                return false;
        }
        else
            return false;
    }
    const char* const groups[] = {"rules", "game", "desktop", "render", "launch"};
    return choice.only.empty() ||
           std::any_of(std::begin(groups), std::end(groups), [&](const char* g) { return choice.only == g; });
}

// Off-screen drawing through the usual GL ES path, rasterised on the processor whatever the
// machine has, and no sound device.
void chooseSoftwareDrawing()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
}

// Whole numbers for the large figures, two places for the small ones.
constexpr double kWholeFrom = 100;

void print(const char* name, double value)
{
    const bool whole = value >= kWholeFrom || value == std::floor(value);
    std::printf(whole ? "%s %.0f\n" : "%s %.2f\n", name, value);
    std::fflush(stdout);
}

// The game's singletons live for a process: the game runs in a child of its own each time.
bool printFiguresOf(bench::Figures (*measure)(const std::string&, int, int), const std::string& package,
                    const Choice& choice)
{
    const pid_t child = fork();
    if (child == 0)
    {
        const bench::Figures figures = measure(package, choice.width, choice.height);
        for (const auto& [name, value] : figures)
            print(name.c_str(), value);
        std::fflush(stdout);
        _exit(figures.empty() ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    Choice choice;
    if (!readArguments(argc, argv, choice))
    {
        std::fprintf(stderr, "usage: quillmere-bench [--only rules|game|desktop|render|launch] "
                             "[--size WIDTHxHEIGHT]\n");
        return EXIT_FAILURE;
    }
    chooseSoftwareDrawing();
    const std::string folder = desktop::programFolder();
    const std::string package = desktop::findPackage(folder);
    if (package.empty())
    {
        std::fprintf(stderr, "quillmere-bench: no game package (expected %s)\n",
                     desktop::expectedPackage(folder).c_str());
        return EXIT_FAILURE;
    }
    if (choice.wants("rules"))
        print("match_turns_per_s", bench::matchTurnsPerSecond());
    bool complete = true;
    const std::pair<const char*, bench::Figures (*)(const std::string&, int, int)> groups[] = {
        {"game", bench::gameFigures}, {"desktop", bench::desktopFigures}, {"render", bench::renderFigures}};
    for (const auto& [group, measure] : groups)
        if (choice.wants(group))
            complete = printFiguresOf(measure, package, choice) && complete;
    if (!choice.wants("launch"))
        return complete ? EXIT_SUCCESS : EXIT_FAILURE;
    const double launch = bench::launchMilliseconds(folder + "quillmere");
    if (launch < 0)
    {
        std::fprintf(stderr, "quillmere-bench: the game program showed no first frame\n");
        complete = false;
    }
    else
        print("launch_ms", launch);
    return complete ? EXIT_SUCCESS : EXIT_FAILURE;
}
