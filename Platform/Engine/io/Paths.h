// Text operations on file paths of the package.
#pragma once

#include <string>

namespace engine
{

// The folder part of a path, with its '/'; "" for a bare name. A picture named by a property list,
// a font or an atlas is looked up in the folder of the file that names it.
inline std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A relative name that comes from outside (an archive entry, an update key) may only name a place
// inside the folder it is joined to. False for an empty name, one that starts with a separator,
// and one with a ".." part, whether parts are split by "/" or "\".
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

// The path as a folder: with one '/' at its end, unless it is empty.
inline std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

} // namespace engine
