// Reading the baked package for the tests: its files, decoded textures and parsed property lists.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace packagetest
{

std::string packageDir();
std::string readFile(const std::string& relative);
bool exists(const std::string& relative);
std::vector<std::string> listFolder(const std::string& relative); // file names, sorted

struct Texture
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool valid() const { return width > 0 && height > 0; }
    // Alpha summed over a rectangle, / 255: how much of it is visible.
    double visibleArea(int x, int y, int w, int h) const;
};

Texture decodeTexture(const std::string& relative);

struct Frame
{
    int x = 0, y = 0, w = 0, h = 0;
    double ox = 0, oy = 0;
    int sourceW = 0, sourceH = 0;
};

struct Sheet
{
    std::string texture;
    int width = 0, height = 0, density = 0;
    std::map<std::string, Frame> frames;
};

// Parses a sheet's property list; false with a reason when it does not follow the format.
bool readSheet(const std::string& relative, Sheet& sheet, std::string& error);

// Numbers of the members of a sheet group found in autores/ (STEM0.plist, STEM1.plist...).
std::vector<int> groupMembers(const std::string& stem);

} // namespace packagetest
