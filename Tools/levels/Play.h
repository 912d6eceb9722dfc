#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Bots.h"

namespace levels
{

// One game of one bot on one level text.
struct GameSetup
{
    int level = 0;
    std::string text;
    int columns = 0, rows = 0;
    uint64_t seed = 0;
    BotKind bot = BotKind::Careful;
    std::array<int, 3> stars{};
};

struct GameResult
{
    int level = 0;
    BotKind bot = BotKind::Careful;
    bool won = false;
    int stars = 0;
    int score = 0;
    int movesMade = 0;
    int movesToMissions = 0;        // valid moves after which every mission was met, 0 when never
    bool stuck = false;             // a turn that did not end
    bool lostWithChocolate = false; // lost with moves left while chocolate was still on the board
    std::string error;
};

// Plays one game in this process, as the level screen drives the engine.
GameResult playGame(const GameSetup& setup);

// Plays every game on `jobs` worker processes (the engine is one per process), showing a progress line.
std::vector<GameResult> playAll(const std::vector<GameSetup>& games, int jobs, const std::string& label);

} // namespace levels
