/*
 * Thin path and file helpers over std::filesystem and bakedata that report failure through their
 * return values.
 */
#include "Bake.h"

#include <filesystem>

namespace bake
{

bool writeText(const std::string& path, const std::string& text)
{
    makeDirs(parentOf(path));
    return bakedata::writeFile(path, text);
}

bool makeDirs(const std::string& path)
{
    if (path.empty())
        return true;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Judged by the end state, so a folder that already existed counts as success just like one
    // created now.
    return std::filesystem::is_directory(path, ec);
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string parentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace bake
