#include "Desktop/Paths.h"

#include "Engine/io/FileUtils.h"
#include "Engine/io/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace desktop
{
using engine::withSlash;

std::string programFolder()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? "./" : withSlash(self.parent_path().string());
}

std::string expectedPackage(const std::string& folder)
{
    std::error_code ec;
    const std::filesystem::path package =
        std::filesystem::weakly_canonical(std::filesystem::path(folder) / ".." / "package", ec);
    return withSlash(ec ? folder + "../package" : package.string());
}

std::string findPackage(const std::string& folder)
{
    const std::string package = expectedPackage(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(package, ec) || std::filesystem::is_empty(package, ec))
        return "";
    return package;
}

std::string defaultDataFolder()
{
    return engine::FileUtils::defaultWritablePath();
}

} // namespace desktop
