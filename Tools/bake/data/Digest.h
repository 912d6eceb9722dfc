// Digests of the bake, as lowercase hexadecimal text.
#pragma once

#include <string>

namespace bakedata
{

std::string sha256Hex(const std::string& bytes);
std::string md5Hex(const std::string& bytes);

} // namespace bakedata
