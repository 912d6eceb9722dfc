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

    // The environment of the calling thread. A thread not yet known to Java is attached, and
    // detached again when it ends.
    JNIEnv* environment() const;

private:
    JavaVM* m_vm;
};

// A Java string as standard UTF-8 text (JNI's own UTF form is not: it gives each half of a
// surrogate pair three bytes); a null reference gives an empty text.
std::string toUtf8(JNIEnv* env, jstring text);
// UTF-8 text as a new local Java string.
jstring toJava(JNIEnv* env, const std::string& text);

} // namespace jnihost
