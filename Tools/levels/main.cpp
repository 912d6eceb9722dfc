// quillmere-levels: makes the campaign's level texts, plays them with two bots and tunes them.
//   quillmere-levels generate [--maps DIR] [--tuning FILE]
//   quillmere-levels verify [--games N] [--seed S] [--jobs J] [--plot FILE] [--maps DIR] [--level N]...
//   quillmere-levels tune [--games N] [--seed S] [--jobs J] [--maps DIR] [--tuning FILE] [--level N]...
//   quillmere-levels replay --level N --seed S --bot careful|random [--maps DIR]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Campaign.h"
#include "Play.h"
#include "Report.h"
#include "Rules.h"
#include "Tuning.h"

namespace
{

namespace fs = std::filesystem;
using namespace levels;

constexpr int kDefaultGames = 20;
constexpr uint64_t kVerifySeed = 2; // tuning plays other seeds, so verify judges fresh games
constexpr uint64_t kTuneSeed = 1;
// The most moves a tuned level can get. A game that does not win within them counts as needing 41,
// which sorts after every win.
constexpr int kTuneMoves = 40;
constexpr int kFewestMoves = 12;
constexpr double kOneStarShare = 0.3; // of the lowest winning score seen
constexpr double kTwoStarQuantile = 0.5, kThreeStarQuantile = 0.8;
constexpr int kScoreStep = 10;
constexpr int kTuneRounds = 8;
// The lower bound is tested before a cut, not applied to its result: 100 goes 75, 56, 42, 31, 23,
// 17 and ends at 12. Going up, the result is capped: 133, 177, 236, 300.
constexpr int kLeastMissionPercent = 15, kMostMissionPercent = 300;
constexpr int kTutorialLevels = 4;

struct Options
{
    std::string command;
    fs::path maps = "Resources/maps";
    fs::path tuning = "Tools/levels/tuning.txt";
    fs::path plot;
    int games = kDefaultGames;
    // 0 stands for no seed given: verify and tune then use their own base seeds, and replay
    // refuses to run.
    uint64_t seed = 0;
    // hardware_concurrency may return 0 when the count is unknown, so at least one job is kept.
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    std::set<int> levels; // verify plays only these when any are named
    std::string bot;      // the bot of a replayed game
};

fs::path levelPath(const fs::path& maps, int number)
{
    return maps / ("Level_" + std::to_string(number) + ".json");
}

// The level at index i goes to the file numbered i + 1. The first file that fails ends the loop,
// and those before it stay written.
bool writeCampaign(const Options& opt, const std::vector<LevelFile>& campaign)
{
    fs::create_directories(opt.maps);
    for (size_t i = 0; i < campaign.size(); ++i)
    {
        std::ofstream out(levelPath(opt.maps, int(i + 1)), std::ios::binary);
        out << writeLevel(campaign[i]);
        if (!out)
        {
            std::fprintf(stderr, "cannot write %s\n", levelPath(opt.maps, int(i + 1)).c_str());
            return false;
        }
    }
    std::printf("wrote %zu levels to %s\n", campaign.size(), opt.maps.c_str());
    return true;
}

int generateCommand(const Options& opt)
{
    return writeCampaign(opt, makeCampaign(readTuning(opt.tuning))) ? 0 : 1;
}

// Each mission is led by a space, as in " 3x20 5x10", so the caller prints it straight after the
// word "missions".
std::string missionsText(const LevelFile& lv)
{
    std::ostringstream s;
    for (auto [type, target] : lv.missions)
        s << ' ' << type << 'x' << target;
    return s.str();
}

// Reads one level text from the maps folder; the error says what is wrong or that it is missing.
ReadResult readCommitted(const fs::path& maps, int number, std::string& text)
{
    std::ifstream in(levelPath(maps, number), std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    // An empty file does not count as missing: copying nothing marks `read` as failed, not `in`,
    // so readLevel gets the empty text and judges it.
    if (!in)
        return {std::nullopt, "missing"};
    text = read.str();
    return readLevel(text);
}

// Reads and checks every committed level; the number of broken rules.
int checkRules(const Options& opt, std::vector<LevelFile>& campaign, std::vector<std::string>& texts)
{
    int broken = 0;
    for (int n = 1; n <= kLevelCount; ++n)
    {
        std::string text;
        ReadResult read = readCommitted(opt.maps, n, text);
        if (!read.level)
        {
            std::printf("level %d: %s\n", n, read.error.c_str());
            ++broken;
            continue;
        }
        for (const std::string& fault : checkLevel(*read.level, n))
        {
            std::printf("level %d: %s\n", n, fault.c_str());
            ++broken;
        }
        const LevelFile& lv = *read.level;
        std::printf("level %3d  %dx%d  %d colours  %2d moves  stars %d %d %d  missions%s\n", n, lv.columns,
                    lv.rows, lv.enabledColours(), lv.moves(), lv.missionLimit[2], lv.missionLimit[3],
                    lv.missionLimit[4], missionsText(lv).c_str());
        // lv refers to the level inside `read`, so it must not be used after this move.
        campaign.push_back(std::move(*read.level));
        texts.push_back(text);
    }
    std::map<std::string, int> features;
    for (const LevelFile& lv : campaign)
        for (const std::string& name : featuresOf(lv))
            ++features[name];
    std::printf("levels with each feature:");
    for (auto& [name, count] : features)
        std::printf(" %s %d,", name.c_str(), count);
    std::printf("\n");
    // Unreadable levels are not added, so with one absent the later ones sit at the wrong index.
    // The campaign rules run only when index i surely holds level i + 1.
    if (int(campaign.size()) == kLevelCount)
        for (const std::string& fault : checkCampaign(campaign))
        {
            std::printf("campaign: %s\n", fault.c_str());
            ++broken;
        }
    std::printf("%d broken rules\n", broken);
    return broken;
}

// The bots of one game get neighbouring seeds: base 2, level 1, game 0 gives 2100009 to the
// careful bot and 2100010 to the random one. On one level, bases 1 and 2 lie 1000003 apart, so
// their games share no seed below half a million games.
uint64_t gameSeed(uint64_t base, int level, int game, BotKind bot)
{
    return base * 1000003ull + uint64_t(level) * 100003ull + uint64_t(game) * 2ull +
           (bot == BotKind::Random ? 1 : 0);
}

GameSetup setupOf(const LevelFile& lv, int number, uint64_t seed, BotKind bot)
{
    GameSetup g;
    g.level = number;
    // The game gets the level as writeLevel puts it, so tune can play levels that were never
    // saved, and verify plays the parsed level instead of the file's own text.
    g.text = writeLevel(lv);
    g.columns = lv.columns;
    g.rows = lv.rows;
    g.seed = seed;
    g.bot = bot;
    // Slots 2 to 4 of missionLimit hold the one, two and three-star scores, as applyTuning writes
    // them.
    g.stars = {lv.missionLimit[2], lv.missionLimit[3], lv.missionLimit[4]};
    return g;
}

int verifyCommand(const Options& opt)
{
    std::vector<LevelFile> campaign;
    std::vector<std::string> texts;
    int failures = checkRules(opt, campaign, texts);
    // With no games asked for, verify is a check of the rules alone. An incomplete campaign stops
    // here too, as the loop below finds level n at index n - 1.
    if (opt.games <= 0 || int(campaign.size()) != kLevelCount)
        return failures ? 1 : 0;
    // Unlike in replay, the seed here is only a base, from which gameSeed derives one for each
    // game.
    const uint64_t base = opt.seed ? opt.seed : kVerifySeed;
    std::vector<GameSetup> games;
    for (int n = 1; n <= kLevelCount; ++n)
        for (int g = 0; g < opt.games && (opt.levels.empty() || opt.levels.count(n)); ++g)
            for (BotKind bot : {BotKind::Careful, BotKind::Random})
                games.push_back(setupOf(campaign[size_t(n - 1)], n, gameSeed(base, n, g, bot), bot));
    std::vector<GameResult> results = playAll(games, opt.jobs, "playing");
    auto stats = statsOf(results, kLevelCount);
    // The statistics are asked for over the whole campaign, so levels that were not named are
    // dropped before the report and the plot.
    if (!opt.levels.empty())
        std::erase_if(stats, [&](const LevelStats& s) { return !opt.levels.count(s.level); });
    failures += printReport(stats, opt.levels.empty());
    failures += printLostWithMovesLeft(games, results);
    if (!opt.plot.empty() && !writePlot(opt.plot, stats))
        ++failures;
    std::printf("%d failures\n", failures);
    return failures ? 1 : 0;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: quillmere-levels generate|verify|tune [--games N] [--seed S] [--jobs J] "
                 "[--plot FILE] [--maps DIR] [--tuning FILE] [--level N]...\n"
                 "       quillmere-levels replay --level N --seed S --bot careful|random [--maps DIR]\n");
    return 2;
}

// Plays one game of a committed level again, with the seed that verify printed for it.
int replayCommand(const Options& opt)
{
    // Exactly one level is needed, and the seed is used as it stands, without gameSeed, because
    // verify's output already names the seed of a single game.
    if (opt.levels.size() != 1 || !opt.seed || (opt.bot != "careful" && opt.bot != "random"))
        return usage();
    const int n = *opt.levels.begin();
    std::string text;
    ReadResult read = readCommitted(opt.maps, n, text);
    if (!read.level)
    {
        std::fprintf(stderr, "level %d: %s\n", n, read.error.c_str());
        return 1;
    }
    GameSetup setup =
        setupOf(*read.level, n, opt.seed, opt.bot == "careful" ? BotKind::Careful : BotKind::Random);
    setup.drawEveryEnd = true;
    GameResult r = playGame(setup);
    std::string ending = r.ending.empty() ? r.error : r.ending;
    std::printf("level %d, %s bot, seed %llu: %s with %d moves left after %d moves, score %d%s%s\n%s", n,
                opt.bot.c_str(), (unsigned long long)opt.seed, r.won ? "won" : "lost", r.movesLeft,
                r.movesMade, r.score, ending.empty() ? "" : ", ", ending.c_str(), r.endBoard.c_str());
    // An ordinary loss still exits with 0; only a loss with moves left, an error or a stuck game
    // gives 1.
    return r.lostWithMovesLeft || !r.error.empty() || r.stuck ? 1 : 0;
}

// Sorts its own copy, so the caller's order is kept. With 20 values, 0.8 picks index 16, the 17th
// lowest; the cap on the index covers a q of 1. The values must not be empty.
int quantile(std::vector<int> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

// 1234 becomes 1230, while anything below 10 is raised to 10, so no star threshold is 0.
int roundDown(int score)
{
    return std::max(kScoreStep, score / kScoreStep * kScoreStep);
}

// Plays each level with moves to spare and takes the fewest moves that give the planned win rate;
// a level that misses it even so gets smaller missions, one that needs fewer than 12 moves larger
// ones. Then it plays again with those moves and sets the stars from the winning scores.
int tuneCommand(const Options& opt)
{
    const uint64_t base = opt.seed ? opt.seed : kTuneSeed;
    // With levels named, only those are tuned again; the others keep their measured limits.
    std::set<int> pending = opt.levels;
    // A full run starts from nothing and sets every level, so the old file is read only when some
    // levels must keep their limits.
    Tuning tuning = pending.empty() ? Tuning{} : readTuning(opt.tuning);
    if (pending.empty())
        for (int n = 1; n <= kLevelCount; ++n)
            pending.insert(n);
    // `pending` shrinks as levels settle, so this copy remembers which ones need stars at the end.
    const std::set<int> tuned = pending;
    for (int n : tuned)
        tuning[n] = {kTuneMoves, {1, 2, 3}, 100};
    // Builds the campaign afresh from `tuning` on each call, so limits changed in one round count
    // in the next. The seeds depend on base, level and game alone and stay the same in every
    // round.
    auto playCareful = [&](const std::set<int>& levelsToPlay, const char* label)
    {
        std::vector<LevelFile> campaign = makeCampaign(tuning);
        std::vector<GameSetup> games;
        for (int n : levelsToPlay)
            for (int g = 0; g < opt.games; ++g)
                games.push_back(setupOf(campaign[size_t(n - 1)], n, gameSeed(base, n, g, BotKind::Careful),
                                        BotKind::Careful));
        return playAll(games, opt.jobs, label);
    };
    for (int round = 0; round < kTuneRounds && !pending.empty(); ++round)
    {
        std::map<int, std::vector<int>> needed;
        for (const GameResult& r : playCareful(pending, "moves"))
            needed[r.level].push_back(r.won && r.movesToMissions ? r.movesToMissions : kTuneMoves + 1);
        std::set<int> again;
        for (int n : pending)
        {
            auto& runs = needed[n];
            std::sort(runs.begin(), runs.end());
            // Picks the move count within which the planned share of games is won. At 0.96 and 20
            // games, wanted is 19, so the 19th lowest count is taken; two games without a win
            // already make it 41 and lead to smaller missions.
            size_t wanted = std::max<size_t>(1, size_t(targetWinRate(n) * double(runs.size()) + 0.5));
            int moves = runs[std::min(runs.size(), wanted) - 1];
            Limit& limit = tuning[n];
            if (moves > kTuneMoves && limit.missionPercent > kLeastMissionPercent)
            {
                limit.missionPercent = limit.missionPercent * 3 / 4;
                again.insert(n);
            }
            else if (moves < kFewestMoves && limit.missionPercent < kMostMissionPercent &&
                     n > kTutorialLevels)
            {
                limit.missionPercent = std::min(kMostMissionPercent, limit.missionPercent * 4 / 3);
                again.insert(n);
            }
            else
            {
                // Only here does a level settle. One that is still being rescaled after the last
                // round keeps the 40 moves it started with.
                limit.moves = std::clamp(moves, kFewestMoves, kTuneMoves);
            }
        }
        std::printf("round %d: %zu levels to play again\n", round + 1, again.size());
        pending = again;
    }
    std::map<int, std::vector<int>> scores;
    // All tuned levels play again, because a settled level now has fewer moves than the games that
    // measured it, and its scores may differ. Only wins count towards the stars.
    for (const GameResult& r : playCareful(tuned, "stars"))
        if (r.won)
            scores[r.level].push_back(r.score);
    for (int n : tuned)
    {
        auto& s = scores[n];
        if (s.empty())
        {
            std::printf("level %d: no win at %d moves; stars left low\n", n, tuning[n].moves);
            // Gives the quantiles below a value to work on; this single score of 3000 leads to
            // stars at 900, 3000 and 3010.
            s = {kScoreStep * 300};
        }
        int one = roundDown(int(kOneStarShare * *std::min_element(s.begin(), s.end())));
        // Wins with equal or close scores could give equal thresholds, so each star is held at
        // least 10 above the one before. The wider gaps come later, when spacedStars runs as the
        // limits are applied.
        int two = std::max(one + kScoreStep, roundDown(quantile(s, kTwoStarQuantile)));
        int three = std::max(two + kScoreStep, roundDown(quantile(s, kThreeStarQuantile)));
        tuning[n].stars = {one, two, three};
        std::printf("level %3d  %2d moves  missions at %3d%%  stars %d %d %d\n", n, tuning[n].moves,
                    tuning[n].missionPercent, one, two, three);
    }
    // The limits are saved before the levels, so a tuning file that cannot be written leaves the
    // maps as they were.
    if (!writeTuning(opt.tuning, tuning))
        return 1;
    return writeCampaign(opt, makeCampaign(tuning)) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options opt;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // An option that comes last without its value matches no branch below and ends in the
        // usage text, as does a second command word.
        bool value = i + 1 < argc;
        if (arg == "--maps" && value)
            opt.maps = argv[++i];
        else if (arg == "--tuning" && value)
            opt.tuning = argv[++i];
        else if (arg == "--plot" && value)
            opt.plot = argv[++i];
        else if (arg == "--games" && value)
            opt.games = std::atoi(argv[++i]);
        else if (arg == "--seed" && value)
            opt.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--level" && value)
            opt.levels.insert(std::atoi(argv[++i]));
        else if (arg == "--bot" && value)
            opt.bot = argv[++i];
        else if (arg == "--jobs" && value)
            opt.jobs = std::max(1, std::atoi(argv[++i]));
        else if (opt.command.empty() && arg[0] != '-')
            opt.command = arg;
        else
            return usage();
    }
    if (opt.command == "generate")
        return generateCommand(opt);
    if (opt.command == "verify")
        return verifyCommand(opt);
    if (opt.command == "tune")
        return tuneCommand(opt);
    if (opt.command == "replay")
        return replayCommand(opt);
    return usage();
}
