// The native methods by which a host app drives the game, as a phone's host drives its native
// part: the surface, the frame calls, touches, the back key and the trips to the background.
//
// The game's objects lock nothing, so the surface's calls all come from one thread: the thread of
// the first surface call of a real size, until a surfaceCreated on a new thread takes the game
// (after enterBackground, or once the game's thread has ended), as a phone's view starts a new
// render thread for an activity made again. A call from any other thread, or one made from inside
// another (a host method that the game called, calling back in), is refused with a line and changes
// nothing.
#include "Engine/base/Log.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/Folders.h"
#include "Engine/io/Paths.h"
#include "Engine/scene/Director.h"
#include "Jni/HostApp.h"

#include <utility>

namespace
{

using jnihost::HostApp;
using Clock = std::chrono::steady_clock;

engine::Director* director()
{
    return engine::Director::getInstance();
}

engine::EventDispatcher& input()
{
    return director()->getEventDispatcher();
}

// Surface pixels (y down) to design units.
engine::Vec2 toDesign(jfloat x, jfloat y)
{
    return director()->frameToDesign(engine::Vec2(x, y));
}

// One surface call on its way in: it goes on only on the game's thread and not inside another.
// A call that may name the game's thread does so only when it keeps its claim: a refused call
// changes nothing.
class Entry
{
public:
    using Claim = jnihost::GameThread::Claim;
    using Admission = jnihost::GameThread::Admission;

