#include "Desktop/Paths.h"

#include "Engine/io/FileUtils.h"
#include "Engine/io/Folders.h"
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
    return withSlash(absolute.lexically_normal().string());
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
