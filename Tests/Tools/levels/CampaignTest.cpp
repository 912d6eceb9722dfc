/*
 * Holds the generated campaign to its plan: the committed texts match fresh output, redrawn boards
 * follow their grids, features arrive on their levels, and difficulty and win rates keep their
 * curves. Levels are numbered from 1 but stored from 0, so level n sits at index n - 1. The last
 * two tests leave the campaign aside and try tuning, mission scaling and star spacing on small
 * values.
 */
#include <gtest/gtest.h>

#include "LevelFixtures.h"
#include "levels/Blueprint.h"
#include "levels/Campaign.h"
#include "levels/Rules.h"
#include "levels/Tuning.h"
#include "support/TempDir.h"

using namespace levels;

TEST(Campaign, CommittedLevelsAreTheToolsOutput)
{
    // The committed tuning has to go in, because it carries the moves, stars and mission
    // percentages. Whole texts are compared, so a change in formatting alone fails too.
    std::vector<LevelFile> campaign = makeCampaign(readTuning(committedTuning()));
    ASSERT_EQ(int(campaign.size()), kLevelCount);
    for (int n = 1; n <= kLevelCount; ++n)
        EXPECT_EQ(writeLevel(campaign[size_t(n - 1)]), committedText(n))
            << "level " << n << " differs from what quillmere-levels generate makes";
}

TEST(Campaign, RedrawnLevelsTakeTheirGrid)
{
    std::vector<LevelFile> campaign = makeCampaign();
    for (const auto& [number, grid] : redrawnLayouts())
    {
        const LevelFile& lv = campaign[size_t(number - 1)];
        ASSERT_EQ(lv.rows, int(grid.size())) << number;
        for (int r = 0; r < lv.rows; ++r)
            for (int c = 0; c < lv.columns; ++c)
            {
                // Grids list the top row first while row 0 of a level is the bottom one, hence the
                // flipped index.
                const char drawn = grid[size_t(lv.rows - 1 - r)][size_t(c)];
                EXPECT_EQ(lv.at(c, r).tile, drawn != '.') << "level " << number << " cell " << c << ", " << r;
                EXPECT_EQ(lv.at(c, r).has(kWhiteChoc), drawn == 'w' || drawn == 'W')
                    << "level " << number << " cell " << c << ", " << r;
            }
        EXPECT_EQ(lv.missionTarget(kMissionChocolate), supplyOf(lv).whiteChoc) << number;
    }
}

TEST(Campaign, LevelTextsReadBackAsWritten)
{
    for (const LevelFile& level : makeCampaign())
    {
        ReadResult read = readLevel(writeLevel(level));
        ASSERT_TRUE(read.level) << read.error;
        EXPECT_EQ(writeLevel(*read.level), writeLevel(level));
    }
    // Well-formed JSON is not enough to give a level: the first text has a cell entry that is the
    // bare code 14 with no value after it, the second is an array where an object is needed.
    EXPECT_FALSE(readLevel("{\"element\": [[[14]]], \"row\": 1, \"column\": 1}").level);
    EXPECT_FALSE(readLevel("[1, 2]").level);
}

TEST(Campaign, FeaturesArriveAloneThenMix)
{
    std::vector<LevelFile> campaign = makeCampaign();
    for (const Introduction& in : introductions())
    {
        bool seenBefore = false;
        for (int n = 1; n < in.level; ++n)
            for (auto& name : featuresOf(campaign[size_t(n - 1)]))
                seenBefore |= name == in.name;
        EXPECT_FALSE(seenBefore) << in.name << " appears before level " << in.level;
        auto first = featuresOf(campaign[size_t(in.level - 1)]);
        EXPECT_NE(std::find(first.begin(), first.end(), std::string(in.name)), first.end())
            << in.name << " is missing from its level " << in.level;
    }
}

