// The desktop program: finds its package beside itself, opens a portrait window and runs the game.
#include "BuildSettings.h"
#include "Desktop/DesktopHost.h"
#include "Desktop/DesktopLoop.h"
#include "Desktop/DrawingThreads.h"
#include "Desktop/Letterbox.h"
#include "Desktop/Options.h"
#include "Desktop/Paths.h"
#include "Desktop/QuitBox.h"
#include "Engine/audio/Audio.h"
#include "Engine/base/Log.h"
#include "Engine/host/AppLifecycle.h"
#include "Engine/host/MessageBox.h"
#include "Engine/io/FileUtils.h"
#include "Engine/scene/Director.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr int kFallbackWidth = 540;
constexpr int kFallbackHeight = 960;
constexpr const char* kIconPicture = "autores/single/game_app_icon.webp";
constexpr const char* kBoxTitle = "Quillmere";
constexpr const char* kNoDisplay = "quillmere: no display (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";

int fail(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    return EXIT_FAILURE;
}

// Whether a player may be there to read a message box: a display is named, the video driver is not
// one that draws nowhere (as the tests ask for), and this is no timing run. A box waits for its
// button, so a run without a player must never meet one.
bool playerSeesMessageBoxes(const desktop::Options& options)
{
    if (options.firstFrame || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")))
        return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
}

// A refusal before any window: the line on standard error and, for a player started from a
// launcher, who has no terminal to read, the same in a box.
int refuse(const std::string& line, const std::string& text, bool boxes)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    if (boxes)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kBoxTitle, text.c_str(), nullptr);
    return EXIT_FAILURE;
}

// The area of a display that windows may take, in points.
engine::Size usableArea(int display, engine::Size fallback)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0)
        return fallback;
    return engine::Size(static_cast<float>(usable.w), static_cast<float>(usable.h));
}

engine::Window::Options windowOptions(const desktop::Options& options)
{
    engine::Window::Options window;
    window.width = options.width;
    window.height = options.height;
    if (window.width == 0)
    {
        const engine::Size size =
            desktop::windowForScreen(usableArea(0, engine::Size(kFallbackWidth, kFallbackHeight)));
        window.width = static_cast<int>(size.width);
        window.height = static_cast<int>(size.height);
    }
    return window;
}

// The largest the window can become: its opening size, or the game's shape in the usable area of
// any display.
engine::Size largestWindow(const engine::Window::Options& window)
{
    engine::Size largest(static_cast<float>(window.width), static_cast<float>(window.height));
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display)
    {
        const engine::Size fitted = desktop::fitPortrait(usableArea(display, engine::Size())).size;
        if (fitted.width * fitted.height > largest.width * largest.height)
            largest = fitted;
    }
    return largest;
}

void showGameIcon(engine::Window& window)
{
    const engine::Image icon =
        engine::Image::load(engine::FileUtils::getInstance()->fullPathForFilename(kIconPicture));
    if (!icon.isValid())
    {
        engine::log("error: the window icon %s is missing from the package", kIconPicture);
        return;
    }
    window.setIcon(icon);
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
        return fail(error);
    if (options->help)
    {
        std::fputs(desktop::usage().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    if (options->version)
    {
        std::printf("quillmere %s\n", BuildSettings::kVersion);
        return EXIT_SUCCESS;
    }
    engine::setLogVerbose(options->verbose);

    const std::string package = desktop::findPackage(desktop::programFolder());
    if (package.empty())
        return fail("quillmere: no game package beside the program (expected " +
                    desktop::expectedPackage(desktop::programFolder()) + ")");
    const bool boxes = playerSeesMessageBoxes(*options);
    // A relative folder is taken from the working folder once: the engine reads a relative name
    // from the package.
    const std::string data = options->dataDir.empty() ? desktop::defaultDataFolder()
                                                      : desktop::absoluteFolder(options->dataDir, error);
    const auto refuseFolder = [&](const std::string& why)
    {
        const std::string folder = data.empty() ? options->dataDir : data;
        return refuse("quillmere: cannot keep the player's data in " + folder + ": " + why,
                      "The game cannot keep your progress in this folder:\n" + folder + "\nReason: " + why +
                          ".",
                      boxes);
    };
    if (data.empty())
        return refuseFolder(error);
    // Without a folder to write, every level would be lost at once: refuse before any window opens.
    if (const std::string why = desktop::unusableDataFolder(data); !why.empty())
        return refuseFolder(why);
    // Two copies on one folder would each overwrite what the other saved.
    desktop::DataFolderLock lock;
    switch (lock.take(data))
    {
    case desktop::DataFolderLock::Result::Taken:
        break;
    case desktop::DataFolderLock::Result::Busy:
        return refuse("quillmere: the game is already running with the data folder " + data,
                      "The game is already running with the data folder\n" + data +
                          "\nSwitch to the open window to play.",
                      boxes);
    case desktop::DataFolderLock::Result::Failed:
        return refuseFolder("cannot lock it: " + lock.error());
    }
    auto* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(package);
    files->setWritablePath(data);
    engine::launchOptions().updateUrl = options->updateUrl;
    // What the game has to tell the player (a save that could not be read, an update's notice) is
    // shown in a box only where a player can answer it; otherwise it goes to the log.
    if (boxes)
        engine::setMessageBoxPresenter(
            [](const std::string& text, const std::string& title)
            { SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr); });

    // Probing for a display that is not named prints the probe's own complaints; refuse before it.
    const bool displayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!displayNamed && !std::getenv("SDL_VIDEODRIVER"))
        return fail(kNoDisplay);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("quillmere: no display: ") + SDL_GetError());
    // Without a display SDL falls back to drivers that draw nowhere; only a test asks for those.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy"))
        return fail(kNoDisplay);
    engine::log("video driver: %s", driver.c_str());
    const engine::Window::Options opening = windowOptions(*options);
    std::unique_ptr<engine::Window> window = desktop::openWindow(opening, largestWindow(opening), error);
    if (!window)
        return fail("quillmere: " + error);
    showGameIcon(*window);
    // Opened now rather than at the first sound, so that a missing device is told before play.
    engine::Audio::getInstance()->hasDevice();

    engine::Director* director = engine::Director::getInstance();
    director->setGameView(window.get());
    engine::AppLifecycle lifecycle(createApplication());
    desktop::DesktopLoop loop(*window, lifecycle);
    if (options->firstFrame)
        loop.quitAfterFirstFrame();
    desktop::DesktopHost host(
        options->ads,
        {
            [&loop] { return loop.playSeconds(); },
            [&loop](std::function<void()> step) { loop.later(std::move(step)); },
            [&window] { return desktop::confirmQuit(static_cast<SDL_Window*>(window->sdlWindow())); },
            [&loop] { loop.quit(); },
            [&lifecycle] { lifecycle.enterBackground(); },
            [&lifecycle] { lifecycle.enterForeground(); },
        });
    lifecycle.connectHost(&host);
    if (!lifecycle.launch())
        return fail("quillmere: the game could not start (run with --verbose to see why)");
    loop.run();

    director->shutdown();
    engine::Audio::getInstance()->shutdown();
    lifecycle.connectHost(nullptr);
    return EXIT_SUCCESS;
}
