// The console log: quiet unless switched on, and open to a sink so that tests can read it.
#pragma once

#include <functional>
#include <string>

namespace engine
{

using LogSink = std::function<void(const std::string& line)>;

// printf-style; the line goes to every sink and, when verbose, to standard error as one line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text with each line break inside it written as "\n" (or "\r"), so that it stays one line
// of a log.
std::string oneLine(const std::string& text);

void setLogVerbose(bool verbose);
bool isLogVerbose();

// Returns an id for removeLogSink. Sinks run on the thread that logs.
int addLogSink(LogSink sink);
void removeLogSink(int id);

} // namespace engine
