/*
 * Reads files whole into a string and replaces them in two steps, a write to a temporary name and
 * then a rename.
 */
#include "Files.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace bakedata
{

bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out = bytes.str();
    return true;
}

std::string temporaryFor(const std::string& path)
{
    return path + ".tmp";
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = temporaryFor(path);
    {
        // The inner block closes this stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << bytes;
        // Flushing here brings a late write error, such as a full disk, to light while path still
        // holds its old content.
        if (!out.flush())
            return false;
    }
    std::string error;
    return moveIntoPlace(temporary, path, error);
}

bool moveIntoPlace(const std::string& temporary, const std::string& path, std::string& error)
{
    if (std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    error = "cannot move " + temporary + " to " + path;
    return false;
}

} // namespace bakedata
