// The host look-up over JNI: a static method of a Java class, found by class path, name and
// signature on every call, called with the game's values converted to Java ones.
#pragma once

#include "Engine/host/Host.h"

#include <jni.h>

namespace jnihost
{

class JniHost : public engine::Host
{
public:
    explicit JniHost(JavaVM* vm) : m_vm(vm) {}
    std::optional<engine::HostMethod> findStaticMethod(const std::string& classPath, const std::string& name,
                                                       const std::string& signature) override;

    // The environment of the calling thread, attaching it when it is not yet known to Java.
    JNIEnv* environment() const;

private:
    JavaVM* m_vm;
};

// A Java string as UTF-8 text; a null reference gives an empty text.
std::string toUtf8(JNIEnv* env, jstring text);

} // namespace jnihost
