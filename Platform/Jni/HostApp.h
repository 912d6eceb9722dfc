// What the library keeps while a host app has it loaded: the host look-up, the game's life cycle,
// the view made for the surface the host gave, the folders it reads and writes, and the pacing of
// the host's frame calls.
#pragma once

#include "Engine/host/AppLifecycle.h"
#include "Engine/host/FramePacer.h"
#include "Engine/host/GameView.h"
#include "Engine/host/Window.h"
#include "Jni/JniHost.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    // Whether the host shows the frame buffer after each of its frame calls (its own context), so
    // that every call must leave a whole picture there.
    bool hostPresents() const { return !m_offscreen; }

private:
    engine::Size m_size;
    std::unique_ptr<engine::Window> m_offscreen;
};

// Where the game reads its package and keeps the player's data.
struct Folders
{
    std::string package;
    std::string data;
};

struct HostApp
{
    explicit HostApp(JavaVM* vm);

    JniHost host;
    engine::AppLifecycle lifecycle;
    SurfaceView view;

    // Set by setFolders until the launch takes them, under the same lock.
    std::mutex foldersLock;
    Folders folders;
    bool started = false;

    // The thread of the first surface call, which every later call of the surface must come from.
    std::atomic<std::thread::id> gameThread{};
    // Surface calls running on the game's thread: more than one means a host method called back in.
    int entered = 0;

    // The activity's calls made on another thread, to run on the game's thread at its next frame.
    std::mutex handedLock;
    std::vector<std::function<void()>> handed;

    // Runs the work now on the game's thread (or while there is none yet); from any other thread,
    // hands it to the game's thread, saying so in a line.
    void onGameThread(const char* call, std::function<void()> work);
    // What other threads handed over, in the order they did; on the game's thread.
    void runHandedOver();

    // The host's frame calls step the game by the real time between them.
    engine::FramePacer pacer;
    long framesDrawn = 0;
    // A new context holds no picture: its first frame shows the game as it stood, without a step.
    bool redrawAsItStood = false;
};

// The folders used when the host names none: the package beside the library's own folder and the
// player's data folder of the desktop program.
Folders defaultFolders();

// A surface after the first may come with a new GL context, the last one lost with all it held:
// then the game's pictures and shaders are made again in it.
void adoptNewContext(HostApp& app);

// Null until the library's start hook has run.
HostApp* hostApp();
void startHostApp(JavaVM* vm);

} // namespace jnihost
