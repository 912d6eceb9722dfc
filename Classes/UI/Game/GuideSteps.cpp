/*
 * Keeps the fixed table of tutorial steps and finds the one for a stored step and a level.
 */
#include "UI/Game/GuideSteps.h"

#include "ScreenState.h"

namespace
{

const std::vector<GuideStep>& guideSteps()
{
    // Built on first use and unchanged afterwards, so the pointers findGuideStep returns stay
    // valid while the program runs.
    static const std::vector<GuideStep> steps = {
        {2, 1, GuideTypeSwap, {{5, 4}, {5, 5}, {6, 5}, {7, 5}}, "game_rookie_txt_01.png"},
        {3, 2, GuideTypeSwap, {{0, 1}, {1, 1}, {0, 0}, {0, 2}, {0, 3}}, "game_rookie_txt_02.png"},
        {4, 3, GuideTypeSwap, {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {1, 5}, {3, 5}}, "game_rookie_txt_03.png"},
        {5, 4, GuideTypeSwap, {{4, 3}, {5, 3}, {5, 1}, {5, 2}, {5, 4}, {5, 5}}, "game_rookie_txt_04.png"},
        {6,
         6,
         GuideTypeTap,
         {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}},
         "game_rookie_txt_05.png"},
        {7, 11, GuideTypeTap, {{3, 7}}, "game_rookie_txt_06.png"},
    };
    return steps;
}

} // namespace

const GuideStep* findGuideStep(int storedStep, int level)
{
    for (const GuideStep& step : guideSteps())
        if (step.storedStep == storedStep && step.level == level)
            return &step;
    return nullptr;
}
