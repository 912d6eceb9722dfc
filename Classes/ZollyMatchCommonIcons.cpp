/*
 * Turns mission and item numbers into picture names through two tables indexed by those numbers.
 * Slot 0 is null in both, so valid numbers start at 1, and both getters turn a null from lookUp
 * into an empty string.
 */
#include "ZollyMatchCommon.h"

#include <array>
#include <cstdio>

namespace
{

// Mission types 1 to 25; types 8 and 11 have no icon of their own.
constexpr std::array<const char*, 26> kMissionIconNames = {
    nullptr,
    "strawberry",
    "lemon",
    "apricot",
    "plum",
    "apple",
    "raspberries",
    "cake",
    nullptr,
    "ice1",
    "rock1",
    nullptr,
    "hsx",
    "boom",
    "qx",
    "SwapHorVer",
    "SwapBombHorVer",
    "SwapBombBomb",
    "SwapColorHorVer",
    "SwapColorBomb",
    "SwapColorColor",
    "butterfly2",
    "butterfly1",
    "colorstone",
    "qqlion",
    "jam",
};

// The position in the table is the item number, so reordering entries changes which picture an
// item gets.
constexpr std::array<const char*, 7> kGoodsIconNames = {
    nullptr,
    "level_start_powerup_color.png",
    "level_start_powerup_addstep.png",
    "level_start_powerup_boomandrow.png",
    "level_start_powerup_change.png",
    "level_start_powerup_hammer.png",
    "level_start_powerup_refresh.png",
};

// Gives null both for an index outside the table and for an empty slot: in the mission table -1,
// 26 and 8 all end that way.
template <size_t N>
const char* lookUp(const std::array<const char*, N>& table, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= N)
        return nullptr;
    return table[static_cast<size_t>(index)];
}

} // namespace

std::string ZollyMatchCommon::getMissionIconFileName(int type)
{
    const char* name = lookUp(kMissionIconNames, type);
    if (!name)
        return {};
    // The longest name has 15 characters, which makes 31 with prefix and suffix, well within the
    // buffer.
    char text[64];
    std::snprintf(text, sizeof text, "target_icon_%s.png", name);
    return text;
}

std::string ZollyMatchCommon::getGoodsIconFileName(int type)
{
    const char* name = lookUp(kGoodsIconNames, type);
    return name ? name : "";
}
