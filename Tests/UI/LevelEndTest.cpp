// End-of-level decisions, the score meter's arithmetic and the turn-end shouts.
#include "UI/Game/LevelResult.h"
#include "UI/Game/ScoreMeter.h"
#include "UI/Game/TurnFeedback.h"

#include "Match/model/MatchChain.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace LevelResult;

// The first argument has to land on a multiple of five: 5 and 10 prompt, 4 does not. A true second
// argument suppresses the prompt.
TEST(LevelResult, RatePromptComesEveryFifthWinFromLevelTen)
{
    EXPECT_TRUE(showRatePrompt(5, false, 11, false));
    EXPECT_TRUE(showRatePrompt(10, false, 200, false));
    EXPECT_FALSE(showRatePrompt(4, false, 11, false));
    EXPECT_FALSE(showRatePrompt(5, true, 11, false));
    // At exactly level 10 the last flag decides. Level 11 prompts without it, and level 9 stays
    // silent even with it.
    EXPECT_TRUE(showRatePrompt(5, false, 10, true));
    EXPECT_FALSE(showRatePrompt(5, false, 10, false));
    EXPECT_FALSE(showRatePrompt(5, false, 9, true));
}

TEST(LevelResult, ContinueIsOfferedOncePerAttempt)
{
    EXPECT_TRUE(offerContinue(true, true, 0));
    EXPECT_FALSE(offerContinue(true, true, 1));
    EXPECT_FALSE(offerContinue(false, true, 0));
    EXPECT_FALSE(offerContinue(true, false, 0));
}

