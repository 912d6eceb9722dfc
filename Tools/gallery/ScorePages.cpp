// Gallery pages of the heads-up display's score meter: levels played by the careful player's choice
// of swaps, shot as the score climbs past each star.
#include "GalleryPage.h"

#include "LevelOpening.h"

#include "support/EngineHarness.h"
#include "support/GameDriver.h"
#include "support/SwapChoice.h"

#include "Match/control/GameDirector.h"
#include "UI/Game/ScoreMeter.h"

#include <cstdio>
#include <string>

namespace
{

// Early levels, and two whose numbers are long; the careful player lights most stars on these.
const int kScoredLevels[] = {6, 18, 104, 128};
constexpr int kShotsPerLevel = 4;
constexpr float kTurnSeconds = 30;
constexpr float kGlowSeconds = 0.8f;
constexpr float kBonusStepSeconds = 0.2f;

int starsLit()
{
    const GameDirector* director = GameDirector::getInstance();
    const ScoreMeter meter(director->getOneStarScore(), director->getTwoStarScore(),
                           director->getThreeStarScore());
    return meter.starsLitBy(director->getCurrentScore());
}

std::string shotName(int level, int stars)
{
    char text[64];
    std::snprintf(text, sizeof text, "level_score_%03d_%d", level, stars);
    return text;
}

} // namespace

// Each level shot with a score below one star, and again each time more stars are lit, through the
// swaps and then the bonus phase that spends the moves left.
GALLERY_PAGE(level_scores)
{
    for (const int level : kScoredLevels)
    {
        if (!gallery::openLevel(*ctx.harness, level))
            continue;
        int shots = 0, shownStars = -1;
        auto shootNewStars = [&]
        {
            const int stars = starsLit();
            if (stars == shownStars || (stars == 0 && GameDirector::getInstance()->getCurrentScore() == 0))
                return;
            ctx.harness->runFor(kGlowSeconds);
            ctx.shoot(shotName(level, stars));
            shownStars = stars;
            ++shots;
        };
        while (shots < kShotsPerLevel && testsupport::levelWaitsForInput())
        {
            const MatchSwap* swap = testsupport::chooseSwap(testsupport::Aim::Win);
            if (!swap)
                break;
            gallery::swapByTouch(*ctx.harness, swap->piecesA->getColumn(), swap->piecesA->getRow(),
                                 swap->piecesB->getColumn(), swap->piecesB->getRow());
            ctx.harness->runUntil(gallery::turnOver, kTurnSeconds);
            if (testsupport::levelWaitsForInput())
                shootNewStars();
        }
        for (float waited = 0; shots < kShotsPerLevel && !testsupport::levelOver() && waited < kTurnSeconds;
             waited += kBonusStepSeconds)
        {
            ctx.harness->runFor(kBonusStepSeconds);
            shootNewStars();
        }
    }
}
