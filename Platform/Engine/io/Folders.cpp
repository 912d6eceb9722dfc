#include "Engine/io/Folders.h"

#include "Engine/io/Paths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace engine
{

std::string packageBeside(const std::string& binaryFolder)
{
    std::error_code ec;
    const std::filesystem::path package =
        std::filesystem::weakly_canonical(std::filesystem::path(binaryFolder) / ".." / "package", ec);
    return withSlash(ec ? binaryFolder + "../package" : package.string());
}

bool holdsPackage(const std::string& folder)
{
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec) &&
           !std::filesystem::is_empty(folder, ec);
}

std::string unusableDataFolder(const std::string& folder)
{
    std::error_code ec;
    // Asked with its closing '/', a file of the folder's name would only say that it cannot be
    // made.
    std::string named = folder;
    while (named.size() > 1 && named.back() == '/')
        named.pop_back();
    if (std::filesystem::exists(named, ec) && !std::filesystem::is_directory(named, ec))
        return "it is not a folder";
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return ec.message();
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

} // namespace engine
