// The native methods by which a host app drives the game, as a phone's host drives its native
// part: the surface, the frame calls, touches, the back key and the trips to the background.
//
// The game's objects lock nothing, so the surface's calls all come from one thread: the thread of
// the first surface call. A call from any other thread, or one made from inside another (a host
// method that the game called, calling back in), is refused with a line and changes nothing.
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
// The first surface call names the game's thread.
class Entry
{
public:
    Entry(const char* name, bool claimsThread) : m_app(jnihost::hostApp())
    {
        if (!m_app)
            return;
        const std::thread::id self = std::this_thread::get_id();
        if (claimsThread)
        {
            std::thread::id none{};
            m_app->gameThread.compare_exchange_strong(none, self);
        }
        const std::thread::id owner = m_app->gameThread.load();
        if (owner == std::thread::id{})
        {
            // No surface yet: nothing runs, so any thread may ask, and nothing is done.
            m_app = nullptr;
            return;
        }
        if (owner != self)
        {
            engine::log("jni: GameSurface.%s refused: called on a thread other than the game's (the thread "
                        "of the first surfaceCreated)",
                        name);
            m_app = nullptr;
            return;
        }
        if (m_app->entered > 0)
        {
            engine::log("jni: GameSurface.%s refused: called from inside another call into the game (a host "
                        "method may not call the surface back)",
                        name);
            m_app = nullptr;
            return;
        }
        ++m_app->entered;
    }
    ~Entry()
    {
        if (m_app)
            --m_app->entered;
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // Null when the call is refused, or when there is nothing for it to act on yet.
    HostApp* app() const { return m_app; }

private:
    HostApp* m_app;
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

// The game starts at the first surface of a real size, on the folders given (or the defaults).
void launchOnce(HostApp& app)
{
    {
        std::lock_guard lock(app.foldersLock);
        if (app.started)
            return;
        if (const std::string why = unusable(app.folders); !why.empty())
        {
            engine::log("jni: the game does not start: %s", why.c_str());
            return;
        }
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(app.folders.package);
        files->setWritablePath(app.folders.data);
        app.started = true;
    }
    // Unlocked: the launch calls host methods, and one of them may call setFolders.
    director()->setGameView(&app.view);
    if (!app.lifecycle.launch())
        engine::log("jni: the game could not start");
    app.pacer.startFrom(Clock::now());
}

void fitSurface(HostApp& app, const char* call, jint width, jint height)
{
    if (width <= 0 || height <= 0)
    {
        engine::log("jni: GameSurface.%s refused: a surface of %d x %d pixels cannot be drawn on", call,
                    width, height);
        return;
    }
    if (!app.view.fit(width, height))
        return;
    director()->setFrameSize(app.view.drawableSize());
    launchOnce(app);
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

    // The first surface of a real size launches the game; a later one may bring a new context.
    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_surfaceCreated(JNIEnv*, jclass, jint width,
                                                                            jint height)
    {
        const Entry entry("surfaceCreated", true);
        HostApp* app = entry.app();
        if (!app)
            return;
        jnihost::adoptNewContext(*app);
        fitSurface(*app, "surfaceCreated", width, height);
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_surfaceChanged(JNIEnv*, jclass, jint width,
                                                                            jint height)
    {
        const Entry entry("surfaceChanged", true);
        if (HostApp* app = entry.app())
            fitSurface(*app, "surfaceChanged", width, height);
    }

    // Steps the game by the 1/60 s steps that the real time since the last call owes (none when
    // the call comes early, a few after a stall), and draws when it stepped.
    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_drawFrame(JNIEnv*, jclass)
    {
        const Entry entry("drawFrame", false);
        HostApp* app = entry.app();
        if (app)
            app->runHandedOver();
        if (!running(app))
            return;
        // A new context's first frame shows the game as it stood, without a step.
        const bool asItStood = std::exchange(app->redrawAsItStood, false);
        const Clock::time_point now = Clock::now();
        int due = 0;
        if (asItStood)
            app->pacer.startFrom(now);
        else
            due = app->pacer.stepDirector(now);
        if (app->lifecycle.inBackground())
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
        const Entry entry("touchBegan", false);
        if (running(entry.app()))
            input().touchBegan(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchMoved(JNIEnv*, jclass, jint id, jfloat x,
                                                                        jfloat y)
    {
        const Entry entry("touchMoved", false);
        if (running(entry.app()))
            input().touchMoved(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchEnded(JNIEnv*, jclass, jint id, jfloat x,
                                                                        jfloat y)
    {
        const Entry entry("touchEnded", false);
        if (running(entry.app()))
            input().touchEnded(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchCancelled(JNIEnv*, jclass, jint id,
                                                                            jfloat x, jfloat y)
    {
        const Entry entry("touchCancelled", false);
        if (running(entry.app()))
            input().touchCancelled(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_backKey(JNIEnv*, jclass)
    {
        const Entry entry("backKey", false);
        if (!running(entry.app()))
            return;
        input().keyPressed(engine::KeyCode::Back);
        input().keyReleased(engine::KeyCode::Back);
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_enterBackground(JNIEnv*, jclass)
    {
        const Entry entry("enterBackground", false);
        if (HostApp* app = entry.app())
            app->lifecycle.enterBackground();
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_enterForeground(JNIEnv*, jclass)
    {
        const Entry entry("enterForeground", false);
        if (HostApp* app = entry.app())
            app->lifecycle.enterForeground();
    }

} // extern "C"
