#include "Desktop/Paths.h"

#include "Engine/io/FileUtils.h"
#include "Engine/io/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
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

std::string absoluteFolder(const std::string& folder, std::string& error)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec)
    {
        error = ec.message();
        return "";
    }
    return withSlash(absolute.lexically_normal().string());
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

DataFolderLock::~DataFolderLock()
{
    if (m_file >= 0)
        ::close(m_file);
}

DataFolderLock::Result DataFolderLock::take(const std::string& folder)
{
    const std::string path = withSlash(folder) + kFileName;
    m_file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_file < 0)
    {
        m_error = std::strerror(errno);
        return Result::Failed;
    }
    if (::flock(m_file, LOCK_EX | LOCK_NB) == 0)
        return Result::Taken;
    const int why = errno;
    ::close(m_file);
    m_file = -1;
    if (why == EWOULDBLOCK)
        return Result::Busy;
    m_error = std::strerror(why);
    return Result::Failed;
}

} // namespace desktop
