// Plays levels on the real level scene inside the engine harness, by touches, and compares what the
// screen shows with what the match engine holds. Shared by the level scene tests and the level bot.
#pragma once

#include "support/GameDriver.h"

#include "Engine/base/Types.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct MatchSwap;

namespace testsupport
{

// Tests on the level scene share one engine for the whole program, which loads the common sheets
// once, and draw nothing.
class LevelScreenSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static std::unique_ptr<EngineHarness> harness;
};

// The start-up the application makes before its first scene (search paths, scene factory,
// configuration, save and layouts), once per test program; no home screen is opened.
void startLevelScreens();

// Opens the level through the loading scene, with the board seed given, and waits in real time
// until its first turn takes input. False when it never does; `why` then holds the log.
bool openLevel(EngineHarness& harness, int level, int guideStep, unsigned long long seed, std::string& why);
// Waits until the board takes input again after a swap, or the level is over.
bool settleTurn(EngineHarness& harness);
// A swap made as a player makes it: a slide from the first piece onto the second.
void dragSwap(EngineHarness& harness, const MatchSwap& swap);

// One line for each sprite that does not show what the engine holds: a piece, or an item with a
// picture, without its own sprite, off its cell or with another picture; a piece or item sprite
// that nothing on the board owns. Empty when the board matches.
std::string boardMismatches();
// One line for each heads-up display label that differs from the engine: moves, score, and every
// mission's count (or its tick once met).
std::string hudMismatches();

} // namespace testsupport
