#include "Jni/JniHost.h"

#include "Engine/base/Log.h"

#include <memory>

namespace jnihost
{

namespace
{

// One argument or result type of a JNI signature.
enum class JavaType
{
    Void,
    Int,
    Boolean,
    String,
    Unsupported,
};

struct Signature
{
    std::vector<JavaType> arguments;
    JavaType result = JavaType::Unsupported;
};

constexpr const char* kStringType = "Ljava/lang/String;";

JavaType typeAt(const std::string& signature, size_t& at)
{
    switch (signature[at])
    {
    case 'V':
        ++at;
        return JavaType::Void;
    case 'I':
        ++at;
        return JavaType::Int;
    case 'Z':
        ++at;
        return JavaType::Boolean;
    case 'L':
        if (signature.compare(at, std::char_traits<char>::length(kStringType), kStringType) == 0)
        {
            at += std::char_traits<char>::length(kStringType);
            return JavaType::String;
        }
        return JavaType::Unsupported;
    default:
        return JavaType::Unsupported;
    }
}

bool parse(const std::string& text, Signature& signature)
{
    if (text.empty() || text[0] != '(')
        return false;
    size_t at = 1;
    while (at < text.size() && text[at] != ')')
    {
        const JavaType type = typeAt(text, at);
        if (type == JavaType::Unsupported || type == JavaType::Void)
            return false;
        signature.arguments.push_back(type);
    }
    if (at >= text.size())
        return false;
    ++at;
    signature.result = at < text.size() ? typeAt(text, at) : JavaType::Unsupported;
    return signature.result != JavaType::Unsupported && at == text.size();
}

// A failed look-up leaves an exception pending in Java; the game only wants to know it failed.
bool clearedException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

int intOf(const engine::HostValue& value)
{
    if (const int* number = std::get_if<int>(&value))
        return *number;
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? 1 : 0;
    return 0;
}

} // namespace

std::string toUtf8(JNIEnv* env, jstring text)
{
    if (!text)
        return {};
    const char* characters = env->GetStringUTFChars(text, nullptr);
    if (!characters)
        return {};
    std::string result(characters);
    env->ReleaseStringUTFChars(text, characters);
    return result;
}

JNIEnv* JniHost::environment() const
{
    JNIEnv* env = nullptr;
    if (m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED)
        m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    return env;
}

std::optional<engine::HostMethod> JniHost::findStaticMethod(const std::string& classPath,
                                                            const std::string& name,
                                                            const std::string& signatureText)
{
    Signature signature;
    if (!parse(signatureText, signature))
    {
        engine::log("jni: unsupported signature %s of %s", signatureText.c_str(), name.c_str());
        return std::nullopt;
    }
    JNIEnv* env = environment();
    if (!env)
        return std::nullopt;
    jclass found = env->FindClass(classPath.c_str());
    if (clearedException(env) || !found)
        return std::nullopt;
    jmethodID method = env->GetStaticMethodID(found, name.c_str(), signatureText.c_str());
    if (clearedException(env) || !method)
    {
        env->DeleteLocalRef(found);
        return std::nullopt;
    }
    // The class stays referenced for as long as the game holds the method.
    auto owner = std::shared_ptr<_jclass>(static_cast<jclass>(env->NewGlobalRef(found)),
                                          [this](jclass global)
                                          {
                                              if (JNIEnv* current = environment())
                                                  current->DeleteGlobalRef(global);
                                          });
    env->DeleteLocalRef(found);
    return engine::HostMethod(
        [this, owner, method, signature](const std::vector<engine::HostValue>& values)
        {
            JNIEnv* env = environment();
            std::vector<jvalue> arguments(signature.arguments.size());
            std::vector<jstring> made;
            for (size_t i = 0; i < signature.arguments.size(); ++i)
            {
                const engine::HostValue value = i < values.size() ? values[i] : engine::HostValue{};
                switch (signature.arguments[i])
                {
                case JavaType::Int:
                    arguments[i].i = intOf(value);
                    break;
                case JavaType::Boolean:
                    arguments[i].z = intOf(value) ? JNI_TRUE : JNI_FALSE;
                    break;
                default:
                {
                    const std::string* text = std::get_if<std::string>(&value);
                    jstring string = env->NewStringUTF(text ? text->c_str() : "");
                    made.push_back(string);
                    arguments[i].l = string;
                }
                }
            }
            engine::HostValue answer;
            jclass host = owner.get();
            switch (signature.result)
            {
            case JavaType::Void:
                env->CallStaticVoidMethodA(host, method, arguments.data());
                break;
            case JavaType::Int:
                answer = static_cast<int>(env->CallStaticIntMethodA(host, method, arguments.data()));
                break;
            case JavaType::Boolean:
                answer = env->CallStaticBooleanMethodA(host, method, arguments.data()) == JNI_TRUE;
                break;
            default:
            {
                auto text =
                    static_cast<jstring>(env->CallStaticObjectMethodA(host, method, arguments.data()));
                if (!env->ExceptionCheck())
                    answer = toUtf8(env, text);
                if (text)
                    env->DeleteLocalRef(text);
            }
            }
            if (clearedException(env))
            {
                engine::log("jni: the host method raised an exception");
                answer = engine::HostValue{};
            }
            for (jstring string : made)
                env->DeleteLocalRef(string);
            return answer;
        });
}

} // namespace jnihost
