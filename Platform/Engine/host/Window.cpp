#include "Engine/host/Window.h"

#include "Engine/base/Log.h"
#include "Engine/host/DriverBuffer.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace engine
{
namespace
{

// A window and its current OpenGL ES 2 context, or false with the reason in `error`.
bool openWithContext(const Window::Options& options, Uint32 flags, SDL_Window*& window,
                     SDL_GLContext& context, std::string& error)
{
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window)
    {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context)
    {
        error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

// The software rasteriser reads its thread count from the environment as its library loads, with
// the first window; a count that the environment already names is kept. Once the window is open
// the environment is again as the game was given it, for any program that the game starts.
class SoftwareDrawingThreads
{
public:
    explicit SoftwareDrawingThreads(const Window::Options& options) : m_chosen(!std::getenv(kVariable))
    {
        if (!m_chosen)
            return;
        const int count = Window::softwareDrawingThreads(options.width, options.height, SDL_GetCPUCount());
        setenv(kVariable, std::to_string(count).c_str(), 1);
    }
    ~SoftwareDrawingThreads()
    {
        if (m_chosen)
            unsetenv(kVariable);
    }
    SoftwareDrawingThreads(const SoftwareDrawingThreads&) = delete;
    SoftwareDrawingThreads& operator=(const SoftwareDrawingThreads&) = delete;

private:
    static constexpr const char* kVariable = "LP_NUM_THREADS";
    bool m_chosen;
};

} // namespace

int Window::softwareDrawingThreads(int width, int height, int cores)
{
    constexpr long kPixelsPerThread = 256L * 1024;
    constexpr long kFewest = 2;
    const long pixels = static_cast<long>(std::max(width, 0)) * std::max(height, 0);
    return static_cast<int>(std::clamp(pixels / kPixelsPerThread, kFewest, std::max<long>(cores, kFewest)));
}

std::unique_ptr<Window> Window::open(const Options& options, std::string& error)
{
    const SoftwareDrawingThreads threads(options);
    if (options.offscreen && !SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    // On X11 an OpenGL ES context through EGL can keep its buffer through each swap, where GLX
    // often cannot tell what it holds and every frame must be drawn whole; the environment may
    // still choose GLX. Where EGL gives no window, GLX is tried.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    if (!openWithContext(options, flags, window, context, error))
    {
        if (!SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE))
            return nullptr;
        SDL_GL_UnloadLibrary();
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "0", SDL_HINT_DEFAULT);
        if (!openWithContext(options, flags, window, context, error))
            return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    std::unique_ptr<Window> result(new Window());
    result->m_window = window;
    result->m_context = context;
    result->m_driver = DriverBuffer::ofCurrentContext();
    log("window: %s", result->m_driver->means());
    return result;
}

Window::~Window()
{
    if (m_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
}

Size Window::drawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

bool Window::keepsPicture() const
{
    return m_driver->keepsPicture();
}

GameView::BackBuffer Window::backBuffer() const
{
    BackBuffer held = m_driver->backBuffer();
    if (held.pixels.width <= 0 || held.pixels.height <= 0)
        held.pixels = drawableSize();
    return held;
}

Size Window::windowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(m_window), &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void Window::present()
{
    // A window's swap hands the frame to the rasteriser; an off-screen surface's does nothing, and
    // frames would pile up unseen (and uncounted) until something else flushed them.
    glFlush();
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
}

std::string Window::title() const
{
    return SDL_GetWindowTitle(static_cast<SDL_Window*>(m_window));
}

void Window::setSize(int width, int height)
{
    SDL_SetWindowSize(static_cast<SDL_Window*>(m_window), width, height);
}

void Window::setIcon(const Image& icon)
{
    if (!icon.isValid())
        return;
    // SDL copies the pixels; the surface only lends them for the call.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width, icon.height,
                                           32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    SDL_SetWindowIcon(static_cast<SDL_Window*>(m_window), surface);
    SDL_FreeSurface(surface);
}

} // namespace engine
