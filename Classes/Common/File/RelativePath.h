// A relative name that comes from outside (an archive entry, an update key) may only name a
// place inside the folder it is joined to.
#pragma once

#include <string>

namespace Common
{

// False for an empty name, one that starts with a separator, and one with a ".." part, whether
// parts are split by "/" or "\".
inline bool staysInsideFolder(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace Common
