/*
 * Locates the package folder, tests whether the data folder can be written, and locks that folder
 * against other running copies. The lock is a flock on an open file, so it lasts as long as the
 * descriptor in m_file.
 */
#include "Engine/io/Folders.h"

#include "Engine/io/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace engine
{

std::string packageBeside(const std::string& binaryFolder)
{
    std::error_code ec;
    // "/opt/game/bin/" gives "/opt/game/package/" when no links are involved; the package need not
    // exist for this.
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
    // Stopping at one character keeps "/" itself.
    while (named.size() > 1 && named.back() == '/')
        named.pop_back();
    if (std::filesystem::exists(named, ec) && !std::filesystem::is_directory(named, ec))
        return "it is not a folder";
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return ec.message();
    // Permissions and read-only mounts show for certain only when a file is made.
    std::string probe = withSlash(folder) + ".quillmere-probe-XXXXXX";
    // mkstemp writes the name it chose over the X letters in probe, which unlink needs later.
    const int file = ::mkstemp(probe.data());
    if (file < 0)
        return std::strerror(errno);
    const bool written = ::write(file, "1", 1) == 1;
    // Saved at once, since close and unlink may change errno.
    const int writeError = errno;
    ::close(file);
    ::unlink(probe.c_str());
    return written ? "" : std::strerror(writeError);
}

DataFolderLock::~DataFolderLock()
{
    release();
}

void DataFolderLock::release()
{
    if (m_file >= 0)
        ::close(m_file);
    // With -1 a second release, such as the destructor's, does nothing.
    m_file = -1;
}

DataFolderLock::Result DataFolderLock::take(const std::string& folder)
{
    release();
    const std::string path = withSlash(folder) + kFileName;
    // O_CLOEXEC keeps a program started from the game from inheriting the descriptor and with it
    // the lock.
    m_file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_file < 0)
    {
        m_error = std::strerror(errno);
        return Result::Failed;
    }
    // LOCK_NB answers at once with EWOULDBLOCK instead of waiting for the other holder.
    if (::flock(m_file, LOCK_EX | LOCK_NB) == 0)
        return Result::Taken;
    const int why = errno;
    release();
    if (why == EWOULDBLOCK)
        return Result::Busy;
    m_error = std::strerror(why);
    return Result::Failed;
}

} // namespace engine
