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
    return m_offscreen ? m_offscreen->drawableSize() : m_size;
}

void SurfaceView::present()
{
    // On the host's own context the host shows the frame when the draw call returns.
    if (m_offscreen)
        m_offscreen->present();
}

bool SurfaceView::fit(int width, int height)
{
    m_size = engine::Size(static_cast<float>(width), static_cast<float>(height));
    if (m_offscreen)
    {
        m_offscreen->setSize(width, height);
        return true;
    }
    if (hostMadeAContextCurrent())
        return true;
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
        engine::log("jni: no GL context to draw with: %s", error.c_str());
    return m_offscreen != nullptr;
}

HostApp::HostApp(JavaVM* vm) : host(vm), lifecycle(createApplication()), folders(defaultFolders())
{
}

void HostApp::onGameThread(const char* call, std::function<void()> work)
{
    const std::thread::id owner = gameThread.load();
    if (owner == std::thread::id{} || owner == std::this_thread::get_id())
    {
        work();
        return;
    }
    engine::log(
        "jni: AppActivity.%s called on a thread other than the game's: it runs at the game's next frame",
        call);
    std::lock_guard lock(handedLock);
    handed.push_back(std::move(work));
}

void HostApp::runHandedOver()
{
    std::vector<std::function<void()>> work;
    {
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
    if (dladdr(reinterpret_cast<void*>(&defaultFolders), &self) && self.dli_fname)
        library = self.dli_fname;
    const std::string folder = std::filesystem::path(library).parent_path().string();
    return {engine::packageBeside(folder.empty() ? "." : folder), engine::FileUtils::defaultWritablePath()};
}

void adoptNewContext(HostApp& app)
{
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
    if (installed())
        return;
    installed() = std::make_unique<HostApp>(vm);
    installed()->lifecycle.connectHost(&installed()->host);
}

} // namespace jnihost
