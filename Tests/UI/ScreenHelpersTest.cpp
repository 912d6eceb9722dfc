// The icon names of mission types and level-start items.
#include "ZollyMatchCommon.h"

#include <gtest/gtest.h>

namespace
{

TEST(ZollyMatchCommon, MissionIconsFollowTheTypeTable)
{
    // Types 21 and 22 are crossed: 21 shows butterfly2 and 22 shows butterfly1, so the digit in
    // the name does not follow the order of the types.
    const struct
    {
        int type;
        const char* icon;
    } cases[] = {
        {1, "target_icon_strawberry.png"},
        {7, "target_icon_cake.png"},
        {9, "target_icon_ice1.png"},
        {21, "target_icon_butterfly2.png"},
        {22, "target_icon_butterfly1.png"},
        {25, "target_icon_jam.png"},
        {8, ""},
        {11, ""},
        {0, ""},
        {26, ""},
        {-1, ""},
    };
    // Several rows expect the same text, so the type in the message tells which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(ZollyMatchCommon::getMissionIconFileName(c.type), c.icon) << c.type;
}

TEST(ZollyMatchCommon, GoodsIconsCoverTheSixItems)
{
    // The checks sit on the first and the last item and one step past each end, 0 and 7.
    EXPECT_EQ(ZollyMatchCommon::getGoodsIconFileName(1), "level_start_powerup_color.png");
    EXPECT_EQ(ZollyMatchCommon::getGoodsIconFileName(6), "level_start_powerup_refresh.png");
    EXPECT_EQ(ZollyMatchCommon::getGoodsIconFileName(0), "");
    EXPECT_EQ(ZollyMatchCommon::getGoodsIconFileName(7), "");
}

} // namespace
