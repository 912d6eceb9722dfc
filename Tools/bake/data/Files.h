// Whole-file reads and writes of the bake. A file is written under a temporary name and renamed
// into place, so that a failed bake never leaves a torn file.
#pragma once

#include <string>

namespace bakedata
{

bool readFile(const std::string& path, std::string& out);

// Where a file of the bake is written before it is moved onto path; what a failed bake leaves
// there is removed by that name.
std::string temporaryFor(const std::string& path);

// Writes bytes to path by way of a temporary file beside it; the folder must exist.
bool writeFile(const std::string& path, const std::string& bytes);

// Renames the finished temporary file onto path; on failure removes it and says why in error.
bool moveIntoPlace(const std::string& temporary, const std::string& path, std::string& error);

} // namespace bakedata
