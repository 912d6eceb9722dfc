// Files of the game: the package found through search paths, and the player's writable folder.
#pragma once

#include "Engine/base/Data.h"

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

class FileUtils
{
public:
    static FileUtils* getInstance();

    // Root that relative search paths hang from: the baked package. Ends with '/'.
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return m_resourceRoot; }

    // Relative entries are taken under the resource root; each ends with '/'. The root itself is
    // always searched last.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // The full path of a packaged file, or "" when no search path holds it. An absolute path that
    // exists is answered as it is.
    std::string fullPathForFilename(const std::string& filename) const;

    // The player's folder, ending with '/'. Never a search path.
    std::string getWritablePath() const;
    // Where the player's folder is until set: $XDG_DATA_HOME/quillmere or ~/.local/share/quillmere.
    static std::string defaultWritablePath();
    void setWritablePath(const std::string& path);

    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    // A relative name is looked up through the search paths.
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // Makes the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;
    long getFileSize(const std::string& path) const;
    // Names of the regular files in a folder, sorted.
    std::vector<std::string> listFiles(const std::string& folder) const;

    // Whole-file reads; a relative name is looked up through the search paths. Empty on failure.
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Writes under a temporary name, flushes to disk and renames over the target, so that a crash
    // leaves either the old file or the new one.
    bool writeStringToFile(const std::string& content, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    bool writeBytesAtomically(const void* bytes, size_t size, const std::string& fullPath) const;

    void purgeCachedEntries();

    // Files the game keeps open, such as the save database: an update may not replace them. A held
    // file's "-journal", "-wal" and "-shm" companions count as held with it.
    void holdOpen(const std::string& fullPath);
    void releaseHeld(const std::string& fullPath);
    bool isHeldOpen(const std::string& fullPath) const;

private:
    FileUtils();
    std::string resolve(const std::string& filename) const;

    mutable std::mutex m_mutex;
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    mutable std::unordered_map<std::string, std::string> m_fullPathCache;
    std::set<std::string> m_held;
};

} // namespace engine
