// The library's start hook and the seven native methods of the host's activity class. Each one
// hands over to the game's own entries, the same code the desktop program reaches.
#include "Common/Bridge/HostEntries.h"
#include "Engine/base/Log.h"
#include "Jni/HostApp.h"

extern "C"
{

    // The game itself starts when the host first gives it a surface.
    JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
    {
        if (!jnihost::hostApp())
            engine::log("quillmere: native library loaded");
        jnihost::startHostApp(vm);
        return JNI_VERSION_1_6;
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_onPaySucess(JNIEnv*, jobject)
    {
        Common::HostEntries::onPaySucess();
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_onPayFailed(JNIEnv*, jobject)
    {
        Common::HostEntries::onPayFailed();
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_musicOn(JNIEnv*, jobject)
    {
        Common::HostEntries::musicOn();
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_musicOff(JNIEnv*, jobject)
    {
        Common::HostEntries::musicOff();
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_provideItem(JNIEnv* env, jobject, jstring item,
                                                                         jint)
    {
        Common::HostEntries::provideItem(jnihost::toUtf8(env, item));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_broadcastNotification(JNIEnv* env, jobject,
                                                                                   jstring name)
    {
        Common::HostEntries::broadcastNotification(jnihost::toUtf8(env, name));
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_playsuccess(JNIEnv*, jobject)
    {
        Common::HostEntries::playsuccess();
    }

} // extern "C"