    Entry(const char* name, Claim claim) : m_name(name), m_app(jnihost::hostApp())
    {
        if (!m_app)
            return;
        m_admitted = m_app->thread.enter(claim);
        switch (m_admitted)
        {
        case Admission::Owner:
        case Admission::Claimed:
            return;
        case Admission::NoGame:
            // No surface yet: nothing runs, so any thread may ask, and nothing is done.
            break;
        case Admission::OtherThread:
            engine::log("jni: GameSurface.%s refused: called on a thread other than the game's (a new thread "
                        "takes the game with surfaceCreated, after enterBackground or once the game's thread "
                        "has ended)",
                        name);
            break;
        case Admission::Inside:
            engine::log("jni: GameSurface.%s refused: called from inside another call into the game (a host "
                        "method may not call the surface back)",
                        name);
            break;
        }
        m_app = nullptr;
    }
    ~Entry()
    {
        if (m_app)
            m_app->thread.leave(m_admitted, m_kept);
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // Null when the call is refused, or when there is nothing for it to act on yet.
    HostApp* app() const { return m_app; }
    // Whether the call would take the game from another thread.
    bool takesOver() const { return m_app && m_admitted == Admission::Claimed && m_app->thread.tookOver(); }
    // The call was taken: a thread that it claimed is the game's from now on.
    void keep()
    {
        if (m_admitted == Admission::Claimed && !m_kept && m_app->thread.tookOver())
            engine::log("jni: GameSurface.%s on a new thread: it is the game's thread from now on", m_name);
        m_kept = true;
    }

private:
    const char* m_name;
    HostApp* m_app;
    Admission m_admitted = Admission::NoGame;
    bool m_kept = false;
};

// Touches and keys before the launch, or after a failed one, have no game to go to.
bool running(const HostApp* app)
{
    return app && app->lifecycle.launched() && director()->getRunningScene();
}

// The folders' trouble, in a line, or "".
std::string unusable(const jnihost::Folders& folders)
{
    if (!engine::holdsPackage(folders.package))
        return "no game package in " + folders.package;
    if (const std::string why = engine::unusableDataFolder(folders.data); !why.empty())
        return "cannot keep the player's data in " + folders.data + ": " + why;
    return "";
}

// Why the data folder cannot be held, in a line, or "".
std::string unheld(engine::DataFolderLock& lock, const std::string& folder)
{
    switch (lock.take(folder))
    {
    case engine::DataFolderLock::Result::Taken:
        return "";
    case engine::DataFolderLock::Result::Busy:
        return "the game is already running with the data folder " + folder;
    case engine::DataFolderLock::Result::Failed:
        break;
    }
    return "cannot lock the data folder " + folder + ": " + lock.error();
}

// The game starts at the first surface of a real size, on the folders given (or the defaults).
void launchOnce(HostApp& app)
{
    {
        std::lock_guard lock(app.foldersLock);
        if (app.started)
            return;
        std::string why = unusable(app.folders);
        if (why.empty())
            why = unheld(app.dataLock, app.folders.data);
        if (!why.empty())
        {
            engine::log("jni: the game does not start: %s", why.c_str());
            return;
        }
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(app.folders.package);
        files->setWritablePath(app.folders.data);
        app.started = true;
        app.shape = app.view.drawableSize();
        engine::log("jni: the game starts: package folder %s, data folder %s, surface %d x %d pixels",
                    app.folders.package.c_str(), app.folders.data.c_str(), static_cast<int>(app.shape.width),
                    static_cast<int>(app.shape.height));
    }
    // Unlocked: the launch calls host methods, and one of them may call setFolders.
    director()->setGameView(&app.view);
    if (!app.lifecycle.launch())
    {
        engine::log(
            "jni: the game could not start: its launch failed, which is not tried again in this process");
        std::lock_guard lock(app.foldersLock);
        app.startFailed = true;
    }
    app.pacer.startFrom(Clock::now());
}

// Every screen is laid out in the shape that the game started in: a surface of another shape (a
// turned screen) shows that shape whole, centred, with black bars beside it.
void fitFrame(HostApp& app)
{
    const engine::Size drawable = app.view.drawableSize();
    const engine::Size shape = app.shape.width > 0 ? app.shape : drawable;
    director()->setFrame(drawable, engine::fitShape(drawable, shape));
}

// False when the call is refused for its size, or no context can be had to draw with.
bool fitSurface(HostApp& app, const char* call, jint width, jint height)
{
    if (width <= 0 || height <= 0)
    {
        engine::log("jni: GameSurface.%s refused: a surface of %d x %d pixels cannot be drawn on", call,
                    width, height);
        return false;
    }
    switch (app.view.fit(width, height))
    {
    case jnihost::SurfaceView::Fit::Failed:
        return false;
    case jnihost::SurfaceView::Fit::Kept:
        engine::log("jni: GameSurface.%s: no GL context is current: the size %d x %d waits for the next call "
                    "that has one",
                    call, width, height);
        return true;
    case jnihost::SurfaceView::Fit::Fitted:
        break;
    }
    fitFrame(app);
    launchOnce(app);
    return true;
}

} // namespace

extern "C"
{

    // Folders may change only before the game starts on them; the call is refused whole when either
    // one cannot serve.
    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_setFolders(JNIEnv* env, jclass, jstring package,
                                                                        jstring data)
    {
        HostApp* app = jnihost::hostApp();
        if (!app)
            return;
        const jnihost::Folders asked{engine::withSlash(jnihost::toUtf8(env, package)),
                                     engine::withSlash(jnihost::toUtf8(env, data))};
        std::lock_guard lock(app->foldersLock);
        if (app->startFailed)
        {
            engine::log("jni: GameSurface.setFolders refused: the game could not start on %s and %s, and "
                        "does not start twice in one process",
                        app->folders.package.c_str(), app->folders.data.c_str());
            return;
        }
        if (app->started)
        {
            engine::log("jni: GameSurface.setFolders refused: the game has started on %s and %s",
                        app->folders.package.c_str(), app->folders.data.c_str());
            return;
        }
        if (const std::string why = unusable(asked); !why.empty())
        {
            engine::log("jni: GameSurface.setFolders refused: %s", why.c_str());
            return;
        }
        app->folders = asked;
    }

    // The first surface of a real size launches the game; a later one may bring a new context, and
    // a new thread.
    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_surfaceCreated(JNIEnv*, jclass, jint width,
                                                                            jint height)
    {
        Entry entry("surfaceCreated", Entry::Claim::Handover);
        HostApp* app = entry.app();
        if (!app)
            return;
        // The view's own context stays current on the thread that made it.
        if (entry.takesOver() && !app->view.hostContextCurrent())
        {
            engine::log("jni: GameSurface.surfaceCreated refused: a new thread takes the game only with a GL "
                        "context of the host's current");
            return;
        }
        if (!fitSurface(*app, "surfaceCreated", width, height))
            return;
        entry.keep();
        jnihost::adoptNewContext(*app);
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_surfaceChanged(JNIEnv*, jclass, jint width,
                                                                            jint height)
    {
        Entry entry("surfaceChanged", Entry::Claim::Free);
        if (HostApp* app = entry.app(); app && fitSurface(*app, "surfaceChanged", width, height))
            entry.keep();
    }

    // Steps the game by the 1/60 s steps that the real time since the last call owes (none when
    // the call comes early, a few after a stall), and draws when it stepped.
    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_drawFrame(JNIEnv*, jclass)
    {
        const Entry entry("drawFrame", Entry::Claim::Nothing);
        HostApp* app = entry.app();
        if (app)
            app->runHandedOver();
        if (!running(app))
            return;
        if (app->view.takeKeptSize())
        {
            jnihost::adoptNewContext(*app);
            fitFrame(*app);
        }
        // A new context's first frame shows the game as it stood, without a step.
        const bool asItStood = std::exchange(app->redrawAsItStood, false);
        const Clock::time_point now = Clock::now();
        int due = 0;
        if (asItStood)
            app->pacer.startFrom(now);
        else
            due = app->pacer.stepDirector(now);
        if (app->lifecycle.inBackground() || !app->view.canDraw())
            return;
        // A host that shows its frame buffer after every call needs a picture there every time.
        if (due == 0 && !asItStood && app->framesDrawn > 0 && !app->view.hostPresents())
            return;
        director()->drawFrame();
        app->view.present();
        ++app->framesDrawn;
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchBegan(JNIEnv*, jclass, jint id, jfloat x,
                                                                        jfloat y)
    {
        const Entry entry("touchBegan", Entry::Claim::Nothing);
        if (running(entry.app()))
            input().touchBegan(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchMoved(JNIEnv*, jclass, jint id, jfloat x,
                                                                        jfloat y)
    {
        const Entry entry("touchMoved", Entry::Claim::Nothing);
        if (running(entry.app()))
            input().touchMoved(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchEnded(JNIEnv*, jclass, jint id, jfloat x,
                                                                        jfloat y)
    {
        const Entry entry("touchEnded", Entry::Claim::Nothing);
        if (running(entry.app()))
            input().touchEnded(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchCancelled(JNIEnv*, jclass, jint id,
                                                                            jfloat x, jfloat y)
    {
        const Entry entry("touchCancelled", Entry::Claim::Nothing);
        if (running(entry.app()))
            input().touchCancelled(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_backKey(JNIEnv*, jclass)
    {
        const Entry entry("backKey", Entry::Claim::Nothing);
        if (!running(entry.app()))
            return;
        input().keyPressed(engine::KeyCode::Back);
        input().keyReleased(engine::KeyCode::Back);
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_enterBackground(JNIEnv*, jclass)
    {
        const Entry entry("enterBackground", Entry::Claim::Nothing);
        if (HostApp* app = entry.app())
        {
            app->lifecycle.enterBackground();
            app->thread.setInBackground(app->lifecycle.inBackground());
        }
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_enterForeground(JNIEnv*, jclass)
    {
        const Entry entry("enterForeground", Entry::Claim::Nothing);
        if (HostApp* app = entry.app())
        {
            app->lifecycle.enterForeground();
            app->thread.setInBackground(app->lifecycle.inBackground());
        }
    }

} // extern "C"
