/*
 * Turns a Java static method into a callable that the game can hold and call from its own threads.
 * findStaticMethod parses the signature, resolves class and method, and returns a closure that
 * converts the arguments, makes the call and converts the answer back. environment supplies the
 * JNIEnv of whichever thread is running, attaching it if needed. Java exceptions are cleared here:
 * a failed look-up gives nullopt, and a method that throws gives an empty value and a log line.
 */
#include "Jni/JniHost.h"

#include "Engine/base/Log.h"
#include "Engine/base/Utf8.h"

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
// What stands for a character that the other side cannot carry (a lone surrogate).
constexpr uint32_t kReplacement = 0xfffd;

// Reads one type and moves the position past it; on Unsupported the position stays where it was.
// The caller must pass a position inside the text.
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

// For "(ILjava/lang/String;)V" the position goes from 1 to 2 after I, to 20 after the 18
// characters of the string type, then past ")" to V, and ends at 22, the text's size. A missing
// ")", a V among the arguments or text after the result makes it fail.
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

// A bool counts as 1 or 0, and a value that is neither int nor bool as 0, so a mismatched argument
// still gives Java a defined number.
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
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units)
        return {};
    std::string result;
    result.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i)
    {
        uint32_t code = units[i];
        const bool pairs = code >= 0xd800 && code < 0xdc00 && i + 1 < length && units[i + 1] >= 0xdc00 &&
                           units[i + 1] < 0xe000;
        // The units 0xd83d and 0xde00 give 0x10000 + (0x3d << 10) + 0x200 = 0x1f600. The increment
        // of i takes the second half, so the loop does not read it again as a lone one.
        if (pairs)
            code = 0x10000 + ((code - 0xd800) << 10) + (units[++i] - 0xdc00u);
        else if (code >= 0xd800 && code < 0xe000)
            code = kReplacement;
        engine::appendUtf8(result, code);
    }
    env->ReleaseStringChars(text, units);
    return result;
}

jstring toJava(JNIEnv* env, const std::string& text)
{
    std::vector<jchar> units;
    units.reserve(text.size());
    for (uint32_t code : engine::decodeUtf8(text))
    {
        if (code >= 0x110000 || (code >= 0xd800 && code < 0xe000))
            code = kReplacement;
        // Java strings hold 16-bit units, so a larger code is split: 0x1f600 less 0x10000 is
        // 0xf600, whose upper bits give 0xd83d and lower ten bits 0xde00.
        if (code >= 0x10000)
        {
            units.push_back(static_cast<jchar>(0xd800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xdc00 + ((code - 0x10000) & 0x3ff)));
        }
        else
            units.push_back(static_cast<jchar>(code));
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

namespace
{

// Detaches, when its thread ends, a thread that the library attached to Java.
struct Attachment
{
    // Stays null on a thread that Java already knew, so that such a thread is not detached here.
    JavaVM* vm = nullptr;
    ~Attachment()
    {
        if (vm)
            vm->DetachCurrentThread();
    }
};

thread_local Attachment attachment;

// What a pending exception says of itself (its class and message); the exception is cleared.
std::string describeAndClear(JNIEnv* env)
{
    // The reference is taken before the clearing, which would otherwise lose the exception, and
    // the clearing comes before the look-ups, which JNI does not allow while one is pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!thrown)
        return "an exception";
    std::string description = "an exception that cannot say what it is";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = clearedException(env) || !objectClass
                             ? nullptr
                             : env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    if (toString)
    {
        // toString is looked up on Object but dispatched on the thrown object, so its own version
        // runs. It may throw as well, and then the default description stands.
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!clearedException(env) && text)
            description = toUtf8(env, text);
        if (text)
            env->DeleteLocalRef(text);
    }
    clearedException(env);
    if (objectClass)
        env->DeleteLocalRef(objectClass);
    env->DeleteLocalRef(thrown);
    return description;
}

} // namespace

JNIEnv* JniHost::environment() const
{
    JNIEnv* env = nullptr;
    if (m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_EDETACHED)
        return env;
    if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return nullptr;
    // Set only after this library's own attach succeeded; later calls on the thread find it
    // attached and return above.
    attachment.vm = m_vm;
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
    JNIEnv* lookupEnv = environment();
    if (!lookupEnv)
        return std::nullopt;
    jclass found = lookupEnv->FindClass(classPath.c_str());
    if (clearedException(lookupEnv) || !found)
        return std::nullopt;
    jmethodID method = lookupEnv->GetStaticMethodID(found, name.c_str(), signatureText.c_str());
    if (clearedException(lookupEnv) || !method)
    {
        lookupEnv->DeleteLocalRef(found);
        return std::nullopt;
    }
    // The class stays referenced for as long as the game holds the method.
    auto owner = std::shared_ptr<_jclass>(static_cast<jclass>(lookupEnv->NewGlobalRef(found)),
                                          [this](jclass global)
                                          {
                                              if (JNIEnv* current = environment())
                                                  current->DeleteGlobalRef(global);
                                          });
    lookupEnv->DeleteLocalRef(found);
    const std::string called = classPath + "." + name;
    return engine::HostMethod(
        [this, owner, method, signature, called](const std::vector<engine::HostValue>& values)
        {
            // Fetched anew on each call, because a JNIEnv belongs to one thread and the method may
            // be called from another.
            JNIEnv* env = environment();
            if (!env)
                return engine::HostValue{};
            std::vector<jvalue> arguments(signature.arguments.size());
            std::vector<jstring> made;
            for (size_t i = 0; i < signature.arguments.size(); ++i)
            {
                // Missing values become 0, false or an empty string, and surplus ones are ignored.
                // The array thus has exactly the length the signature declares, which Java relies
                // on, as it is passed no count.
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
                    jstring string = toJava(env, text ? *text : std::string());
                    made.push_back(string);
                    arguments[i].l = string;
                }
                }
            }
            engine::HostValue answer;
            jclass host = owner.get();
            // The call function must match the method's result type. parse let no unsupported type
            // through, so the default case is a string.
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
                // With an exception pending the result means nothing, and toUtf8 may not make its
                // JNI calls. A null string from Java becomes an empty text.
                if (!env->ExceptionCheck())
                    answer = toUtf8(env, text);
                if (text)
                    env->DeleteLocalRef(text);
            }
            }
            if (env->ExceptionCheck())
            {
                const std::string thrown = describeAndClear(env);
                engine::log("jni: the host method raised an exception: %s threw %s", called.c_str(),
                            thrown.c_str());
                // Discards whatever number or flag the failed call returned, so the game does not
                // take it for an answer.
                answer = engine::HostValue{};
            }
            // A thread attached from native code has no Java frame to return to, so local
            // references would pile up until it detached.
            for (jstring string : made)
                env->DeleteLocalRef(string);
            return answer;
        });
}

} // namespace jnihost
