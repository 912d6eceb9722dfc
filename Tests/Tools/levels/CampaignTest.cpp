#include <gtest/gtest.h>

#include "levels/Campaign.h"
#include "LevelFixtures.h"
#include "levels/Rules.h"

using namespace levels;

TEST(Campaign, CommittedLevelsAreTheToolsOutput)
{
    std::vector<LevelFile> campaign = makeCampaign();
    ASSERT_EQ(int(campaign.size()), kLevelCount);
    for (int n = 1; n <= kLevelCount; ++n)
        EXPECT_EQ(writeLevel(campaign[size_t(n - 1)]), committedText(n))
            << "level " << n << " differs from what quillmere-levels generate makes";
}

TEST(Campaign, LevelTextsReadBackAsWritten)
{
    for (const LevelFile& level : makeCampaign()) {
        ReadResult read = readLevel(writeLevel(level));
        ASSERT_TRUE(read.level) << read.error;
        EXPECT_EQ(writeLevel(*read.level), writeLevel(level));
    }
    EXPECT_FALSE(readLevel("{\"element\": [[[14]]], \"row\": 1, \"column\": 1}").level);
    EXPECT_FALSE(readLevel("[1, 2]").level);
}

TEST(Campaign, FeaturesArriveAloneThenMix)
{
    std::vector<LevelFile> campaign = makeCampaign();
    for (const Introduction& in : introductions()) {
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
    for (int n = 4; n < kLevelCount; ++n) {
        double d = plannedDifficulty(n);
        bool peak = d > plannedDifficulty(n + 1);
        for (int k = 1; k <= 3; ++k)
            peak = peak && d > plannedDifficulty(n - k);
        if (peak) {
            ++peaks;
            EXPECT_LT(plannedDifficulty(n + 1), d - 0.3) << "no easy level after the peak at " << n;
        }
    }
    EXPECT_GE(peaks, kLevelCount / 10);
    double previous = -1;
    for (int chapter = 0; chapter < kLevelCount / kChapterSize; ++chapter) {
        double sum = 0;
        for (int n = 1; n <= kChapterSize; ++n)
            sum += plannedDifficulty(chapter * kChapterSize + n);
        EXPECT_GT(sum / kChapterSize, previous) << "chapter " << chapter + 1;
        previous = sum / kChapterSize;
    }
}