TEST(Campaign, DifficultyRisesInWavesWithAnEasyLevelAfterEachPeak)
{
    int peaks = 0;
    // The range starts at 4 and stops short of the last level because a peak is compared with the
    // three levels before it and the one after.
    for (int n = 4; n < kLevelCount; ++n)
    {
        double d = plannedDifficulty(n);
        bool peak = d > plannedDifficulty(n + 1);
        for (int k = 1; k <= 3; ++k)
            peak = peak && d > plannedDifficulty(n - k);
        if (peak)
        {
            ++peaks;
            EXPECT_LT(plannedDifficulty(n + 1), d - 0.3) << "no easy level after the peak at " << n;
        }
    }
    EXPECT_GE(peaks, kLevelCount / 10);
    double previous = -1;
    for (int chapter = 0; chapter < kLevelCount / kChapterSize; ++chapter)
    {
        double sum = 0;
        for (int n = 1; n <= kChapterSize; ++n)
            sum += plannedDifficulty(chapter * kChapterSize + n);
        EXPECT_GT(sum / kChapterSize, previous) << "chapter " << chapter + 1;
        previous = sum / kChapterSize;
    }
}

TEST(Campaign, PlannedWinRatesFollowTheBands)
{
    for (int n = 1; n <= 10; ++n)
        EXPECT_GE(targetWinRate(n), 0.9) << n;
    // Each rate is divided by the chapter size as it is added, so both sums end up as the mean of
    // their chapter.
    double first = 0, last = 0;
    for (int n = 1; n <= kLevelCount; ++n)
    {
        EXPECT_GE(targetWinRate(n), 0.3) << n;
        if (n <= kChapterSize)
            first += targetWinRate(n) / kChapterSize;
        if (n > kLevelCount - kChapterSize)
            last += targetWinRate(n) / kChapterSize;
    }
    EXPECT_NEAR(first, 0.8, 0.05);
    EXPECT_NEAR(last, 0.45, 0.05);
}

TEST(Campaign, TuningReadsBackAndScalesMissionsWithinSupply)
{
    testsupport::TempDir dir;
    Tuning tuning{{3, {21, {100, 200, 300}, 75}}, {9, {40, {10, 20, 30}, 100}}};
    ASSERT_TRUE(writeTuning(dir.file("tuning.txt"), tuning));
    Tuning back = readTuning(dir.file("tuning.txt"));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[3].moves, 21);
    EXPECT_EQ(back[3].stars[2], 300);
    EXPECT_EQ(back[3].missionPercent, 75);

    Blueprint b;
    // Two cells carry ice. Tripling would ask for 6, so the target stops at 2, while the colour
    // mission goes from 20 to 60. At one per cent the ice target would fall below one, so it is
    // held at 1.
    b.grid = {"oooo", "iioo", "oooo", "oooo"};
    b.colours = 4;
    b.missions = {{kMissionIce, kAll}, {1, 20}};
    LevelFile level = build(b);
    scaleMissions(level, 300);
    EXPECT_EQ(level.missionTarget(kMissionIce), 2) << "no more ice than lies on the board";
    EXPECT_EQ(level.missionTarget(1), 60);
    scaleMissions(level, 1);
    EXPECT_EQ(level.missionTarget(kMissionIce), 1);
}

TEST(Campaign, StarThresholdsAreSpacedForTheMeter)
{
    // In the second case the top score of 40000 stays and the others drop to 26000 and 12000,
    // which are 65 and 30 per cent of it. Scores already below those shares are kept, like the
    // 7050 in the first case.
    const struct
    {
        std::array<int, 3> measured, spaced;
    } cases[] = {
        {{7050, 35040, 41730}, {7050, 27120, 41730}},   // two stars close under three
        {{20000, 30000, 40000}, {12000, 26000, 40000}}, // all three close: both lower ones move down
        {{1000, 5000, 10000}, {1000, 5000, 10000}},     // already apart
        {{10, 20, 25}, {10, 20, 30}},                   // too low for the gaps: the three-star score rises
    };
    for (const auto& c : cases)
        EXPECT_EQ(spacedStars(c.measured), c.spaced)
            << c.measured[0] << ' ' << c.measured[1] << ' ' << c.measured[2];
}
