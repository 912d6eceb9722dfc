/*
 * Finds and reads the committed levels and tuning under the folder named by QUILLMERE_SOURCE_DIR,
 * or under the working directory when it is unset.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "levels/LevelFile.h"

// The committed level texts, read from the source tree.
inline std::filesystem::path committedMaps()
{
    const char* root = std::getenv("QUILLMERE_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "Resources" / "maps";
}

inline std::filesystem::path committedTuning()
{
    const char* root = std::getenv("QUILLMERE_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "Tools" / "levels" / "tuning.txt";
}

inline std::string committedText(int number)
{
    // Binary mode keeps line endings as stored for exact comparison; a file that cannot be opened
    // yields an empty string.
    std::ifstream in(committedMaps() / ("Level_" + std::to_string(number) + ".json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
