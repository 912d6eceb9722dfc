/*
 * Holds the one HostApp of the process and ties the host's surface, GL context and threads to the
 * game. SurfaceView draws through an off-screen window until the host has a context of its own
 * current at a surface call, and through the host's from then on. Calls from other threads wait in
 * a locked queue until runHandedOver runs them. startHostApp must come first, as hostApp gives
 * null before it.
 */
#include "Jni/HostApp.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/Folders.h"
#include "Engine/scene/Director.h"

#include <EGL/egl.h>
#include <dlfcn.h>
#include <filesystem>

namespace jnihost
{

namespace
{

std::unique_ptr<HostApp>& installed()
{
    static std::unique_ptr<HostApp> app;
    return app;
}

bool hostMadeAContextCurrent()
{
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
}

} // namespace

engine::Size SurfaceView::drawableSize() const
{
    return m_offscreen && !m_hostContext ? m_offscreen->drawableSize() : m_size;
}

void SurfaceView::present()
{
    // On the host's own context the host shows the frame when the draw call returns.
    if (m_offscreen && !m_hostContext)
        m_offscreen->present();
}

bool SurfaceView::hostContextCurrent() const
{
    const EGLContext current = eglGetCurrentContext();
    return current != EGL_NO_CONTEXT && current != m_ownContext;
}

// m_hostContext is set here and never cleared, so the switch to the host's context is final. A
// Kept size leaves m_size as it was, and drawableSize reports the old one until takeKeptSize
// applies the new. After Failed there is still no window, so the next call tries to open one
// again.
SurfaceView::Fit SurfaceView::fit(int width, int height)
{
    const engine::Size size(static_cast<float>(width), static_cast<float>(height));
    if (hostContextCurrent())
    {
        m_hostContext = true;
        m_kept.reset();
        m_size = size;
        return Fit::Fitted;
    }
    if (m_hostContext)
    {
        m_kept = size;
        return Fit::Kept;
    }
    m_size = size;
    if (m_offscreen)
    {
        m_offscreen->setSize(width, height);
        return Fit::Fitted;
    }
    engine::Window::Options options;
    options.title.clear();
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.hidden = true;
    options.offscreen = true;
    std::string error;
    m_offscreen = engine::Window::open(options, error);
    if (!m_offscreen)
    {
        engine::log("jni: no GL context to draw with: %s", error.c_str());
        return Fit::Failed;
    }
    // The window's context is current now; it is the view's own, never taken for the host's.
    m_ownContext = eglGetCurrentContext();
    return Fit::Fitted;
}

std::optional<engine::Size> SurfaceView::takeKeptSize()
{
    if (!m_kept || !hostContextCurrent())
        return std::nullopt;
    m_size = *m_kept;
    m_kept.reset();
    return m_size;
}

bool SurfaceView::canDraw() const
{
    return !m_hostContext || hostContextCurrent();
}

HostApp::HostApp(JavaVM* vm) : host(vm), lifecycle(createApplication()), folders(defaultFolders())
{
}

void HostApp::onGameThread(const char* call, std::function<void()> work)
{
    // While no thread is the game's, work runs at once on whichever thread calls.
    if (thread.mayRunHere())
    {
        work();
        return;
    }
    std::lock_guard lock(handedLock);
    if (handed.size() >= kMostHandedOver)
    {
        engine::log("jni: AppActivity.%s dropped: %zu calls of other threads wait for the game's next frame "
                    "already",
                    call, handed.size());
        return;
    }
    engine::log(
        "jni: AppActivity.%s called on a thread other than the game's: it runs at the game's next frame",
        call);
    handed.push_back(std::move(work));
}

void HostApp::runHandedOver()
{
    std::vector<std::function<void()>> work;
    {
        // Only the swap is locked, so other threads can hand over more while the steps run; what
        // they add waits for the next call.
        std::lock_guard lock(handedLock);
        work.swap(handed);
    }
    for (auto& step : work)
        step();
}

Folders defaultFolders()
{
    Dl_info self{};
    std::string library;
    // The address of a function in this library lets dladdr name the file it was loaded from; a
    // name without a folder falls back to ".".
    if (dladdr(reinterpret_cast<void*>(&defaultFolders), &self) && self.dli_fname)
        library = self.dli_fname;
    const std::string folder = std::filesystem::path(library).parent_path().string();
    return {engine::packageBeside(folder.empty() ? "." : folder), engine::FileUtils::defaultWritablePath()};
}

void adoptNewContext(HostApp& app)
{
    // The context is checked first, since GL objects can be made only while one is current.
    if (!hostMadeAContextCurrent() || !engine::Director::getInstance()->remakeGlObjects())
        return;
    engine::log("jni: a new GL context: the pictures, shaders and labels are made again");
    app.redrawAsItStood = true;
}

HostApp* hostApp()
{
    return installed().get();
}

void startHostApp(JavaVM* vm)
{
    // A second call keeps the existing app and its state.
    if (installed())
        return;
    installed() = std::make_unique<HostApp>(vm);
    installed()->lifecycle.connectHost(&installed()->host);
}

} // namespace jnihost