TEST(LevelResult, QuotietyLevelsByWholePercent)
{
    // Fractions of a percent are dropped, so 10.5 percent still counts as 10 and stays in level 1,
    // while 11 opens level 2. Ratios outside 0 to 1 clamp to the end levels.
    const struct
    {
        float ratio;
        int level;
    } cases[] = {{0.1f, 1}, {0.105f, 1}, {0.11f, 2}, {0.3f, 2}, {0.31f, 3},
                 {0.7f, 4}, {0.71f, 5},  {-0.5f, 1}, {0, 1},    {2, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(getQuotietyLevel(c.ratio), c.level) << c.ratio;
}

TEST(LevelResult, RatiosOfWonAndLostLevels)
{
    const std::map<int, int> targets = {{1, 10}, {9, 30}};
    // 3 of 20 is 15 percent, inside level 2's band of 11 to 30. Without targets or with a zero
    // total the optional is empty, so callers must test it before dereferencing.
    EXPECT_EQ(getQuotietyLevel(static_cast<float>(*winRatio(targets, 3, 20))), 2);
    EXPECT_FALSE(winRatio({}, 3, 20));
    EXPECT_FALSE(winRatio(targets, 3, 0));
    // Counts are summed over the mission types: 1 - 30/40 = 0.25. With no targets the score
    // decides instead: 1 - 400/1000 = 0.6.
    EXPECT_DOUBLE_EQ(*lossRatio(targets, {{1, 10}, {9, 20}}, 0, 1000), 0.25);
    EXPECT_DOUBLE_EQ(*lossRatio({}, {}, 400, 1000), 0.6);
    // A zero divisor is reported not at all rather than as a made-up level.
    EXPECT_FALSE(lossRatio({}, {}, 400, 0));
    // Targets that sum to zero do not fall back to the score, although 1000 would be a usable
    // divisor.
    EXPECT_FALSE(lossRatio({{1, 0}}, {{1, 0}}, 0, 1000));
}

TEST(ScoreMeter, StarMarksAndFillFollowTheThresholds)
{
    const ScoreMeter meter(1000, 2000, 3000);
    // The range runs a fifth past the three-star score, so the third mark sits before the end of
    // the arc. Each 1000 points add about 26.86 degrees, and a percentage is the angle over 360:
    // 170.25 degrees at score 0 gives 47.29.
    EXPECT_FLOAT_EQ(meter.range(), 3600);
    EXPECT_NEAR(meter.starAngle(1), 197.11f, 0.01f);
    EXPECT_NEAR(meter.starAngle(2), 223.96f, 0.01f);
    EXPECT_NEAR(meter.starAngle(3), 250.82f, 0.01f);
    EXPECT_NEAR(meter.percentFor(0), 47.29f, 0.01f);
    EXPECT_NEAR(meter.percentFor(3600), 74.15f, 0.01f);
    // Star 1 at 197 degrees clockwise from twelve o'clock lies below and left of the centre.
    const engine::Vec2 mark = meter.starMarkPosition(1, {100, 100});
    EXPECT_NEAR(mark.distance({100, 100}), ScoreMeter::kStarMarkRadius, 1e-3f);
    // The y axis points up, so below the centre means a smaller y.
    EXPECT_LT(mark.y, 100);
    EXPECT_LT(mark.x, 100);
}

TEST(ScoreMeter, AZeroThreeStarScoreLeavesTheMeterAtItsStart)
{
    const ScoreMeter meter(0, 0, 0);
    EXPECT_FLOAT_EQ(meter.percentFor(500), ScoreMeter(1000, 2000, 3000).percentFor(0));
    EXPECT_FLOAT_EQ(meter.starAngle(3), ScoreMeter::kStartAngle);
    EXPECT_EQ(meter.starsLitBy(1), 3);
}

TEST(ScoreMeter, AStarLightsOnlyAboveItsThreshold)
{
    const ScoreMeter meter(1000, 2000, 3000);
    EXPECT_EQ(meter.starsLitBy(1000), 0);
    EXPECT_EQ(meter.starsLitBy(1001), 1);
    EXPECT_EQ(meter.starsLitBy(2500), 2);
    EXPECT_EQ(meter.starsLitBy(3001), 3);
    // A higher threshold below a lower one lights nothing past the first dark star.
    const ScoreMeter odd(1000, 5000, 2000);
    // 3000 beats the third threshold of 2000 but not the second of 5000, so counting stops at one.
    EXPECT_EQ(odd.starsLitBy(3000), 1);
}

TEST(ScoreMeter, MissionBoxesCentreOnTheScreen)
{
    EXPECT_FLOAT_EQ(missionBoxX(540, 1, 0, 100), 540);
    // Neighbouring boxes of width 100 stand 140 apart.
    EXPECT_FLOAT_EQ(missionBoxX(540, 3, 0, 100), 400);
    EXPECT_FLOAT_EQ(missionBoxX(540, 3, 1, 100), 540);
    EXPECT_FLOAT_EQ(missionBoxX(540, 3, 2, 100), 680);
}

TEST(TurnFeedback, ShoutsGrowWithTheCombos)
{
    const struct
    {
        int combos;
        const char* frame;
    } cases[] = {
        {2, nullptr},
        {3, "game_screen_txt_good.png"},
        {5, "game_screen_txt_great.png"},
        {7, "game_screen_txt_awesome.png"},
        {9, "game_screen_txt_monumental.png"},
        {11, "game_screen_txt_monumental.png"},
    };
    for (const auto& c : cases)
    {
        const auto shout = comboShoutFor(c.combos);
        // An empty result stands for no shout; a mismatch ends the test here.
        ASSERT_EQ(shout.has_value(), c.frame != nullptr) << c.combos;
        if (shout)
        {
            EXPECT_STREQ(shout->frame, c.frame);
        }
    }
    EXPECT_EQ(comboShoutFor(4)->sound, 22);
    EXPECT_EQ(comboShoutFor(8)->sound, 24);
}

TEST(TurnFeedback, TheLargestChainBonusCounts)
{
    std::vector<std::unique_ptr<MatchChain>> owned;
    std::vector<MatchChain*> chains;
    for (const int bonus : {0, 3, 2})
    {
        // The vector owns the chains, while the list under test only borrows their pointers.
        owned.push_back(std::make_unique<MatchChain>());
        owned.back()->setMatchBouns(bonus);
        chains.push_back(owned.back().get());
    }
    EXPECT_EQ(largestMatchBonus(chains), 3);
    EXPECT_EQ(largestMatchBonus({}), 0);
}

} // namespace
