#include <gtest/gtest.h>

#include "LevelFixtures.h"
#include "UI/Game/ScoreMeter.h"
#include "levels/Campaign.h"

#include <rapidjson/document.h>

#include <cmath>
#include <numbers>

using namespace levels;

namespace
{

// The width of the star mark picture, as the package's inventory sizes it.
float starMarkWidth()
{
    const char* root = std::getenv("QUILLMERE_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(root ? root : ".") / "Resources/art/inventory/ui.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document inventory;
    inventory.Parse(text.str().c_str());
    if (!inventory.IsObject() || !inventory.HasMember("sheets"))
        return 0;
    for (const auto& sheet : inventory["sheets"].GetObject())
        if (sheet.value.IsObject() && sheet.value.HasMember("frames"))
            for (const auto& frame : sheet.value["frames"].GetArray())
                if (std::string(frame["name"].GetString()) == "game_screen_star_icon_k.png")
                    return frame["size"][0].GetFloat();
    return 0;
}

// The smallest turn about the meter's centre that keeps two marks on its ring from touching.
float degreesApartForWidth(float width)
{
    return 2 * std::asin(width / 2 / ScoreMeter::kStarMarkRadius) * 180 / std::numbers::pi_v<float>;
}

} // namespace

// Every level's three marks on the heads-up display's score meter stand apart on the ring.
TEST(StarMarks, NoTwoMarksOfALevelOverlap)
{
    const float width = starMarkWidth();
    ASSERT_GT(width, 0) << "no star mark in the inventory";
    const float apart = degreesApartForWidth(width);
    for (int n = 1; n <= kLevelCount; ++n)
    {
        ReadResult read = readLevel(committedText(n));
        ASSERT_TRUE(read.level) << "level " << n << ": " << read.error;
        const std::vector<int>& limit = read.level->missionLimit;
        ASSERT_EQ(limit.size(), 5u) << "level " << n;
        const ScoreMeter meter(limit[2], limit[3], limit[4]);
        for (int star = 1; star < 3; ++star)
            EXPECT_GE(meter.starAngle(star + 1) - meter.starAngle(star), apart)
                << "level " << n << ": stars " << star << " and " << star + 1 << " at " << limit[1 + star]
                << " and " << limit[2 + star];
    }
}
