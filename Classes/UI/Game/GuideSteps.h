#pragma once
// The tutorial steps of the first levels: which stored step belongs to which level, whether the
// player swaps or taps, the cells left uncovered and the text shown.
#include "Match/element/MatchTypes.h"

#include <string>
#include <vector>

struct GuideStep
{
    int storedStep;
    int level;
    // GuideTypeSwap: cells 0 and 1 are the swap to make. GuideTypeTap: any touch ends the step.
    int guideType;
    std::vector<ColumnRowData> cells;
    std::string textFrame;
};

// The stored step of a player who has been shown every tutorial: one past the last step below.
constexpr int kGuideStepsDone = 8;

// The step that belongs to this stored step and level, or null.
const GuideStep* findGuideStep(int storedStep, int level);
