// quillmere-bench: speed figures of the game, one "name value" line each. It runs the real game,
// package and engine off-screen at 540 x 960 on the software rasteriser, needing no display.
#include "DesktopBench.h"
#include "GameBench.h"
#include "LaunchBench.h"
#include "MatchBench.h"
#include "RenderBench.h"

#include "Desktop/Paths.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr int kWidth = 540;
constexpr int kHeight = 960;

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
bool printFiguresOf(bench::Figures (*measure)(const std::string&, int, int), const std::string& package)
{
    const pid_t child = fork();
    if (child == 0)
    {
        const bench::Figures figures = measure(package, kWidth, kHeight);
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

int main()
{
    chooseSoftwareDrawing();
    const std::string folder = desktop::programFolder();
    const std::string package = desktop::findPackage(folder);
    if (package.empty())
    {
        std::fprintf(stderr, "quillmere-bench: no game package (expected %s)\n",
                     desktop::expectedPackage(folder).c_str());
        return EXIT_FAILURE;
    }
    print("match_turns_per_s", bench::matchTurnsPerSecond());
    bool complete = printFiguresOf(bench::gameFigures, package);
    complete = printFiguresOf(bench::desktopFigures, package) && complete;
    complete = printFiguresOf(bench::renderFigures, package) && complete;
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
