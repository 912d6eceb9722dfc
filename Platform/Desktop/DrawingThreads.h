// The desktop window's drawing threads on a software rasteriser. The rasteriser reads from the
// environment how many threads to draw with, once, as its display opens with the first window. By
// default it starts one for each core and wakes every one for each frame, which for a window of a
// phone's shape costs more than the drawing that they share, most of all when a frame draws only
// the few small rectangles that changed. Only a program of its own names the count: inside a
// host's process other threads may read the environment while it changes.
#pragma once

#include "Engine/base/Types.h"
#include "Engine/host/Window.h"

#include <memory>
#include <string>

namespace desktop
{

// One thread for each quarter million pixels of the drawable, two at least and no more than the
// cores.
int softwareDrawingThreads(engine::Size drawable, int cores);

// Opens the window with the rasteriser given threads for `largest`, the largest size in points that
// the window can become, counted in the drawable's pixels; a count that the environment already
// names is kept. Where the drawable has more pixels than the window has points, which shows only
// once it is open, the window is opened again with the count for those. Once it is open the
// environment is again as the program was given it, for any program that the game starts.
std::unique_ptr<engine::Window> openWindow(const engine::Window::Options& options, engine::Size largest,
                                           std::string& error);

} // namespace desktop
