// A C file handle that closes itself.
#pragma once

#include <cstdio>
#include <memory>

namespace Common::detail
{

struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

} // namespace Common::detail
