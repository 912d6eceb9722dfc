#include "Desktop/Paths.h"

#include "Engine/io/FileUtils.h"
#include "Engine/io/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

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

std::string unusableDataFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return ec.message();
    if (!std::filesystem::is_directory(folder, ec))
        return "it is not a folder";
    // Permissions and read-only mounts show for certain only when a file is made.
    std::string probe = withSlash(folder) + ".quillmere-probe-XXXXXX";
    const int file = ::mkstemp(probe.data());
    if (file < 0)
        return std::strerror(errno);
    const bool written = ::write(file, "1", 1) == 1;
    const int writeError = errno;
    ::close(file);
    ::unlink(probe.c_str());
    return written ? "" : std::strerror(writeError);
}

} // namespace desktop
