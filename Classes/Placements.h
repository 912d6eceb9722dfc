// The shared placement table: the content scale and the names under which the host shows its
// full-screen advertisements, numbered by their place in the table.
#pragma once

#include <array>

enum class AdPlacement : int
{
    Gift = 0,
    Home = 1,
    Main = 2,
    Pause = 3,
    Exit = 4,
    SwitchIn = 5,
    AppOut = 6,
    Success = 7,
    Fail = 8,
};

inline constexpr float kContentScale = 0.5f;

inline constexpr std::array<const char*, 9> kAdPlacements = {
    "gift", "home", "main", "pause", "exit", "switchin", "appout", "success", "fail",
};

constexpr const char* placementName(AdPlacement placement)
{
    return kAdPlacements[static_cast<size_t>(placement)];
}
