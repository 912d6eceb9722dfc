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
    bool drawEveryEnd = false; // the end board of any game, not only of one lost with moves left
};

struct GameResult
{
    int level = 0;
    BotKind bot = BotKind::Careful;
    bool won = false;
    int stars = 0;
    int score = 0;
    int movesMade = 0;
    int movesToMissions = 0; // valid moves after which every mission was met, 0 when never
    uint64_t seed = 0;
    bool stuck = false; // a turn that did not end
    int movesLeft = 0;  // moves the game still had when it ended
    // Over and not won with moves left: a board with no swap that no shuffle mends, missions that can no
    // longer be met or missions met under one star. The player is offered no continue.
    bool lostWithMovesLeft = false;
    std::string ending;   // which of those, for a game lost with moves left
    std::string endBoard; // the board at its end, as boardPicture draws it
    std::string error;
};

// A text picture of the board, top row first: two characters a cell, the item on it and its piece
// (kBoardLegend).
std::string boardPicture(const BoardView& board);
extern const char* const kBoardLegend;

// Plays one game in this process, as the level screen drives the engine.
GameResult playGame(const GameSetup& setup);

// Plays every game on `jobs` worker processes (the engine is one per process), showing a progress line.
std::vector<GameResult> playAll(const std::vector<GameSetup>& games, int jobs, const std::string& label);

} // namespace levels
