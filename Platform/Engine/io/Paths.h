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

// The path as a folder: with one '/' at its end, unless it is empty.
inline std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

} // namespace engine
