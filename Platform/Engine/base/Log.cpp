/*
 * Formats a message once, then writes it to standard error when verbose and passes it to each
 * sink. The flag, the sinks and the id counter sit in one state object, built on first use and
 * guarded by its mutex. log copies what it needs under the lock and does its output after
 * releasing it.
 */
#include "Engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace engine
{
namespace
{

struct LogState
{
    std::mutex mutex;
    std::map<int, LogSink> sinks;
    int nextId = 1;
    // Setting the variable is enough, whatever its content.
    bool verbose = std::getenv("QUILLMERE_VERBOSE") != nullptr;
};

LogState& state()
{
    static LogState s;
    return s;
}

} // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up an argument list, so it gets a copy and the original serves the
    // second pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
    if (needed > 0)
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);

    auto& s = state();
    std::map<int, LogSink> sinks;
    bool verbose;
    {
        std::lock_guard lock(s.mutex);
        // Working on a copy lets a sink log or remove itself without locking the mutex twice; a
        // sink removed meanwhile may still get this line.
        sinks = s.sinks;
        verbose = s.verbose;
    }
    if (verbose)
        std::fprintf(stderr, "%s\n", oneLine(line).c_str());
    // Sinks get the text with its line breaks intact, in the order they were added.
    for (auto& [id, sink] : sinks)
        sink(line);
}

std::string oneLine(const std::string& text)
{
    if (text.find_first_of("\r\n") == std::string::npos)
        return text;
    std::string line;
    line.reserve(text.size() + 8);
    for (const char c : text)
    {
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    return line;
}

void setLogVerbose(bool verbose)
{
    std::lock_guard lock(state().mutex);
    state().verbose = verbose;
}

bool isLogVerbose()
{
    std::lock_guard lock(state().mutex);
    return state().verbose;
}

int addLogSink(LogSink sink)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void removeLogSink(int id)
{
    std::lock_guard lock(state().mutex);
    state().sinks.erase(id);
}

} // namespace engine
