/*
 * Works out the program's own folder and absolute paths here, and leaves the package and data
 * folder rules to the engine.
 */
#include "Desktop/Paths.h"

#include "Engine/io/FileUtils.h"
#include "Engine/io/Folders.h"
#include "Engine/io/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace desktop
{
using engine::withSlash;

std::string programFolder()
{
    std::error_code ec;
    // On Linux this link names the running executable, whatever the working folder is. If it
    // cannot be read, the working folder stands in.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? "./" : withSlash(self.parent_path().string());
}

std::string expectedPackage(const std::string& folder)
{
    return engine::packageBeside(folder);
}

std::string findPackage(const std::string& folder)
{
    const std::string package = expectedPackage(folder);
    return engine::holdsPackage(package) ? package : "";
}

std::string defaultDataFolder()
{
    return engine::FileUtils::defaultWritablePath();
}

std::string absoluteFolder(const std::string& folder, std::string& error)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec)
    {
        error = ec.message();
        return "";
    }
    // Tidied as text only, without asking the disk: "/a/./b/../c" becomes "/a/c/", and the folder
    // need not exist.
    return withSlash(absolute.lexically_normal().string());
}

} // namespace desktop
