// Piece pictures, the particle recipes of the object pool and the tutorial steps.
#include "UI/Game/GuideSteps.h"
#include "UI/Game/ObjectCachePool.h"
#include "UI/Game/PiecesLook.h"

#include "ScreenState.h"

#include <gtest/gtest.h>

namespace
{

// The rows pin which argument wins: types 8 and 9 show the cake, even when effect 4 is set, effect
// 5 shows the qx picture on colour 1, and type 7 shows that same picture with no effect at all.
// Type 0 has no name of its own, so its row expects the bare extension.
TEST(PiecesLook, PicturesFollowColourThenEffect)
{
    const struct
    {
        int type, effect;
        const char* picture;
    } cases[] = {
        {8, 0, "game_screen_icon_cake.png"},
        {9, 4, "game_screen_icon_cake.png"},
        {1, 5, "game_screen_icon_qx.png"},
        {7, 0, "game_screen_icon_qx.png"},
        {2, 2, "game_screen_icon_lemon_vertical.png"},
        {4, 4, "game_screen_icon_plum_boom.png"},
        {3, 1, "game_screen_icon_apricot.png"},
        {6, 3, "game_screen_icon_raspberries_transverse.png"},
        {5, 6, "game_screen_icon_apple_bs.png"},
        {1, 7, "game_screen_icon_strawberry_giftbox.png"},
        {10, 0, "game_screen_icon_liquorice.png"},
        {0, 0, ".png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PiecesLook::pictureName(c.type, c.effect), c.picture) << c.type << "/" << c.effect;
    // With true the expected name starts with a folder; with false it is the bare file name.
    EXPECT_EQ(PiecesLook::testPictureName(1, 6, true), "TestQizi_1/new_qizi_red_bottle.png");
    EXPECT_EQ(PiecesLook::testPictureName(7, 0, false), "new_qizi_clear.png");
}

TEST(ObjectCachePool, ParticleRecipesCoverKeysEightToTwentySix)
{
    int systems = 0;
    // The loop runs past both ends of the range, so the neighbours 7 and 27 are checked to hold no
    // recipe.
    for (int key = 1; key <= 30; ++key)
    {
        const auto recipe = ObjectCachePool::particleRecipe(key);
        EXPECT_EQ(recipe.has_value(), key >= 8 && key <= 26) << key;
        if (recipe)
            systems += recipe->count;
    }
    // The sum over all recipes: a changed count in a single one shows up here, although the counts
    // are not listed key by key.
    EXPECT_EQ(systems, 280);
    EXPECT_EQ(ObjectCachePool::particleRecipe(15)->texture, "lizi_game_screen_icon_ice2.png");
    EXPECT_EQ(ObjectCachePool::particleRecipe(20)->definitionFile, "lizi_game_screen_icon_rock5.plist");
    EXPECT_EQ(ObjectCachePool::particleRecipe(25)->definitionFile, "lizi_game_screen_icon_egg1.plist");
    // Key 26 pairs the egg3 definition with the egg1 texture, so one file name cannot be derived
    // from the other.
    EXPECT_EQ(ObjectCachePool::particleRecipe(26)->definitionFile, "lizi_game_screen_icon_egg3.plist");
    EXPECT_EQ(ObjectCachePool::particleRecipe(26)->texture, "lizi_game_screen_icon_egg1.png");
    EXPECT_EQ(ObjectCachePool::particleRecipe(13)->texture,
              "lizi_game_screen_icon_colorstone_raspberriesvertical.png");
}

// Both arguments have to match: (2, 1) finds a step, while (3, 1) and (2, 2) each change one of
// the two and find none.
TEST(GuideSteps, EachStepBelongsToOneLevel)
{
    const GuideStep* first = findGuideStep(2, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->guideType, GuideTypeSwap);
    // Fatal on a mismatch, because the next lines index into the cells.
    ASSERT_EQ(first->cells.size(), 4u);
    EXPECT_EQ(first->cells[0], ColumnRowData(5, 4));
    EXPECT_EQ(first->cells[1], ColumnRowData(5, 5));
    EXPECT_EQ(first->textFrame, "game_rookie_txt_01.png");

    const GuideStep* tap = findGuideStep(6, 6);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->guideType, GuideTypeTap);
    EXPECT_EQ(tap->cells.size(), 10u);
    EXPECT_EQ(findGuideStep(7, 11)->cells.size(), 1u);

    // A step waits for its own level; a level waits for its own step.
    EXPECT_EQ(findGuideStep(3, 1), nullptr);
    EXPECT_EQ(findGuideStep(2, 2), nullptr);
    EXPECT_EQ(findGuideStep(8, 11), nullptr);
    EXPECT_EQ(findGuideStep(6, 5), nullptr);
}

} // namespace
