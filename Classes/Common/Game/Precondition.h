// A broken precondition of the entity framework stops the program with its text, in every build:
// going on would hand out a wrong entity or a duplicate id.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace Common
{

inline void requirePrecondition(bool holds, const char* text)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s\n", text);
    std::abort();
}

} // namespace Common
