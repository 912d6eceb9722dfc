// The GL side of a phone's host, for the tests: an off-screen EGL context that the host makes
// current before it hands the game its surface, loses as a phone loses it in the background, turns
// to a surface of another shape, marks before a frame and reads the frame from. Each of the host's
// render threads has a context of its own. It knows nothing of the game and links only EGL and GL.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>
#include <vector>

namespace
{

struct HostContext
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

thread_local HostContext current;

// What the host clears its buffer to before a frame call: a colour that the game never leaves.
constexpr GLubyte kMark[3] = {255, 0, 255};

EGLSurface pbuffer(const HostContext& host, jint width, jint height)
{
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    return eglCreatePbufferSurface(host.display, host.config, size);
}

std::vector<GLubyte> pixelsOf(jint width, jint height)
{
    std::vector<GLubyte> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

EGLDisplay openDisplay()
{
    // Without a display server, Mesa draws for a display of no platform.
    const auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (platformDisplay)
        display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return display;
}

} // namespace

extern "C"
{

    JNIEXPORT jboolean JNICALL Java_org_gridloom_cpp_HostGl_makeContext(JNIEnv*, jclass, jint width,
                                                                        jint height)
    {
        HostContext made;
        made.display = openDisplay();
        if (made.display == EGL_NO_DISPLAY || !eglInitialize(made.display, nullptr, nullptr) ||
            !eglBindAPI(EGL_OPENGL_ES_API))
        {
            std::fprintf(stderr, "host gl: no EGL display\n");
            return JNI_FALSE;
        }
        const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_STENCIL_SIZE,
                                     8,
                                     EGL_NONE};
        EGLint configs = 0;
        if (!eglChooseConfig(made.display, attributes, &made.config, 1, &configs) || configs == 0)
        {
            std::fprintf(stderr, "host gl: no EGL configuration with a stencil\n");
            return JNI_FALSE;
        }
        made.surface = pbuffer(made, width, height);
        const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        made.context = eglCreateContext(made.display, made.config, EGL_NO_CONTEXT, version);
        if (made.surface == EGL_NO_SURFACE || made.context == EGL_NO_CONTEXT ||
            !eglMakeCurrent(made.display, made.surface, made.surface, made.context))
        {
            std::fprintf(stderr, "host gl: the context cannot be made current (0x%x)\n", eglGetError());
            return JNI_FALSE;
        }
        current = made;
        return JNI_TRUE;
    }

    // The context and its surface are destroyed, with every object the game made in them.
    JNIEXPORT void JNICALL Java_org_gridloom_cpp_HostGl_loseContext(JNIEnv*, jclass)
    {
        if (current.context == EGL_NO_CONTEXT)
            return;
        eglMakeCurrent(current.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(current.display, current.context);
        eglDestroySurface(current.display, current.surface);
        current = HostContext{current.display};
    }

    // The same context on a surface of a new size, as a turned screen gives it.
    JNIEXPORT jboolean JNICALL Java_org_gridloom_cpp_HostGl_resize(JNIEnv*, jclass, jint width, jint height)
    {
        EGLSurface turned = pbuffer(current, width, height);
        if (turned == EGL_NO_SURFACE || !eglMakeCurrent(current.display, turned, turned, current.context))
        {
            std::fprintf(stderr, "host gl: no surface of %d x %d (0x%x)\n", width, height, eglGetError());
            return JNI_FALSE;
        }
        eglDestroySurface(current.display, current.surface);
        current.surface = turned;
        return JNI_TRUE;
    }

    // The whole buffer in the mark's colour, before a frame call.
    JNIEXPORT void JNICALL Java_org_gridloom_cpp_HostGl_mark(JNIEnv*, jclass)
    {
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(kMark[0] / 255.0f, kMark[1] / 255.0f, kMark[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // How many pixels still hold the mark: the part of the buffer that the frame call left undrawn.
    JNIEXPORT jint JNICALL Java_org_gridloom_cpp_HostGl_marked(JNIEnv*, jclass, jint width, jint height)
    {
        const std::vector<GLubyte> pixels = pixelsOf(width, height);
        jint marked = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i] == kMark[0] && pixels[i + 1] == kMark[1] && pixels[i + 2] == kMark[2])
                ++marked;
        return marked;
    }

    // The current frame's pixels: RGBA rows, bottom row first.
    JNIEXPORT jbyteArray JNICALL Java_org_gridloom_cpp_HostGl_readPixels(JNIEnv* env, jclass, jint width,
                                                                         jint height)
    {
        const std::vector<GLubyte> pixels = pixelsOf(width, height);
        jbyteArray result = env->NewByteArray(static_cast<jsize>(pixels.size()));
        env->SetByteArrayRegion(result, 0, static_cast<jsize>(pixels.size()),
                                reinterpret_cast<const jbyte*>(pixels.data()));
        return result;
    }

} // extern "C"
