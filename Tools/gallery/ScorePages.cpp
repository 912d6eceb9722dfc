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
constexpr int kShotsPerLevel = 6;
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

std::string shotName(int level, const std::string& moment)
{
    char text[64];
    std::snprintf(text, sizeof text, "level_score_%03d_", level);
    return text + moment;
}

} // namespace

// Each level shot at its first score, again each time more stars are lit, halfway through its moves,
// and in a won level once the bonus phase has spent the moves left.
GALLERY_PAGE(level_scores)
{
    for (const int level : kScoredLevels)
    {
        if (!gallery::openLevel(*ctx.harness, level))
            continue;
        GameDirector* director = GameDirector::getInstance();
        const int halfMoves = director->getRemainStep() / 2;
        int shots = 0, shownStars = -1, shownScore = 0;
        bool shotHalf = false, shotEnd = false;
        auto shoot = [&](const std::string& name)
        {
            ctx.shoot(shotName(level, name));
            shownStars = starsLit();
            shownScore = GameDirector::getInstance()->getCurrentScore();
            ++shots;
        };
        auto shootNewStars = [&]
        {
            const int stars = starsLit();
            if (stars == shownStars || GameDirector::getInstance()->getCurrentScore() == 0)
                return;
            ctx.harness->runFor(kGlowSeconds);
            shoot(std::to_string(stars) + "star");
        };
        while (shots < kShotsPerLevel && testsupport::levelWaitsForInput())
        {
            const MatchSwap* swap = testsupport::chooseSwap(testsupport::Aim::Win);
            if (!swap)
                break;
            gallery::swapByTouch(*ctx.harness, swap->piecesA->getColumn(), swap->piecesA->getRow(),
                                 swap->piecesB->getColumn(), swap->piecesB->getRow());
            ctx.harness->runUntil(gallery::turnOver, kTurnSeconds);
            if (!testsupport::levelWaitsForInput())
                break;
            const int shotsBefore = shots;
            shootNewStars();
            if (!shotHalf && shots == shotsBefore &&
                GameDirector::getInstance()->getRemainStep() <= halfMoves)
            {
                shoot("half");
                shotHalf = true;
            }
        }
        for (float waited = 0; shots < kShotsPerLevel && !testsupport::levelOver() && waited < kTurnSeconds;
             waited += kBonusStepSeconds)
        {
            ctx.harness->runFor(kBonusStepSeconds);
            shootNewStars();
            // The bonus phase has spent the last move: the score as the level ends, before its fade.
            if (!shotEnd && GameDirector::getInstance()->getRemainStep() == 0 &&
                GameDirector::getInstance()->getCurrentScore() != shownScore)
            {
                shoot("end");
                shotEnd = true;
            }
        }
    }
}
