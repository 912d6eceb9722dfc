/*
 * Finds out whether the back buffer of the current GL context still holds an earlier frame after a
 * swap, and reports its size and age. DriverBuffer::ofCurrentContext tries EGL, then GLX, and
 * falls back to a plain DriverBuffer when neither attempt succeeds. Each class resolves its
 * functions from a library that is already loaded, asks the driver once how it treats the buffer
 * and keeps that answer for later calls. Sizes and ages are read afresh from whatever surface is
 * current, so the context must be current at those calls as well as at creation.
 */
#include "Engine/host/DriverBuffer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <string_view>

namespace engine
{
namespace
{

// How a driver tells what the back buffer holds after a swap.
enum class Keeping
{
    Nothing, // every frame finds a buffer of unknown pixels
    Age,     // the driver counts the frames since the buffer was drawn
    Kept,    // the buffer is never swapped away, or the swap copies it and keeps it
};

// The context's own library is already loaded by whoever made the context; nothing is loaded here.
void* loadedLibrary(const char* name)
{
    // Null when the library is not resident, which rules out that API. The handle stays open, so
    // the function pointers taken from it remain valid.
    return dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
}

template <typename Function>
Function find(void* library, const char* name)
{
    // A missing symbol gives null; both factories test their pointers before the first call
    // through them.
    return reinterpret_cast<Function>(dlsym(library, name));
}

// How a driver of each kind tells, in words for the log.
const char* means(Keeping keeping, const char* const (&words)[3])
{
    // The words stand in the enum's order, Nothing, Age, Kept; a change to Keeping must be matched
    // in the lists of both classes.
    return words[static_cast<int>(keeping)];
}

// Whether a space-separated list of extensions names `name` whole.
bool offers(const char* extensions, std::string_view name)
{
    if (!extensions)
        return false;
    const std::string_view list(extensions);
    // A hit counts only between spaces or the ends of the list, since one name may begin another.
    // For "AB" in "AB_C AB" the hit at 0 is followed by an underscore and passed over; the one at
    // 5 ends the list and counts.
    for (size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1))
    {
        const size_t end = at + name.size();
        if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' '))
            return true;
    }
    return false;
}

// Asks through EGL, using the display and draw surface current on the calling thread.
class EglBuffer : public DriverBuffer
{
public:
    static std::unique_ptr<DriverBuffer> ofCurrentContext()
    {
        void* library = loadedLibrary("libEGL.so.1");
        if (!library)
            return nullptr;
        // The constructor is private, out of reach of make_unique.
        auto buffer = std::unique_ptr<EglBuffer>(new EglBuffer());
        Api& api = buffer->m_api;
        // decltype takes the exact signatures from the EGL header without a link-time reference to
        // the library.
        api.currentContext = find<decltype(&eglGetCurrentContext)>(library, "eglGetCurrentContext");
        api.currentDisplay = find<decltype(&eglGetCurrentDisplay)>(library, "eglGetCurrentDisplay");
        api.currentSurface = find<decltype(&eglGetCurrentSurface)>(library, "eglGetCurrentSurface");
        api.queryString = find<decltype(&eglQueryString)>(library, "eglQueryString");
        api.querySurface = find<decltype(&eglQuerySurface)>(library, "eglQuerySurface");
        api.surfaceAttrib = find<decltype(&eglSurfaceAttrib)>(library, "eglSurfaceAttrib");
        api.chooseConfig = find<decltype(&eglChooseConfig)>(library, "eglChooseConfig");
        api.configAttrib = find<decltype(&eglGetConfigAttrib)>(library, "eglGetConfigAttrib");
        // The context test comes last because it calls through a pointer the earlier tests have
        // found present. A loaded EGL library without a current context gives null here, and the
        // caller goes on to GLX.
        if (!api.currentContext || !api.currentDisplay || !api.currentSurface || !api.queryString ||
            !api.querySurface || !api.surfaceAttrib || !api.chooseConfig || !api.configAttrib ||
            api.currentContext() == EGL_NO_CONTEXT)
            return nullptr;
        // Asked once, after the pointers are known to be there; the question may also switch the
        // surface to preserved swaps.
        buffer->m_keeping = buffer->askKeeping();
        return buffer;
    }

    bool keepsPicture() const override { return m_keeping != Keeping::Nothing; }
    const char* means() const override
    {
        return engine::means(
            m_keeping, {"EGL cannot tell what the back buffer holds: every frame is drawn whole",
                        "EGL tells the back buffer's age", "EGL keeps the back buffer through each swap"});
    }

