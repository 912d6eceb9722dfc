// Keys the game reacts to. The numbers are stable: the game compares them as integers.
#pragma once

namespace engine
{

enum class KeyCode : int
{
    None = 0,
    Back = 6,
    Menu = 15,
    Enter = 35,
    Space = 59,
};

} // namespace engine
