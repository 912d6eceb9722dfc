// A stand-in for a phone's platform log, preloaded into the test's JVM: the library finds the log
// call by name as it loads and writes each of its lines there too. Each line is recorded, with its
// priority and tag, in the file that QUILLMERE_TEST_PLATFORM_LOG names.
#include <cstdio>
#include <cstdlib>
#include <mutex>

extern "C" __attribute__((visibility("default"))) int __android_log_write(int priority, const char* tag,
                                                                          const char* text)
{
    static std::mutex lock;
    const char* path = std::getenv("QUILLMERE_TEST_PLATFORM_LOG");
    if (!path)
        return -1;
    const std::lock_guard held(lock);
    std::FILE* file = std::fopen(path, "a");
    if (!file)
        return -1;
    std::fprintf(file, "%d %s: %s\n", priority, tag ? tag : "", text ? text : "");
    std::fclose(file);
    return 1;
}
