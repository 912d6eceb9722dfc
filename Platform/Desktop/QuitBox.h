// The box that asks before the game is left, opened centred on the game's window.
#pragma once

struct SDL_Window;

namespace desktop
{

// Asks "Leave the game?" in a small window of its own over the middle of `game`, and waits for the
// answer: true for Quit (the button, or the return key), false for Stay (the button, the escape key
// or closing the box). True when no box can be opened, as the question then cannot be asked. The
// keyboard is given back to `game` as the box closes.
bool confirmQuit(SDL_Window* game);

} // namespace desktop
