/*
 * Finds, reads and writes files. Relative names go through resolve, which tries the search paths
 * in order, then the resource root, and remembers what it found; the readers and the existence and
 * size checks build on it. The writers use the path as given and meet in writeBytesAtomically. One
 * mutex guards the lookup cache and the set of held files, and every change of the root or the
 * search paths empties the cache.
 */
#include "Engine/io/FileUtils.h"

#include "Engine/io/Paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine
{
namespace
{

// stat follows links, so a link to a regular file counts; a folder or a missing path does not.
bool isRegularFile(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

std::string FileUtils::defaultWritablePath()
{
    // A relative XDG_DATA_HOME is ignored and HOME is tried next; with neither usable the folder
    // under /tmp serves.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return withSlash(std::string(xdg) + "/quillmere");
    if (const char* home = std::getenv("HOME"); home && *home)
        return withSlash(std::string(home) + "/.local/share/quillmere");
    return "/tmp/quillmere/";
}

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : m_writablePath(defaultWritablePath())
{
}

void FileUtils::setDefaultResourceRootPath(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_resourceRoot = withSlash(path);
    // Paths found under the former root could name other files now.
    m_fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard lock(m_mutex);
    // The closing '/' is needed because resolve joins folder and name as plain text.
    const std::string entry = withSlash(path);
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), entry);
    else
        m_searchPaths.push_back(entry);
    // A new folder, above all one at the front, may hold a file that was already found elsewhere.
    m_fullPathCache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard lock(m_mutex);
    m_searchPaths.clear();
    for (const auto& p : paths)
        m_searchPaths.push_back(withSlash(p));
    m_fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

// Answers "" when nothing is found. Absolute names skip the search paths, the cache and the lock.
std::string FileUtils::resolve(const std::string& filename) const
{
    if (filename.empty())
        return {};
    if (isAbsolutePath(filename))
        return isRegularFile(filename) ? filename : std::string();

    std::lock_guard lock(m_mutex);
    // A remembered path is returned without asking the disk again, so it stays until the cache is
    // emptied.
    if (auto it = m_fullPathCache.find(filename); it != m_fullPathCache.end())
        return it->second;
    std::string found;
    for (const auto& dir : m_searchPaths)
    {
        // With root "/pkg/", search path "hd/" and name "a.png", "/pkg/hd/a.png" is tried here and
        // "/pkg/a.png" after the loop.
        const std::string base = isAbsolutePath(dir) ? dir : m_resourceRoot + dir;
        if (isRegularFile(base + filename))
        {
            found = base + filename;
            break;
        }
    }
    if (found.empty() && isRegularFile(m_resourceRoot + filename))
        found = m_resourceRoot + filename;
    // Misses are not remembered, so a file that appears later is found without a purge.
    if (!found.empty())
        m_fullPathCache.emplace(filename, found);
    return found;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    return resolve(filename);
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard lock(m_mutex);
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_writablePath = withSlash(path);
}

bool FileUtils::isFileExist(const std::string& path) const
{
    return !resolve(path).empty();
}

// A relative path counts from the working directory here, not from the search paths.
bool FileUtils::isDirectoryExist(const std::string& path) const
{
    struct stat st
    {
    };
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) const
{
    if (path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder itself decides, because create_directories also answers false when there was
    // nothing to make.
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const
{
    return ::unlink(path.c_str()) == 0;
}

bool FileUtils::removeDirectory(const std::string& path) const
{
    std::error_code ec;
    fs::remove_all(path, ec);
    // Removing a folder that is not there is no error, so it counts as success.
    return !ec && !isDirectoryExist(path);
}

long FileUtils::getFileSize(const std::string& path) const
{
    struct stat st
    {
    };
    const std::string full = isAbsolutePath(path) ? path : resolve(path);
    // -1 means missing or unreadable, which keeps 0 for a file that is really empty.
    if (full.empty() || ::stat(full.c_str(), &st) != 0)
        return -1;
    return static_cast<long>(st.st_size);
}

std::vector<std::string> FileUtils::listFiles(const std::string& folder) const
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error code forms keep a missing folder from throwing; it gives an empty list.
    // is_regular_file follows links, so links need the second test to be left out.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            names.push_back(it->path().filename().string());
    // The system lists a folder in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

Data FileUtils::getDataFromFile(const std::string& filename) const
{
    Data data;
    const std::string full = resolve(filename);
    if (full.empty())
        return data;
    FILE* file = std::fopen(full.c_str(), "rb");
    if (!file)
        return data;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (size > 0)
    {
        auto* bytes = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size)));
        // A failed allocation counts as nothing read and ends in the free below, which accepts
        // null.
        const size_t read = bytes ? std::fread(bytes, 1, static_cast<size_t>(size), file) : 0;
        // After a short read just the bytes that arrived are passed on.
        if (read > 0)
            data.fastSet(bytes, read);
        else
            std::free(bytes);
    }
    std::fclose(file);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    const Data data = getDataFromFile(filename);
    // Missing and empty files both come back as "".
    if (data.isNull())
        return {};
    return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

bool FileUtils::writeBytesAtomically(const void* bytes, size_t size, const std::string& fullPath) const
{
    // The temporary file lies beside the target because rename cannot cross file systems.
    const std::string temp = fullPath + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const auto* p = static_cast<const char*>(bytes);
    size_t left = size;
    bool ok = true;
    // write may take fewer bytes than asked: of 10 it takes 6, then p moves on by 6 and 4 are
    // left. With size 0 the loop is skipped and an empty file is made.
    while (left > 0)
    {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0)
        {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on unfinished data.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; its own error also counts as
    // failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), fullPath.c_str()) != 0)
    {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string dir = fs::path(fullPath).parent_path().string();
    // By now the new file is in place, so trouble with syncing the folder does not change the
    // answer.
    if (const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0)
    {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& fullPath) const
{
    return writeBytesAtomically(content.data(), content.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const
{
    return writeBytesAtomically(data.getBytes(), data.getSize(), fullPath);
}

void FileUtils::purgeCachedEntries()
{
    std::lock_guard lock(m_mutex);
    m_fullPathCache.clear();
}

namespace
{

// One spelling for each file: "a/./b", "a//b" and a link to it name the same one.
std::string sameFile(const std::string& path)
{
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist yet, so a file can be held before
    // it is made.
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal().string() : canonical.string();
}

} // namespace

void FileUtils::holdOpen(const std::string& fullPath)
{
    // The disk is asked before the lock is taken, so other callers do not wait for it.
    const std::string file = sameFile(fullPath);
    std::lock_guard lock(m_mutex);
    m_held.insert(file);
}

void FileUtils::releaseHeld(const std::string& fullPath)
{
    const std::string file = sameFile(fullPath);
    std::lock_guard lock(m_mutex);
    // Holds are not counted: after two holdOpen calls for one file a single release frees it.
    m_held.erase(file);
}

// A database keeps its journal and write-ahead files beside it under these suffixes, and reads them
// back into itself at its next open: they belong to the held file.
bool FileUtils::isHeldOpen(const std::string& fullPath) const
{
    static constexpr std::string_view kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
    const std::string file = sameFile(fullPath);
    std::lock_guard lock(m_mutex);
    if (m_held.count(file) != 0)
        return true;
    // "/d/save.db-wal" loses its 4-letter suffix and is looked up as "/d/save.db".
    for (const std::string_view suffix : kCompanionSuffixes)
        if (file.ends_with(suffix) && m_held.count(file.substr(0, file.size() - suffix.size())) != 0)
            return true;
    return false;
}

} // namespace engine
