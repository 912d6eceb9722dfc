#include "Play.h"

// Builds without the bots' engine bridge: levels can be made and checked, not played.
namespace levels {

bool haveEngine() { return false; }

GameResult playGame(const GameSetup& setup)
{
    GameResult r;
    r.level = setup.level;
    r.bot = setup.bot;
    r.error = "this build plays no games: configure with QUILLMERE_LEVEL_BOTS=ON once the match engine is there";
    return r;
}

} // namespace levels
