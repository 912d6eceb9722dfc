// What the library keeps while a host app has it loaded: the host look-up, the game's life cycle,
// and the view made for the surface the host gave.
#pragma once

#include "Engine/host/AppLifecycle.h"
#include "Engine/host/GameView.h"
#include "Engine/host/Window.h"
#include "Jni/JniHost.h"

#include <memory>

namespace jnihost
{

// The host's surface as the game's view. Where the host made no GL context current, the view
// draws into an off-screen context of its own, and showing a frame swaps that one.
class SurfaceView : public engine::GameView
{
public:
    engine::Size drawableSize() const override;
    void present() override;

    // The surface's size in pixels; false when no context could be had to draw with.
    bool fit(int width, int height);

private:
    engine::Size m_size;
    std::unique_ptr<engine::Window> m_offscreen;
};

struct HostApp
{
    explicit HostApp(JavaVM* vm) : host(vm), lifecycle(createApplication()) {}

    JniHost host;
    engine::AppLifecycle lifecycle;
    SurfaceView view;
    // A new context holds no picture: its first frame shows the game as it stood, without a step.
    bool redrawAsItStood = false;
};

// A surface after the first may come with a new GL context, the last one lost with all it held:
// then the game's pictures and shaders are made again in it.
void adoptNewContext(HostApp& app);

// Null until the library's start hook has run.
HostApp* hostApp();
void startHostApp(JavaVM* vm);

} // namespace jnihost
