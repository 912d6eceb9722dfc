// quillmere-levels: makes the campaign's level texts and checks them.
//   quillmere-levels generate [--maps DIR]
//   quillmere-levels verify [--maps DIR]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Campaign.h"
#include "Rules.h"

namespace {

namespace fs = std::filesystem;
using namespace levels;

struct Options {
    std::string command;
    fs::path maps = "Resources/maps";
};

fs::path levelPath(const fs::path& maps, int number) { return maps / ("Level_" + std::to_string(number) + ".json"); }

int generateCommand(const Options& opt)
{
    std::vector<LevelFile> campaign = makeCampaign();
    fs::create_directories(opt.maps);
    for (size_t i = 0; i < campaign.size(); ++i) {
        std::ofstream out(levelPath(opt.maps, int(i + 1)), std::ios::binary);
        out << writeLevel(campaign[i]);
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", levelPath(opt.maps, int(i + 1)).c_str());
            return 1;
        }
    }
    std::printf("wrote %zu levels to %s\n", campaign.size(), opt.maps.c_str());
    return 0;
}

std::string missionsText(const LevelFile& lv)
{
    std::string s;
    for (auto [type, target] : lv.missions)
        s += (s.empty() ? "" : " ") + std::to_string(type) + "x" + std::to_string(target);
    return s;
}

int verifyCommand(const Options& opt)
{
    std::vector<LevelFile> campaign;
    int broken = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        std::ifstream in(levelPath(opt.maps, n), std::ios::binary);
        if (!in) {
            std::printf("level %d: missing\n", n);
            ++broken;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        ReadResult read = readLevel(text.str());
        if (!read.level) {
            std::printf("level %d: %s\n", n, read.error.c_str());
            ++broken;
            continue;
        }
        for (const std::string& fault : checkLevel(*read.level, n)) {
            std::printf("level %d: %s\n", n, fault.c_str());
            ++broken;
        }
        const LevelFile& lv = *read.level;
        std::printf("level %3d  %dx%d  %d colours  %2d moves  missions %s\n", n, lv.columns, lv.rows,
                    lv.enabledColours(), lv.moves(), missionsText(lv).c_str());
        campaign.push_back(std::move(*read.level));
    }
    if (int(campaign.size()) == kLevelCount)
        for (const std::string& fault : checkCampaign(campaign)) {
            std::printf("campaign: %s\n", fault.c_str());
            ++broken;
        }
    std::printf("%d broken rules\n", broken);
    return broken ? 1 : 0;
}

int usage()
{
    std::fprintf(stderr, "usage: quillmere-levels generate|verify [--maps DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--maps" && i + 1 < argc)
            opt.maps = argv[++i];
        else if (opt.command.empty() && arg[0] != '-')
            opt.command = arg;
        else
            return usage();
    }
    if (opt.command == "generate")
        return generateCommand(opt);
    if (opt.command == "verify")
        return verifyCommand(opt);
    return usage();
}