    GameView::BackBuffer backBuffer() const override
    {
        const EGLDisplay display = m_api.currentDisplay();
        const EGLSurface surface = m_api.currentSurface(EGL_DRAW);
        EGLint width = 0, height = 0, age = 0;
        m_api.querySurface(display, surface, EGL_WIDTH, &width);
        m_api.querySurface(display, surface, EGL_HEIGHT, &height);
        // A kept buffer holds the frame just before, which is age 1. A failed age query, or a
        // driver that cannot tell, gives 0, which stands for unknown pixels.
        if (m_keeping == Keeping::Kept)
            age = 1;
        else if (m_keeping == Keeping::Age && !m_api.querySurface(display, surface, EGL_BUFFER_AGE_EXT, &age))
            age = 0;
        return {Size(static_cast<float>(width), static_cast<float>(height)), age};
    }

private:
    struct Api
    {
        decltype(&eglGetCurrentContext) currentContext = nullptr;
        decltype(&eglGetCurrentDisplay) currentDisplay = nullptr;
        decltype(&eglGetCurrentSurface) currentSurface = nullptr;
        decltype(&eglQueryString) queryString = nullptr;
        decltype(&eglQuerySurface) querySurface = nullptr;
        decltype(&eglSurfaceAttrib) surfaceAttrib = nullptr;
        decltype(&eglChooseConfig) chooseConfig = nullptr;
        decltype(&eglGetConfigAttrib) configAttrib = nullptr;
    };

    EglBuffer() = default;

    // A surface that is not a window's is never swapped; a window's buffer tells its age where the
    // driver counts it, or is kept where the driver agrees to preserve it through each swap.
    Keeping askKeeping() const
    {
        const EGLDisplay display = m_api.currentDisplay();
        const EGLSurface surface = m_api.currentSurface(EGL_DRAW);
        EGLint id = 0, found = 0, types = 0;
        if (!m_api.querySurface(display, surface, EGL_CONFIG_ID, &id))
            return Keeping::Nothing;
        // The surface yields only the id of its config, so the config itself is found again by
        // choosing with that id as the sole criterion. Anything but one match counts as not
        // knowing.
        const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
        EGLConfig config = nullptr;
        if (!m_api.chooseConfig(display, byId, &config, 1, &found) || found != 1 ||
            !m_api.configAttrib(display, config, EGL_SURFACE_TYPE, &types))
            return Keeping::Nothing;
        // A config without the window bit cannot back a window, so the surface must be of another
        // kind.
        if (!(types & EGL_WINDOW_BIT))
            return Keeping::Kept;
        // Reading an age leaves the swap behaviour alone, whereas the step below changes it, so
        // that step is reached only where no age is offered.
        if (offers(m_api.queryString(display, EGL_EXTENSIONS), "EGL_EXT_buffer_age"))
            return Keeping::Age;
        // EGL accepts the preserved behaviour only for a config that carries this bit, and the
        // buffer counts as kept only if the call succeeds.
        if ((types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) &&
            m_api.surfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED))
            return Keeping::Kept;
        return Keeping::Nothing;
    }

    Api m_api;
    Keeping m_keeping = Keeping::Nothing;
};

// The same inquiry through GLX, with the context, display and drawable current on the calling
// thread.
class GlxBuffer : public DriverBuffer
{
public:
    static std::unique_ptr<DriverBuffer> ofCurrentContext()
    {
        void* library = loadedLibrary("libGL.so.1");
        // Systems that split GLX from the rest of GL have it in a library of its own, tried when
        // the usual one is not loaded.
        if (!library)
            library = loadedLibrary("libGLX.so.0");
        if (!library)
            return nullptr;
        auto buffer = std::unique_ptr<GlxBuffer>(new GlxBuffer());
        Api& api = buffer->m_api;
        api.currentContext = find<decltype(&glXGetCurrentContext)>(library, "glXGetCurrentContext");
        api.currentDisplay = find<decltype(&glXGetCurrentDisplay)>(library, "glXGetCurrentDisplay");
        api.currentDrawable = find<decltype(&glXGetCurrentDrawable)>(library, "glXGetCurrentDrawable");
        api.queryContext = find<decltype(&glXQueryContext)>(library, "glXQueryContext");
        api.queryExtensions = find<decltype(&glXQueryExtensionsString)>(library, "glXQueryExtensionsString");
        api.queryDrawable = find<decltype(&glXQueryDrawable)>(library, "glXQueryDrawable");
        api.chooseConfig = find<decltype(&glXChooseFBConfig)>(library, "glXChooseFBConfig");
        api.configAttrib = find<decltype(&glXGetFBConfigAttrib)>(library, "glXGetFBConfigAttrib");
        // As with EGL, the context is asked for only once its pointer is known to be present; a
        // null context ends the attempt.
        if (!api.currentContext || !api.currentDisplay || !api.currentDrawable || !api.queryContext ||
            !api.queryExtensions || !api.queryDrawable || !api.chooseConfig || !api.configAttrib ||
            !api.currentContext())
            return nullptr;
        buffer->m_keeping = buffer->askKeeping();
        return buffer;
    }

