// The desktop program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop
{

enum class AdsMode
{
    Off,     // every advertisement query answers no
    Rewards, // rewarded videos are ready; a gift after three wins, at most once in fifteen minutes of play
    All,     // every query answers yes, so that every layout can be seen
};

struct Options
{
    bool help = false;
    bool version = false;
    std::string dataDir;
    int width = 0; // 0: fit the screen
    int height = 0;
    std::string updateUrl;
    bool verbose = false;
    // Write "first frame" once the first picture is shown, and quit: for timing the start.
    bool firstFrame = false;
    AdsMode ads = AdsMode::Rewards;
};

// The options, or nothing with one line in `error` saying what is wrong.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error);
std::string usage();

} // namespace desktop
