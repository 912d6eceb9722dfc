// The GL side of a phone's host, for the tests: an off-screen EGL context that the host makes
// current before it hands the game its surface, loses as a phone loses it in the background, and
// reads the frame from. It knows nothing of the game and links only EGL and GL.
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
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

HostContext current;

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
        EGLConfig config = nullptr;
        EGLint configs = 0;
        if (!eglChooseConfig(made.display, attributes, &config, 1, &configs) || configs == 0)
        {
            std::fprintf(stderr, "host gl: no EGL configuration with a stencil\n");
            return JNI_FALSE;
        }
        const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        made.surface = eglCreatePbufferSurface(made.display, config, size);
        const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        made.context = eglCreateContext(made.display, config, EGL_NO_CONTEXT, version);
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

    // The current frame's pixels: RGBA rows, bottom row first.
    JNIEXPORT jbyteArray JNICALL Java_org_gridloom_cpp_HostGl_readPixels(JNIEnv* env, jclass, jint width,
                                                                         jint height)
    {
        std::vector<jbyte> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        jbyteArray result = env->NewByteArray(static_cast<jsize>(pixels.size()));
        env->SetByteArrayRegion(result, 0, static_cast<jsize>(pixels.size()), pixels.data());
        return result;
    }

} // extern "C"
