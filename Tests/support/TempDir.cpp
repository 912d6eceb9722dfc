/*
 * Gives a test a folder of its own and can point the engine's writable path at it, undoing both
 * when the objects go out of scope.
 */
#include "support/TempDir.h"

#include "Engine/io/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport
{

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-test-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in the string itself.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern + "/";
}

TempDir::~TempDir()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

ScopedWritableDir::ScopedWritableDir() : m_previous(engine::FileUtils::getInstance()->getWritablePath())
{
    engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
}

// The body runs before m_dir is destroyed, so the old path is back before the folder goes.
ScopedWritableDir::~ScopedWritableDir()
{
    engine::FileUtils::getInstance()->setWritablePath(m_previous);
}

} // namespace testsupport
