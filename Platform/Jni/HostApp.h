// What the library keeps while a host app has it loaded: the host look-up, the game's life cycle,
// the view made for the surface the host gave, the folders it reads and writes, and the pacing of
// the host's frame calls.
#pragma once

#include "Engine/host/AppLifecycle.h"
#include "Engine/host/FramePacer.h"
#include "Engine/host/GameView.h"
#include "Engine/host/Window.h"
#include "Engine/io/Folders.h"
#include "Jni/GameThread.h"
#include "Jni/JniHost.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace jnihost
{

// The host's surface as the game's view. Where the host made no GL context current at the first
// size, the view draws into an off-screen context of its own, and showing a frame swaps that one.
// Once the host has had a context current at a surface call, the game draws only in the host's.
class SurfaceView : public engine::GameView
{
public:
    engine::Size drawableSize() const override;
    void present() override;

    enum class Fit
    {
        Fitted,
        // The host's context is not current: the size waits for a call that has it.
        Kept,
        // No context could be had to draw with.
        Failed,
    };
    // The surface's size in pixels.
    Fit fit(int width, int height);
    // The size kept for the host's context, now that it is current; nothing when none waits.
    std::optional<engine::Size> takeKeptSize();
    // Whether there is a context to draw into on this thread.
    bool canDraw() const;
    // Whether a context of the host's (not the view's own) is current on this thread.
    bool hostContextCurrent() const;
    // Whether the host shows the frame buffer after each of its frame calls (its own context), so
    // that every call must leave a whole picture there.
    bool hostPresents() const { return m_hostContext || !m_offscreen; }

private:
    engine::Size m_size;
    std::optional<engine::Size> m_kept;
    bool m_hostContext = false;
    std::unique_ptr<engine::Window> m_offscreen;
    // The off-screen window's context, as EGL names it; null until the window is made.
    void* m_ownContext = nullptr;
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
    // The game's launch handler ran and failed; it is not run twice in one process.
    bool startFailed = false;
    // Held on the data folder from the start for the library's life, as the desktop program holds it.
    engine::DataFolderLock dataLock;
    // The surface's shape at the start, in which every screen is laid out; later sizes show it
    // whole and centred.
    engine::Size shape;

    GameThread& thread = GameThread::instance();

    // The activity's calls made on another thread, to run on the game's thread at its next frame;
    // no more than this many wait.
    static constexpr size_t kMostHandedOver = 100;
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
