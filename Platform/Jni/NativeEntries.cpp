// The library's start hook and the seven native methods of the host's activity class. Each one
// hands over to the game's own entries, the same code the desktop program reaches.
#include "Common/Bridge/HostEntries.h"
#include "Engine/base/Log.h"
#include "Jni/HostApp.h"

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

} // namespace

extern "C"
{

    // The game itself starts when the host first gives it a surface. The log goes to standard
    // error, a line each, unless the host switched it off before the load.
    JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
    {
        if (!jnihost::hostApp())
        {
            engine::setLogVerbose(systemProperty(vm, kLogProperty) != kLogOff);
            engine::log("quillmere: native library loaded");
        }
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
