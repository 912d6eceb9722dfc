/*
 * Runs the rule checker over the committed levels and then proves that it notices faults. The
 * committed levels are read back from their texts and checked one by one and as a campaign. For
 * the faults, a plain level that passes is damaged in one way per case, and the checker's messages
 * are searched for a telling word. The tutorial test uses the committed boards too, once as they
 * are and once with the guided swap spoiled.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LevelFixtures.h"
#include "levels/Blueprint.h"
#include "levels/Campaign.h"
#include "levels/Rules.h"
#include "levels/Tutorials.h"

using namespace levels;

namespace
{

// The sound base for the broken cases: seven by seven, so columns and rows run from 0 to 6 and row
// 6 is the top, where the spawners are. Cases rely on these positions, so a change of size means
// going through their coordinates.
LevelFile plainLevel(std::vector<std::pair<int, int>> missions = {{1, 20}})
{
    Blueprint b;
    b.grid = {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"};
    b.colours = 5;
    b.missions = std::move(missions);
    b.moves = 20;
    return build(b);
}

// Looks for the word anywhere in any message, so a damaged level may raise further faults without
// failing its case.
bool mentions(const std::vector<std::string>& faults, const std::string& word)
{
    for (auto& f : faults)
        if (f.find(word) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(LevelRules, EveryCommittedLevelKeepsTheRules)
{
    std::vector<LevelFile> campaign;
    for (int n = 1; n <= kLevelCount; ++n)
    {
        ReadResult read = readLevel(committedText(n));
        ASSERT_TRUE(read.level) << "level " << n << ": " << read.error;
        // Faults are added as non-fatal failures so that one run lists them all; only a text that
        // cannot be read stops the test.
        for (auto& fault : checkLevel(*read.level, n))
            ADD_FAILURE() << "level " << n << ": " << fault;
        campaign.push_back(*read.level);
    }
    for (auto& fault : checkCampaign(campaign))
        ADD_FAILURE() << fault;
}

TEST(LevelRules, CatchesEachBrokenRule)
{
    const struct
    {
        const char* name;
        // Edits the plain level in place. In missionLimit, index 0 is the time limit, 1 the moves,
        // and 2 to 4 the star scores.
        std::function<void(LevelFile&)> breakIt;
        const char* fault;
    } cases[] = {
        {"no version", [](LevelFile& l) { l.version.reset(); }, "eVersion"},
        {"three colours", [](LevelFile& l) { l.colorEnable = {1, 1, 1, 0, 0, 0}; }, "colours"},
        {"ten moves", [](LevelFile& l) { l.missionLimit[1] = 10; }, "moves"},
        {"a time limit", [](LevelFile& l) { l.missionLimit[0] = 60; }, "time limit"},
        {"stars that fall", [](LevelFile& l) { l.missionLimit[3] = l.missionLimit[2]; }, "star"},
        {"mission 8",
         [](LevelFile& l) {
             l.missions = {{8, 3}};
         },
         "cannot be shown"},
        {"four missions",
         [](LevelFile& l) {
             l.missions = {{1, 5}, {2, 5}, {3, 5}, {4, 5}};
         },
         "missions"},
        {"a colour not enabled",
         [](LevelFile& l) {
             l.missions = {{6, 5}};
         },
         "not enabled"},
        {"all chocolate as 999",
         [](LevelFile& l)
         {
             l.at(3, 3).entries.push_back({kChocolate, {1}});
             l.missions = {{kMissionChocolate, 999}};
         },
         "999"},
        {"more ice wanted than lies",
         [](LevelFile& l) {
             l.missions = {{kMissionIce, 3}};
         },
         "the board holds"},
        {"ice of level 3",
         [](LevelFile& l) {
             l.at(2, 2).entries.push_back({kIce, {3}});
         },
         "ice of level 3"},
        {"snow of level 6",
         [](LevelFile& l) {
             l.at(2, 2).entries.push_back({kSnow, {6}});
         },
         "snow of level 6"},
        {"a magic stone",
         [](LevelFile& l) {
             l.at(2, 2).entries.push_back({kMagicStone, {1, 1}});
         },
         "magic stone"},
        {"a fish", [](LevelFile& l) { l.at(2, 2).pieceEffect = kFish; }, "fish"},
        {"a fly on snow",
         [](LevelFile& l) {
             l.at(2, 2).entries = {{kSnow, {1}}, {kFly, {1}}};
         },
         "no coloured piece"},
        {"eggs without colour 2",
         [](LevelFile& l)
         {
             // Colour 2 goes off but four colours stay on and the mission asks for colour 1, which
             // leaves the egg as the thing that needs colour 2.
             l.colorEnable = {1, 0, 1, 1, 1, 0};
             l.missions = {{1, 5}};
             l.at(2, 2).entries.push_back({kEgg, {2}});
         },
         "colour 2"},
        {"a cell above a spawner",
         [](LevelFile& l)
         {
             // The spawner moves down to row 5 and the emptied cell (3, 6) stays on the board
             // above it.
             l.at(3, 6).entries.clear();
             l.at(3, 5).entries.push_back({kSpawner, {1}});
         },
         "above the spawner"},
        {"an unfed cell", [](LevelFile& l) { l.at(3, 6).entries.clear(); }, "feeds"},
        {"a machine that starves its column",
         [](LevelFile& l)
         {
             // A machine in every column of row 5, right under the spawners, cuts off all the rows
             // below.
             for (int c = 0; c < l.columns; ++c)
                 l.at(c, 5).entries.push_back({kChocMachine, {0}});
         },
         "feeds"},
        {"an open belt",
         [](LevelFile& l) {
             // A belt entry holds its direction and then the column and row it leads to. This one
             // leads right to (3, 2), where no belt carries on.
             l.at(2, 2).entries.push_back({kBelt, {2, 3, 2}});
         },
         "loop is open"},
        {"a belt against its target",
         [](LevelFile& l)
         {
             // The two belts lead to each other, so the loop is closed. The fault is the direction
             // of the first: 1 is up, but its target (3, 2) lies to the right.
             l.at(2, 2).entries.push_back({kBelt, {1, 3, 2}});
             l.at(3, 2).entries.push_back({kBelt, {4, 2, 2}});
         },
         "points away"},
        {"a bear half under ice",
         [](LevelFile& l)
         {
             // The bear covers (2, 4) and the cell below it, and only the upper one has ice.
             l.at(2, 4).entries = {{kIce, {1}}, {kBear, {1, 1}}};
             l.missions = {{kMissionBears, 1}};
         },
         "not wholly under ice"},
        {"a bear without its mission",
         [](LevelFile& l)
         {
             // Here both cells of the bear have ice, so what is left to find is the absent
             // mission.
             l.at(2, 4).entries = {{kIce, {1}}, {kBear, {1, 1}}};
             l.at(2, 3).entries = {{kIce, {1}}};
         },
         "without mission 24"},
        {"collectibles with no hole",
         [](LevelFile& l)
         {
             // The mission, the expected numbers and the spawners are all set up for collectibles,
             // leaving the hole as the gap. The flag is or-ed in so that the spawners keep what
             // they already drop.
             l.missions = {{kMissionCollect, 2}};
             l.collectExpect = {1, 5};
             l.collectMin = 1;
             for (auto& e : l.cells)
                 for (auto& item : e.entries)
                     if (item.code == kSpawner)
                         item.params[0] |= kSpawnCollectible;
         },
         "no collection hole"},
        {"jam mission without jam",
         [](LevelFile& l) {
             l.missions = {{kMissionJam, 10}};
         },
         "starting jam"},
        {"a portal above a cell",
         [](LevelFile& l) {
             // The entry is (1, 3) and the exit (5, 0); cell (1, 2) lies under the entry, where a
             // portal wants none.
             l.portals.push_back({1, 3, 5, 0});
         },
         "below the portal entry"},
        {"a jelly cake over the edge",
         [](LevelFile& l) {
             // Column 6 is the last one, so a cake that reaches to the right of its cell leaves
             // the board.
             l.at(6, 3).entries.push_back({kJellyCake, {0}});
         },
         "jelly cake"},
    };
    // Without this check a fault already in the plain level could make a case pass for the wrong
    // reason.
    ASSERT_TRUE(checkLevel(plainLevel(), 100).empty());
    for (const auto& c : cases)
    {
        // Built anew for each case so that damage does not add up.
        LevelFile level = plainLevel();
        c.breakIt(level);
        auto faults = checkLevel(level, 100);
        EXPECT_TRUE(mentions(faults, c.fault))
            << c.name << ": " << (faults.empty() ? "no fault" : faults.front());
    }
}

TEST(LevelRules, PortalCyclesAndCampaignRepeatsAreCaught)
{
    Blueprint b;
    b.grid = {"ooo", "...", "ooo", "ooo"};
    b.colours = 4;
    b.missions = {{1, 10}};
    b.moves = 20;
    LevelFile level = build(b);
    // A piece entering at (0, 3) comes out at (1, 1), falls to (1, 0) and is sent back to (0, 3),
    // without end. The empty row 2 keeps the space under the first entry clear.
    level.portals = {{0, 3, 1, 1}, {1, 0, 0, 3}};
    EXPECT_TRUE(mentions(checkLevel(level, 100), "cycle"));

    // One level repeated for the whole campaign breaks several campaign rules at once, so a single
    // call serves all four checks.
    std::vector<LevelFile> twice(kLevelCount, plainLevel());
    auto faults = checkCampaign(twice);
    EXPECT_TRUE(mentions(faults, "repeats level 1"));
    EXPECT_TRUE(mentions(faults, "shape and missions of the level before"));
    EXPECT_TRUE(mentions(faults, "fewer than 60"));
    EXPECT_TRUE(mentions(faults, "bears appear in 0 levels"));
}

TEST(LevelRules, TutorialSwapsMakeTheirPieceOnTheCommittedBoards)
{
    for (const Tutorial& t : tutorials())
    {
        ReadResult read = readLevel(committedText(t.level));
        ASSERT_TRUE(read.level);
        EXPECT_EQ(checkGuidedSwap(*read.level, t), std::nullopt) << "level " << t.level;
        // The swap the other way round is the same swap; any other neighbour of the cell makes nothing here.
        LevelFile broken = *read.level;
        // With both cells holding the same colour the swap changes nothing, so the checker has to
        // object.
        broken.at(t.to.column, t.to.row).pieceType = broken.at(t.from.column, t.from.row).pieceType;
        EXPECT_NE(checkGuidedSwap(broken, t), std::nullopt) << "level " << t.level;
    }
}
