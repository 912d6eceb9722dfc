// quillmere-bake-data RESOURCES PACKAGE: bakes the configuration archive, the first save and the
// package manifest.
#include "BakeData.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s RESOURCES PACKAGE\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!bakedata::bakeData(argv[1], argv[2], error))
    {
        std::fprintf(stderr, "quillmere-bake-data: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
