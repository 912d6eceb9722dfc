#pragma once
// Small records of the level scene.

// The level scene's animations count their timings in these units of seconds.
inline constexpr float kUnit = 0.016f;

// The result of a finished level, copied from the game-over message.
struct GameOverData
{
    GameOverData() = default;
    bool win = false;
    // Nothing sets it.
    bool unused = false;
    int stars = 0;
    int score = 0;
};

// The item mode of the board's touch input; only UseItemNone is ever set.
enum UseItemEnum
{
    UseItemNone = 0,
    UseItemForceSwap = 1,
    UseItemHammer = 2,
};

// The level scene's own state.
enum SceneGameState
{
    SceneGameNotStarted = 0,
    SceneGamePlaying = 1,
    SceneGamePaused = 2,
    SceneGameOver = 3,
};

// Tags of piece actions that a later animation of the same sprite stops first: moves add up, so a
// bounce still running under a swap would leave the piece off its cell.
enum SceneGameActionTag
{
    ActionTagLandingBounce = 1,
};
