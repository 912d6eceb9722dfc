// The native methods by which a host app drives the game, as a phone's host drives its native
// part: the surface, one frame per display refresh, touches, the back key and the trips to the
// background. The host makes every call on one thread, which is the game's main thread.
#include "Engine/base/Log.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/io/FileUtils.h"
#include "Engine/scene/Director.h"
#include "Jni/HostApp.h"

#include <utility>

namespace
{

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

// Touches and keys before the launch, or after a failed one, have no game to go to.
bool running()
{
    jnihost::HostApp* app = jnihost::hostApp();
    return app && app->lifecycle.launched() && director()->getRunningScene();
}

bool fitSurface(jint width, jint height)
{
    jnihost::HostApp* app = jnihost::hostApp();
    if (!app || width <= 0 || height <= 0 || !app->view.fit(width, height))
        return false;
    director()->setFrameSize(app->view.drawableSize());
    return true;
}

} // namespace

extern "C"
{

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_setFolders(JNIEnv* env, jclass, jstring package,
                                                                        jstring data)
    {
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(jnihost::toUtf8(env, package));
        std::string writable = jnihost::toUtf8(env, data);
        if (!writable.empty() && writable.back() != '/')
            writable += '/';
        if (!files->createDirectory(writable))
            engine::log("jni: cannot create the data folder %s", writable.c_str());
        files->setWritablePath(writable);
    }

    // The first surface launches the game on the view made for it; a later one may bring a new context.
    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_surfaceCreated(JNIEnv*, jclass, jint width,
                                                                            jint height)
    {
        jnihost::HostApp* app = jnihost::hostApp();
        if (app)
            jnihost::adoptNewContext(*app);
        if (!app || !fitSurface(width, height) || app->lifecycle.launched())
            return;
        director()->setGameView(&app->view);
        if (!app->lifecycle.launch())
            engine::log("jni: the game could not start");
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_surfaceChanged(JNIEnv*, jclass, jint width,
                                                                            jint height)
    {
        fitSurface(width, height);
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_drawFrame(JNIEnv*, jclass)
    {
        jnihost::HostApp* app = jnihost::hostApp();
        if (!running())
            return;
        if (!std::exchange(app->redrawAsItStood, false))
            director()->stepFrame();
        if (app->lifecycle.inBackground())
            return;
        director()->drawFrame();
        app->view.present();
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchBegan(JNIEnv*, jclass, jint id, jfloat x,
                                                                        jfloat y)
    {
        if (running())
            input().touchBegan(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchMoved(JNIEnv*, jclass, jint id, jfloat x,
                                                                        jfloat y)
    {
        if (running())
            input().touchMoved(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchEnded(JNIEnv*, jclass, jint id, jfloat x,
                                                                        jfloat y)
    {
        if (running())
            input().touchEnded(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_touchCancelled(JNIEnv*, jclass, jint id,
                                                                            jfloat x, jfloat y)
    {
        if (running())
            input().touchCancelled(id, toDesign(x, y));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_backKey(JNIEnv*, jclass)
    {
        if (!running())
            return;
        input().keyPressed(engine::KeyCode::Back);
        input().keyReleased(engine::KeyCode::Back);
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_enterBackground(JNIEnv*, jclass)
    {
        if (jnihost::HostApp* app = jnihost::hostApp())
            app->lifecycle.enterBackground();
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameSurface_enterForeground(JNIEnv*, jclass)
    {
        if (jnihost::HostApp* app = jnihost::hostApp())
            app->lifecycle.enterForeground();
    }

} // extern "C"
