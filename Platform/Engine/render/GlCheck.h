// GL keeps its errors until asked. Debug builds ask after each of the renderer's steps and log
// what went wrong with the step that did it; release builds never ask, since a driver may make
// each question wait for all that was sent before it.
#pragma once

namespace engine
{

// Logs each GL error waiting to be read, naming the call that left it; how many there were.
int reportGlErrors(const char* call);

// After a step of GL calls, in debug builds: its errors.
inline void checkGl([[maybe_unused]] const char* call)
{
#ifndef NDEBUG
    reportGlErrors(call);
#endif
}

} // namespace engine
