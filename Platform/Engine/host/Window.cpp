#include "Engine/host/Window.h"

#include "Engine/base/Log.h"
#include "Engine/host/DriverBuffer.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <string_view>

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

// An X server that has no other client resets as its last one leaves, and for a moment takes no
// new one: a connection of its own is held while the video subsystem starts again.
class HeldDisplay
{
public:
    HeldDisplay() : m_library(dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL))
    {
        if (!m_library)
            return;
        const auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(m_library, "XOpenDisplay"));
        m_close = reinterpret_cast<int (*)(void*)>(dlsym(m_library, "XCloseDisplay"));
        if (open && m_close)
            m_display = open(nullptr);
    }
    ~HeldDisplay()
    {
        if (m_display)
            m_close(m_display);
        if (m_library)
            dlclose(m_library);
    }
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;

private:
    void* m_library;
    int (*m_close)(void*) = nullptr;
    void* m_display = nullptr;
};

// SDL keeps the GL loader that it chose for the whole video device: only a new start of the video
// subsystem, on the same video driver, chooses again. Every start that callers made is made again.
bool restartVideo(std::string& error)
{
    const std::string driver = SDL_GetCurrentVideoDriver();
    const HeldDisplay held;
    int starts = 0;
    for (; SDL_WasInit(SDL_INIT_VIDEO); ++starts)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    for (int start = 0; start < starts; ++start)
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
    return true;
}

// On X11 an OpenGL ES context through EGL can keep its buffer through each swap, where GLX often
// cannot tell what it holds and every frame must be drawn whole; the environment may still choose.
void preferEgl()
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
}

// Where EGL gives no window on X11 and the environment chose neither, GLX may.
bool mayTryGlx()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11" && !std::getenv(SDL_HINT_VIDEO_X11_FORCE_EGL) &&
           SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE);
}

// What the context is asked for; a new start of the video subsystem forgets it.
void askForContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

} // namespace

std::unique_ptr<Window> Window::open(const Options& options, std::string& error)
{
    if (options.offscreen && !SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    preferEgl();
    askForContext();
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    if (!openWithContext(options, flags, window, context, error))
    {
        if (!mayTryGlx())
            return nullptr;
        log("window: EGL gives no window (%s); trying GLX", error.c_str());
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "0", SDL_HINT_DEFAULT);
        if (!restartVideo(error))
            return nullptr;
        askForContext();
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