    bool keepsPicture() const override { return m_keeping != Keeping::Nothing; }
    const char* means() const override
    {
        return engine::means(
            m_keeping, {"GLX cannot tell what the back buffer holds: every frame is drawn whole",
                        "GLX tells the back buffer's age", "GLX keeps the back buffer through each swap"});
    }

    GameView::BackBuffer backBuffer() const override
    {
        // Returns before any query, so no size is read here, unlike in EglBuffer.
        if (m_keeping == Keeping::Nothing)
            return {};
        Display* display = m_api.currentDisplay();
        const GLXDrawable drawable = m_api.currentDrawable();
        // Age starts at 1, the answer for a kept buffer, and is queried only where the driver
        // counts it.
        unsigned width = 0, height = 0, age = 1;
        m_api.queryDrawable(display, drawable, GLX_WIDTH, &width);
        m_api.queryDrawable(display, drawable, GLX_HEIGHT, &height);
        if (m_keeping == Keeping::Age)
            m_api.queryDrawable(display, drawable, GLX_BACK_BUFFER_AGE_EXT, &age);
        return {Size(static_cast<float>(width), static_cast<float>(height)), static_cast<int>(age)};
    }

private:
    struct Api
    {
        decltype(&glXGetCurrentContext) currentContext = nullptr;
        decltype(&glXGetCurrentDisplay) currentDisplay = nullptr;
        decltype(&glXGetCurrentDrawable) currentDrawable = nullptr;
        decltype(&glXQueryContext) queryContext = nullptr;
        decltype(&glXQueryExtensionsString) queryExtensions = nullptr;
        decltype(&glXQueryDrawable) queryDrawable = nullptr;
        decltype(&glXChooseFBConfig) chooseConfig = nullptr;
        decltype(&glXGetFBConfigAttrib) configAttrib = nullptr;
    };

    GlxBuffer() = default;

    // A swap that copies the back buffer out leaves it as it was drawn.
    Keeping askKeeping() const
    {
        Display* display = m_api.currentDisplay();
        const GLXContext context = m_api.currentContext();
        int screen = 0, id = 0;
        // Success is 0 in X, so these calls are compared with it, while the EGL calls above return
        // true when they work.
        if (m_api.queryContext(display, context, GLX_SCREEN, &screen) != Success)
            return Keeping::Nothing;
        const char* extensions = m_api.queryExtensions(display, screen);
        if (offers(extensions, "GLX_EXT_buffer_age"))
            return Keeping::Age;
        // Without this extension a config has no swap method to read, and a copying swap cannot be
        // told from an exchanging one.
        if (!offers(extensions, "GLX_OML_swap_method") ||
            m_api.queryContext(display, context, GLX_FBCONFIG_ID, &id) != Success)
            return Keeping::Nothing;
        const int byId[] = {GLX_FBCONFIG_ID, id, None};
        int found = 0, method = 0;
        GLXFBConfig* configs = m_api.chooseConfig(display, screen, byId, &found);
        // The tests run in order: configs[0] is read only when the list exists and holds one
        // entry. Only a declared copy counts, as the other swap methods do not promise that the
        // last picture stays in the back buffer.
        const bool copies =
            configs && found == 1 &&
            m_api.configAttrib(display, configs[0], GLX_SWAP_METHOD_OML, &method) == Success &&
            method == GLX_SWAP_COPY_OML;
        // The list is the X library's to free; the library is loaded wherever GLX is.
        if (configs)
            if (auto xFree = find<int (*)(void*)>(RTLD_DEFAULT, "XFree"))
                xFree(configs);
        return copies ? Keeping::Kept : Keeping::Nothing;
    }

    Api m_api;
    Keeping m_keeping = Keeping::Nothing;
};

} // namespace

// The order matters only if both libraries report a current context; EGL wins then. The base class
// object at the end means that callers get a non-null result even without a usable driver
// interface.
std::unique_ptr<DriverBuffer> DriverBuffer::ofCurrentContext()
{
    if (auto egl = EglBuffer::ofCurrentContext())
        return egl;
    if (auto glx = GlxBuffer::ofCurrentContext())
        return glx;
    return std::make_unique<DriverBuffer>();
}

} // namespace engine
