/*
 * Turns the results of the bots' games into figures for each level, prints them with warnings and
 * failures, and draws the win rates as an SVG plot. statsOf does the counting first; printReport
 * and writePlot work from its figures, while printLostWithMovesLeft goes back to the single games.
 * The printed checks are of two kinds: those that add to the returned failure count and those that
 * merely print a line.
 */
#include "Report.h"

#include <cstdio>
#include <fstream>
#include <set>

#include "Campaign.h"
#include "Tuning.h"

namespace levels
{

namespace
{

// The two bands trigger printed warnings, not failures. Their messages spell out 90% and 20%, so
// text and number have to change together.
constexpr double kFirstLevelsBand = 0.90;
constexpr int kFirstLevels = 10;
constexpr double kLowestBand = 0.20;
constexpr int kPlotWidth = 1280, kPlotHeight = 500, kMargin = 48;
constexpr double kFloorRate = 0.30;                  // no level below it for the careful bot
constexpr int kLegendStart = 430, kLegendStep = 190; // the legend after the caption

// Rounds to the nearest whole by adding 0.5 before the cut: 0.296 becomes 30.1 and so 30. This
// works for rates of zero or more.
int percent(double rate)
{
    return int(rate * 100 + 0.5);
}

} // namespace

// Level n lives in slot n - 1, and a level without games keeps its zeros. A game that ended in an
// error still counts as played.
std::vector<LevelStats> statsOf(const std::vector<GameResult>& results, int levelCount)
{
    std::vector<LevelStats> stats(static_cast<size_t>(levelCount));
    for (int i = 0; i < levelCount; ++i)
        stats[size_t(i)].level = i + 1;
    for (const GameResult& r : results)
    {
        if (r.level < 1 || r.level > levelCount)
            continue;
        LevelStats& s = stats[size_t(r.level - 1)];
        // Three messages a level are kept, so printReport counts at most three failures for errors
        // there, however many games broke.
        if (!r.error.empty() && s.errors.size() < 3)
            s.errors.push_back(r.error);
        s.stuck += r.stuck ? 1 : 0;
        s.lostWithMovesLeft += r.lostWithMovesLeft ? 1 : 0;
        // Missions met in a game that was not won, though its turns ended, mean a score under one
        // star. Games of both bots count here.
        s.metBelowOneStar += r.movesToMissions > 0 && !r.won && !r.stuck ? 1 : 0;
        if (r.bot == BotKind::Careful)
        {
            ++s.carefulGames;
            s.carefulWins += r.won ? 1 : 0;
            // A three-star win counts in both fields: wins with 1, 2, 3 and 3 stars give twoStars
            // 3 and threeStars 2, printed as 75% and 50% of the wins.
            s.twoStars += r.won && r.stars >= 2 ? 1 : 0;
            s.threeStars += r.won && r.stars >= 3 ? 1 : 0;
        }
        else
        {
            ++s.randomGames;
            s.randomWins += r.won ? 1 : 0;
        }
    }
    return stats;
}

// Apart from errors, a kind of trouble adds one failure a level, not one a game: five stuck games
// on a level count once.
int printReport(const std::vector<LevelStats>& stats, bool chapters)
{
    int failures = 0;
    for (const LevelStats& s : stats)
    {
        std::printf(
            "level %3d  careful %3d%% (target %3d%%)  two stars %3d%%  three stars %3d%%  random %3d%%\n",
            s.level, percent(s.carefulRate()), percent(targetWinRate(s.level)),
            s.carefulWins ? percent(double(s.twoStars) / s.carefulWins) : 0,
            s.carefulWins ? percent(double(s.threeStars) / s.carefulWins) : 0, percent(s.randomRate()));
        for (const std::string& e : s.errors)
        {
            std::printf("level %3d: %s\n", s.level, e.c_str());
            ++failures;
        }
        if (s.stuck)
        {
            std::printf("level %3d: %d games had a turn that did not end\n", s.level, s.stuck);
            ++failures;
        }
        if (s.lostWithMovesLeft)
        {
            std::printf("level %3d: %d games lost with moves left\n", s.level, s.lostWithMovesLeft);
            ++failures;
        }
        // Needs careful games, so a level that was not played is not reported as unwinnable.
        if (s.carefulGames && !s.carefulWins && !s.randomWins)
        {
            std::printf("level %3d: never won\n", s.level);
            ++failures;
        }
        if (s.carefulGames && s.carefulRate() < kLowestBand)
            std::printf("level %3d: the careful bot wins below 20%%\n", s.level);
        if (s.carefulGames && s.level <= kFirstLevels && s.carefulRate() < kFirstLevelsBand)
            std::printf("level %3d: the careful bot wins below 90%% on an opening level\n", s.level);
    }
    // With chapters false the loop ends before its first pass. A last chapter that is not full is
    // averaged over the n levels it has; the loop condition guarantees at least one, so n is not
    // zero below.
    for (size_t c = 0; chapters && c * kChapterSize < stats.size(); ++c)
    {
        double careful = 0, random = 0, wins = 0, two = 0, three = 0;
        int n = 0, belowStar = 0;
        for (size_t i = c * kChapterSize; i < std::min(stats.size(), (c + 1) * kChapterSize); ++i, ++n)
        {
            // Win rates are averaged with each level weighing the same, so 0.5 and 0.7 give 60%.
            // The star shares are taken over the summed wins of the chapter instead.
            careful += stats[i].carefulRate();
            random += stats[i].randomRate();
            wins += stats[i].carefulWins;
            two += stats[i].twoStars;
            three += stats[i].threeStars;
            belowStar += stats[i].metBelowOneStar;
        }
        std::printf(
            "chapter %zu  careful %3d%%  random %3d%%  two stars %3d%% of wins  three stars %3d%% of wins  "
            "missions met under one star: %d games\n",
            c + 1, percent(careful / n), percent(random / n), wins ? percent(two / wins) : 0,
            wins ? percent(three / wins) : 0, belowStar);
        // Equal rates count as not beating. The line is a warning and leaves the failure count
        // alone.
        if (careful <= random)
            std::printf("chapter %zu: the careful bot does not beat the random bot\n", c + 1);
    }
    return failures;
}

const char* botName(BotKind bot)
{
    return bot == BotKind::Careful ? "careful" : "random";
}

// Relies on games[i] and results[i] being the same game, the order that playAll keeps. A game lost
// with moves left is no failure here, since printReport counts it; a replay that ends differently
// is.
int printLostWithMovesLeft(const std::vector<GameSetup>& games, const std::vector<GameResult>& results)
{
    int failures = 0, lost = 0;
    for (size_t i = 0; i < results.size() && i < games.size(); ++i)
    {
        const GameResult& r = results[i];
        if (!r.lostWithMovesLeft)
            continue;
        // The heading with the legend comes once, before the first such game, and not at all when
        // there is none.
        if (!lost++)
            std::printf("games lost with moves left (%s):\n", kBoardLegend);
        std::printf("level %d, %s bot, seed %llu: lost with %d moves left, %s; replay with quillmere-levels "
                    "replay --level %d --seed %llu --bot %s\n%s",
                    r.level, botName(r.bot), (unsigned long long)r.seed, r.movesLeft, r.ending.c_str(),
                    r.level, (unsigned long long)r.seed, botName(r.bot), r.endBoard.c_str());
        // A different end board or number of moves left shows that the replay command printed
        // above does not reproduce the game.
        GameResult again = playGame(games[i]);
        if (again.endBoard != r.endBoard || again.movesLeft != r.movesLeft)
        {
            std::printf("level %d, seed %llu: played again it ends otherwise, with %d moves left:\n%s",
                        r.level, (unsigned long long)r.seed, again.movesLeft, again.endBoard.c_str());
            ++failures;
        }
    }
    return failures;
}

bool writePlot(const std::filesystem::path& file, const std::vector<LevelStats>& stats)
{
    std::ofstream out(file);
    // The drawing area is 1184 by 404 inside the margins. SVG counts y downwards, so a rate of 1
    // lies at 48, a rate of 0 at 452 and the 30% floor at 330.8.
    const double w = kPlotWidth - 2 * kMargin, h = kPlotHeight - 2 * kMargin;
    // The first level sits on the left margin and the last on the right one; the maximum keeps a
    // campaign of one level from dividing by zero.
    auto x = [&](size_t i)
    { return kMargin + w * double(i) / double(std::max<size_t>(1, stats.size() - 1)); };
    auto y = [&](double rate) { return kMargin + h * (1 - rate); };
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kPlotWidth << "\" height=\"" << kPlotHeight
        << "\" font-family=\"sans-serif\" font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" "
           "fill=\"#fffaf2\"/>\n";
    for (int p = 0; p <= 100; p += 20)
        out << "<line x1=\"" << kMargin << "\" x2=\"" << kMargin + w << "\" y1=\"" << y(p / 100.0)
            << "\" y2=\"" << y(p / 100.0) << "\" stroke=\"#e4d8c8\"/><text x=\"8\" y=\"" << y(p / 100.0) + 4
            << "\">" << p << "%</text>\n";
    out << "<line x1=\"" << kMargin << "\" x2=\"" << kMargin + w << "\" y1=\"" << y(kFloorRate) << "\" y2=\""
        << y(kFloorRate) << "\" stroke=\"#b0a090\" stroke-dasharray=\"6 4\"/><text x=\"" << kMargin + w + 4
        << "\" y=\"" << y(kFloorRate) + 4 << "\">floor</text>\n";
    for (size_t c = 0; c * kChapterSize < stats.size(); ++c)
        out << "<line x1=\"" << x(c * kChapterSize) << "\" x2=\"" << x(c * kChapterSize) << "\" y1=\""
            << kMargin << "\" y2=\"" << kMargin + h << "\" stroke=\"#c8b8a0\"/><text x=\""
            << x(c * kChapterSize) + 6 << "\" y=\"" << kMargin - 8 << "\">chapter " << c + 1 << "</text>\n";
    // Draws one curve together with its legend mark. The row picks the legend's place: 0, 1 and 2
    // start at 478, 668 and 858, level with the caption.
    auto line = [&](auto rate, const char* colour, const char* name, int row)
    {
        out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.6\" points=\"";
        for (size_t i = 0; i < stats.size(); ++i)
            out << x(i) << ',' << y(rate(stats[i])) << ' ';
        const double lx = kMargin + kLegendStart + kLegendStep * row, ly = kPlotHeight - 14;
        out << "\"/>\n<line x1=\"" << lx << "\" x2=\"" << lx + 24 << "\" y1=\"" << ly - 4 << "\" y2=\""
            << ly - 4 << "\" stroke=\"" << colour << "\" stroke-width=\"3\"/><text x=\"" << lx + 30
            << "\" y=\"" << ly << "\">" << name << "</text>\n";
    };
    line([](const LevelStats& s) { return targetWinRate(s.level); }, "#b0a090", "planned (careful)", 0);
    line([](const LevelStats& s) { return s.carefulRate(); }, "#d0473a", "careful bot", 1);
    line([](const LevelStats& s) { return s.randomRate(); }, "#3a74d0", "random bot", 2);
    // The number of games is read from the first level's careful games, so the caption fits runs
    // in which both bots play equally often on all levels.
    out << "<text x=\"" << kMargin << "\" y=\"" << kPlotHeight - 14 << "\">win rate by level, 1 to "
        << stats.size() << ", " << (stats.empty() ? 0 : stats.front().carefulGames)
        << " games a level for each bot</text>\n</svg>\n";
    // A file that could not be opened shows up here too, since writes to a failed stream do
    // nothing and leave it failed.
    return bool(out);
}

} // namespace levels
