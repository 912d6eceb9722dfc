// A folder of its own for one test, removed afterwards.
#pragma once

#include <string>

namespace testsupport
{

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with '/'.
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

// Reads a whole file, or "" when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

// Points the engine's writable folder at a fresh folder for the lifetime of the object.
class ScopedWritableDir
{
public:
    ScopedWritableDir();
    ~ScopedWritableDir();
    const std::string& path() const { return m_dir.path(); }

private:
    TempDir m_dir;
    std::string m_previous;
};

} // namespace testsupport
