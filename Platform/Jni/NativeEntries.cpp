// The library's start hook and the seven native methods of the host's activity class. Each one
// hands over to the game's own entries, the same code the desktop program reaches, on the game's
// thread: at once when called there, at the game's next frame when called on another.
#include "Common/Bridge/HostEntries.h"
#include "Engine/base/Log.h"
#include "Jni/HostApp.h"

#include <dlfcn.h>

namespace
{

// The host's switch for the library's log, a Java system property; empty when it is not set.
constexpr const char* kLogProperty = "quillmere.log";
constexpr const char* kLogOff = "off";

std::string systemProperty(JavaVM* vm, const char* name)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return {};
    std::string value;
    jclass system = env->FindClass("java/lang/System");
    jmethodID getProperty =
        system ? env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;")
               : nullptr;
    jstring key = getProperty ? env->NewStringUTF(name) : nullptr;
    if (key)
    {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(system, getProperty, key));
        if (!env->ExceptionCheck())
            value = jnihost::toUtf8(env, text);
        if (text)
            env->DeleteLocalRef(text);
        env->DeleteLocalRef(key);
    }
    if (env->ExceptionCheck())
        env->ExceptionClear();
    if (system)
        env->DeleteLocalRef(system);
    return value;
}

// A phone's platform log, where the process has one: found by name as the library loads, never
// linked, so that the library loads where there is none. Standard error goes nowhere on a phone.
using PlatformLogWrite = int (*)(int priority, const char* tag, const char* text);
constexpr const char* kPlatformLogCall = "__android_log_write";
constexpr int kPlatformLogInfo = 4;
constexpr const char* kPlatformLogTag = "quillmere";

void logToPlatformToo()
{
    const auto write = reinterpret_cast<PlatformLogWrite>(dlsym(RTLD_DEFAULT, kPlatformLogCall));
    if (write)
        engine::addLogSink([write](const std::string& line)
                           { write(kPlatformLogInfo, kPlatformLogTag, engine::oneLine(line).c_str()); });
}

// The game locks nothing: the activity's calls act on the game's thread.
void onGameThread(const char* call, std::function<void()> work)
{
    if (jnihost::HostApp* app = jnihost::hostApp())
        app->onGameThread(call, std::move(work));
}

} // namespace

extern "C"
{

    // The game itself starts when the host first gives it a surface. The log goes to standard
    // error and the platform's log, a line each, unless the host switched it off before the load.
    JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
    {
        if (!jnihost::hostApp())
        {
            const bool logging = systemProperty(vm, kLogProperty) != kLogOff;
            engine::setLogVerbose(logging);
            if (logging)
                logToPlatformToo();
            engine::log("quillmere: native library loaded");
        }
        jnihost::startHostApp(vm);
        return JNI_VERSION_1_6;
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_onPaySucess(JNIEnv*, jobject)
    {
        onGameThread("onPaySucess", [] { Common::HostEntries::onPaySucess(); });
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_onPayFailed(JNIEnv*, jobject)
    {
        onGameThread("onPayFailed", [] { Common::HostEntries::onPayFailed(); });
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_musicOn(JNIEnv*, jobject)
    {
        onGameThread("musicOn", [] { Common::HostEntries::musicOn(); });
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_musicOff(JNIEnv*, jobject)
    {
        onGameThread("musicOff", [] { Common::HostEntries::musicOff(); });
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_provideItem(JNIEnv* env, jobject, jstring item,
                                                                         jint)
    {
        onGameThread("provideItem",
                     [text = jnihost::toUtf8(env, item)] { Common::HostEntries::provideItem(text); });
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_broadcastNotification(JNIEnv* env, jobject,
                                                                                   jstring name)
    {
        onGameThread("broadcastNotification", [text = jnihost::toUtf8(env, name)]
                     { Common::HostEntries::broadcastNotification(text); });
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_AppActivity_playsuccess(JNIEnv*, jobject)
    {
        onGameThread("playsuccess", [] { Common::HostEntries::playsuccess(); });
    }

} // extern "C"
