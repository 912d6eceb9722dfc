// The two folders a platform gives the game, checked before the game starts on them: the baked
// package that it reads and the folder where it keeps the player's data.
#pragma once

#include <string>

namespace engine
{

// Where a program or library keeps its baked package: the "package" folder beside its own folder,
// ending with '/'.
std::string packageBeside(const std::string& binaryFolder);
// Whether the folder exists and holds anything (a baked package is never empty).
bool holdsPackage(const std::string& folder);
// Makes the data folder when it is missing and tries a file in it: "" when the game can keep the
// player's data there, otherwise the reason it cannot, in a few words.
std::string unusableDataFolder(const std::string& folder);

// An exclusive lock on the data folder, held while the object lives, by which every copy of the
// game (the desktop program or a host's library) keeps the others off the folder it plays on. The
// system drops it with the process however that ends, so a killed game never keeps the next one out.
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

    // Any lock held before is let go first.
    Result take(const std::string& folder);
    const std::string& error() const { return m_error; }

private:
    void release();

    int m_file = -1;
    std::string m_error;
};

} // namespace engine
