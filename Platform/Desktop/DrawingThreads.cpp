#include "Desktop/DrawingThreads.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdlib>

namespace desktop
{
namespace
{

constexpr const char* kVariable = "LP_NUM_THREADS";

// The count named in the environment while it lives, unless the environment named one already.
class NamedThreads
{
public:
    NamedThreads() : m_naming(!std::getenv(kVariable)) {}
    ~NamedThreads()
    {
        if (m_naming)
            unsetenv(kVariable);
    }
    NamedThreads(const NamedThreads&) = delete;
    NamedThreads& operator=(const NamedThreads&) = delete;

    // Names the count for a drawable of this size; true when that changed what was named.
    bool nameFor(engine::Size drawable)
    {
        const int count = softwareDrawingThreads(drawable, SDL_GetCPUCount());
        if (!m_naming || count == m_count)
            return false;
        m_count = count;
        setenv(kVariable, std::to_string(count).c_str(), 1);
        return true;
    }

private:
    bool m_naming;
    int m_count = 0;
};

} // namespace

int softwareDrawingThreads(engine::Size drawable, int cores)
{
    constexpr double kPixelsPerThread = 256 * 1024;
    constexpr int kFewest = 2;
    const double pixels =
        std::max(drawable.width, 0.0f) * static_cast<double>(std::max(drawable.height, 0.0f));
    const int cap = std::max(cores, kFewest);
    return std::clamp(static_cast<int>(std::min<double>(pixels / kPixelsPerThread, cap)), kFewest, cap);
}

std::unique_ptr<engine::Window> openWindow(const engine::Window::Options& options, engine::Size largest,
                                           std::string& error)
{
    NamedThreads threads;
    threads.nameFor(largest);
    std::unique_ptr<engine::Window> window = engine::Window::open(options, error);
    if (!window || window->windowSize().width <= 0)
        return window;
    const float pixelsPerPoint = window->drawableSize().width / window->windowSize().width;
    if (threads.nameFor(largest * pixelsPerPoint))
    {
        // The rasteriser's display closes with the last window, and the next one reads the count.
        window.reset();
        window = engine::Window::open(options, error);
    }
    return window;
}

} // namespace desktop
