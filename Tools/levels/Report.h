#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Play.h"

namespace levels
{

// What the bots did on one level.
struct LevelStats
{
    int level = 0;
    int carefulGames = 0, carefulWins = 0, randomGames = 0, randomWins = 0;
    int twoStars = 0, threeStars = 0; // among the careful bot's wins
    int stuck = 0;
    int metBelowOneStar = 0; // games whose missions were met with a score under one star
    int lostWithMovesLeft = 0;
    std::vector<std::string> errors;

    double carefulRate() const { return carefulGames ? double(carefulWins) / carefulGames : 0; }
    double randomRate() const { return randomGames ? double(randomWins) / randomGames : 0; }
};

std::vector<LevelStats> statsOf(const std::vector<GameResult>& results, int levels);

// Prints each level's line and, for the whole campaign, the chapter bands; the number of failures that
// must stop a release (a turn that does not end, a level never won, an engine error, a level with games
// lost with moves left).
int printReport(const std::vector<LevelStats>& stats, bool chapters = true);

// Prints every game lost with moves left: level, bot, seed, how it ended, the board at its end and the
// command that replays it. Each is played again here, and one whose replay ends on another board is a
// failure too; the number of those.
int printLostWithMovesLeft(const std::vector<GameSetup>& games, const std::vector<GameResult>& results);

const char* botName(BotKind bot);

// A plot of both bots' win rate by level.
bool writePlot(const std::filesystem::path& file, const std::vector<LevelStats>& stats);

} // namespace levels
