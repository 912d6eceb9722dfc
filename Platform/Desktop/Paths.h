// Where the desktop program finds its package and keeps the player's data.
#pragma once

#include "Engine/io/Folders.h"

#include <string>

namespace desktop
{

// The folder of the running program, ending with '/'.
std::string programFolder();
// Where the baked package belongs: the "package" folder beside the program's own folder.
std::string expectedPackage(const std::string& programFolder);
// That folder, ending with '/', when it exists and holds anything; "" otherwise.
std::string findPackage(const std::string& programFolder);
// $XDG_DATA_HOME/quillmere, or ~/.local/share/quillmere, ending with '/'.
std::string defaultDataFolder();
// The same check of the data folder as the native library makes.
using engine::unusableDataFolder;
// The folder as an absolute path ending with '/', taken once at start so that every later read and
// write means the same folder; "" with `error` set when the working folder cannot be read.
std::string absoluteFolder(const std::string& folder, std::string& error);

// An exclusive lock on the data folder, held while the object lives. The system drops it with the
// process however that ends, so a killed game never keeps the next one out.
class DataFolderLock
{
public:
    enum class Result
    {
        Taken,
        Busy,   // another running copy holds it
        Failed, // the lock file cannot be opened or locked; see error()
    };
    static constexpr const char* kFileName = "quillmere.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Result take(const std::string& folder);
    const std::string& error() const { return m_error; }

private:
    int m_file = -1;
    std::string m_error;
};

} // namespace desktop
