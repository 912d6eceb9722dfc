// Whole files in the writable folder: saving a text, testing for a file, and copying a packaged
// file into the writable folder so that it can be opened for writing.
#pragma once

#include "Engine/base/Data.h"

#include <string>
#include <vector>

namespace Common
{

class FileOperation
{
public:
    FileOperation() = delete;

    // Creates or replaces the file with exactly the content's bytes; failures are logged.
    static void SaveFile(const std::string& fullPath, const std::string& content);
    // Whether writable path + relative can be opened for reading; false for a null path.
    static bool isFileExistInWRDir(const char* relativePath);
    // Copies the packaged file folder/name to the same place under the writable folder. The copy
    // is written under a temporary name and renamed, so that a crash never leaves half a file,
    // and a source that cannot be read leaves the destination alone.
    static void copyData(const char* name, const char* folder);
    // The whole file as text; throws std::runtime_error when it cannot be opened.
    static std::string GetStringFromFile(const std::string& fullPath);
    // A packaged file's bytes; in text mode a terminating zero follows them (not counted).
    static engine::Data getData(const std::string& path, bool asText);
    static std::string getPathInWRDir(std::string relativePath);
    // Names of the regular files in the folder, in the order the listing gives them.
    static std::vector<std::string> getDirAllFiles(std::string folder);
};

} // namespace Common
