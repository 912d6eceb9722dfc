#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Blueprint.h"
#include "LevelFile.h"
#include "Tuning.h"

namespace levels
{

constexpr int kLevelCount = 320;
constexpr int kChapterSize = 64;

// The things a level can bring, in the order the campaign brings them.
enum class Feature
{
    Ice,
    Collect,
    Snow,
    Vine,
    Chocolate,
    SpecialPieces,
    DoubleBox,
    Portal,
    Egg,
    Jam,
    Stone,
    Liquorice,
    Fly,
    Belt,
    Bear,
    Chameleon,
    WhiteChoc,
    SpecialSwaps,
    JellyCake,
    GiftBox,
    ChocMachine,
};

struct Introduction
{
    Feature feature;
    int level;
    std::string_view name;
};

// Where each feature first appears; that level is drawn by hand.
const std::vector<Introduction>& introductions();

struct HandLevel
{
    int number;
    Blueprint blueprint;
};
const std::vector<HandLevel>& handLevels();

// Generated levels drawn again by hand, where the generator's layout let white chocolate close every way
// in for the pieces or left the missions too little room to be met at the most moves: the grid replaces
// the generated one of the same size, and the level keeps the missions, colours and limits that the
// generator and the tuning give it.
const std::map<int, std::vector<std::string>>& redrawnLayouts();

// How hard a level is meant to be, 0 (gentle) to 1: rising through each chapter in waves of eight,
// with an easy level after each peak.
double plannedDifficulty(int number);

// The whole campaign, level 1 first, with the measured limits where the tuning has them.
std::vector<LevelFile> makeCampaign(const Tuning& tuning = {});

} // namespace levels
