#include "Campaign.h"

// The levels drawn one by one: the first twenty and every level that brings a new thing.
namespace levels
{

namespace
{

Blueprint bp(std::vector<std::string> grid, int colours, std::vector<std::pair<int, int>> missions, int moves)
{
    Blueprint b;
    b.grid = std::move(grid);
    b.colours = colours;
    b.missions = std::move(missions);
    b.moves = moves;
    return b;
}

Blueprint withCollect(Blueprint b, std::vector<int> schedule)
{
    b.collectExpect = std::move(schedule);
    return b;
}

std::vector<HandLevel> makeHandLevels()
{
    std::vector<HandLevel> list;
    auto add = [&](int number, Blueprint b) { list.push_back({number, std::move(b)}); };

    // Tutorials: the whole board is fixed so that the guided swap makes its piece.
    add(1,
        bp({".oooooo.", "oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo", ".oooooo."},
           4, {{1, 12}}, 22));
    add(2, bp({"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}, 4,
              {{2, 14}, {3, 14}}, 22));
    add(3, bp({"..ooo..", ".ooooo.", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}, 5,
              {{1, 16}, {4, 16}}, 24));
    add(4, bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"}, 5,
              {{2, 18}, {5, 18}}, 24));
    add(5, bp({".oo...oo.", "oooo.oooo", "ooooooooo", "ooooooooo", "ooooooooo", ".ooooooo.", "..ooooo..",
               "...ooo..."},
              5, {{3, 18}, {4, 18}, {5, 18}}, 25));
    // Ice arrives alone on the cells the tutorial shows.
    add(6, bp({"ooooooo", "ooIIooo", "ooiiooo", "ooiiooo", "ooiiooo", "ooIIooo", "ooooooo", "ooooooo"}, 4,
              {{kMissionIce, kAll}}, 22));
    add(7, bp({"ooooooooo", "ooooooooo", "ooooooooo", "iioooooii", "iioooooii", "iioooooii", "ooooooooo",
               "ooooooooo"},
              4, {{kMissionIce, kAll}}, 22));
    add(8, bp({"..ooooo..", ".ooooooo.", "ooooooooo", "ooiiiiioo", "ooiIIIioo", "ooiiiiioo", "ooooooooo",
               ".ooooooo.", "..ooooo.."},
              5, {{kMissionIce, kAll}}, 24));
    add(9, bp({"ooooooooo", "ioooooooi", "iioooooii", "iiioooiii", "ooooooooo", "ooooooooo", "ooooooooo",
               "ooooooooo"},
              5, {{kMissionIce, kAll}, {2, 15}}, 25));
    add(10, bp({"....o....", "...ooo...", "..ooooo..", ".ooooooo.", "ooooooooo", ".ooooooo.", "..ooooo..",
                "...ooo...", "....o...."},
               4, {{1, 20}, {3, 20}}, 24));
    // Collectibles arrive with one already on (3, 7).
    {
        Blueprint b = withCollect(bp({"ooooooo", "oooxooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo",
                                      "ooooooo", "ooooooo", ".ooooo."},
                                     4, {{kMissionCollect, 2}}, 20),
                                  {6});
        add(11, b);
    }
    add(12, withCollect(bp({"oooo.oooo", "oooo.oooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
                            "ooooooooo", ".ooooooo."},
                           5, {{kMissionCollect, 3}}, 24),
                        {1, 6, 12}));
    add(13, withCollect(bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "iiiiiiiii",
                            "iiiiiiiii"},
                           5, {{kMissionCollect, 2}, {kMissionIce, kAll}}, 26),
                        {1, 8}));
    // Snow arrives alone.
    add(14, bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "111111111", "ooooooooo",
                "ooooooooo"},
               4, {{kMissionSnow, kAll}}, 22));
    add(15, bp({"ooooooooo", "ooooooooo", "ooooooooo", "oo22222oo", "oo21112oo", "oo22222oo", "ooooooooo",
                "ooooooooo", "ooooooooo"},
               5, {{kMissionSnow, kAll}}, 25));
    add(16, bp({".ooooooo.", "ooooooooo", "ooooooooo", "1ooooooo1", "11ooooo11", "iiiiiiiii", "iiiiiiiii",
                ".ooooooo."},
               5, {{kMissionSnow, kAll}, {kMissionIce, kAll}}, 26));
    // Vines arrive alone.
    add(17, bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "vvooooovv", "ooooooooo", "ooooooooo",
                "ooooooooo"},
               4, {{3, 18}, {4, 18}}, 22));
    add(18, bp({"ooooooooo", "ooooooooo", "ovooooovo", "oviioiivo", "oviioiivo", "ovooooovo", "ooooooooo",
                "ooooooooo"},
               5, {{kMissionIce, kAll}, {1, 16}}, 25));
    add(19, withCollect(bp({"ooo...ooo", "ooo...ooo", "ooooooooo", "ooooooooo", "ooooooooo", "222ooo222",
                            "ooooooooo", "ooooooooo"},
                           5, {{kMissionCollect, 2}, {kMissionSnow, kAll}}, 26),
                        {1, 9}));
    add(20, bp({"ooooooooo", "oVoooooVo", "oVoooooVo", "oooIiIooo", "oooiIiooo", "oooIiIooo", "ooooooooo",
                "2ooooooo2", "22ooooo22"},
               5, {{kMissionIce, kAll}, {kMissionSnow, kAll}}, 27));
    // Chocolate arrives alone, in the middle where a match reaches it from every side.
    add(21, bp({"ooooooooo", "ooooooooo", "ooooooooo", "oooocoooo", "ooocccooo", "oooocoooo", "ooooooooo",
                "ooooooooo", "ooooooooo"},
               4, {{kMissionChocolate, kAll}}, 22));
    // Special pieces to set off.
    add(25, bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"}, 4,
               {{kMissionLines, 3}}, 24));
    // Double boxes count twice for the colours matched on them.
    add(29, bp({"ooooooooo", "ooooooooo", "odddddddo", "odddddddo", "ooooooooo", "ooooooooo", "ooooooooo"}, 4,
               {{2, 30}, {4, 30}}, 22));
    // Portals carry pieces across the gap.
    {
        Blueprint b = bp({"ooooooooo", "ooooooooo", "ooooooooo", ".........", "ooooooooo", "ooooooooo",
                          "ooooooooo", "ooooooooo"},
                         4, {{1, 18}, {4, 18}}, 22);
        b.portals = true;
        add(33, b);
    }
    // Eggs hatch into colour 2.
    add(37, bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooEoooEoo", "ooooooooo", "ooooooooo", "ooooooooo",
                "ooooooooo"},
               4, {{2, 30}}, 22));
    // Jam spreads from where a match starts on it.
    add(41, bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "oooojoooo", "ooooooooo", "ooooooooo"}, 4,
               {{kMissionJam, 24}}, 24));
    // Colour stones wear down only beside their own colour.
    {
        Blueprint b = bp({"ooooooooo", "ooooooooo", "ooooooooo", "osoooooso", "ooooooooo", "oosooosoo",
                          "ooooooooo", "ooooooooo"},
                         4, {{kMissionStones, kAll}}, 22);
        b.stoneColour = 3;
        add(45, b);
    }
    // Liquorice pieces, and spawners that keep a few on the board.
    {
        Blueprint b =
            bp({"ooooooooo", "ooooooooo", "ooooooooo", "olooooolo", "ooooooooo", "ooooooooo", "ooooooooo"}, 4,
               {{1, 20}, {3, 20}}, 24);
        b.liquoriceMin = 2;
        add(49, b);
    }
    // Flies sit on pieces and go with a match beside them.
    add(53, bp({"ooooooooo", "ooooooooo", "ooooooooo", "oofooofoo", "ooooooooo", "ofoooofoo", "ooooooooo",
                "ooooooooo"},
               4, {{kMissionFlies, kAll}}, 22));
    // Belts turn the middle of the board each turn.
    add(58, bp({"ooooooooo", "ooooooooo", "ooRRRRDoo", "ooUoooDoo", "ooUoooDoo", "ooULLLLoo", "ooooooooo",
                "ooooooooo"},
               4, {{3, 22}, {4, 22}}, 24));
    // Bears sleep under ice.
    add(67, bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooBoooBoo", "ooioooioo", "ooooooooo", "ooooooooo",
                "ooooooooo"},
               4, {{kMissionBears, kAll}}, 22));
    // Chameleons change colour at the end of each turn.
    {
        Blueprint b =
            bp({"ooooooooo", "ooooooooo", "ooooooooo", "ookoookoo", "ooooooooo", "ooooooooo", "ooooooooo"}, 4,
               {{2, 22}, {3, 22}}, 24);
        b.chameleon = {6, 1};
        add(73, b);
    }
    // White chocolate grows where it is left alone.
    add(79, bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooowwwooo", "ooowowooo", "ooowwwooo", "ooooooooo",
                "ooooooooo"},
               4, {{kMissionChocolate, kAll}}, 24));
    // Two line pieces swapped into each other.
    {
        Blueprint b =
            bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"}, 4,
               {{kMissionLineLine, 1}}, 24);
        b.randomElement = {10, 1, 11, 1};
        add(85, b);
    }
    // Jelly cakes burst when all four quarters are worn down.
    add(91, bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooJqoJqoo", "ooqqoqqoo", "ooooooooo", "ooooooooo",
                "ooooooooo"},
               4, {{1, 22}, {4, 22}}, 24));
    // Gift boxes turn into something new when matched.
    add(97, bp({"ooooooooo", "ooooooooo", "ogoooooog", "ooooooooo", "oooogoooo", "ooooooooo", "ogoooooog",
                "ooooooooo"},
               4, {{2, 24}, {4, 24}}, 24));
    // Chocolate machines make chocolate while they stand.
    add(103, bp({"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "mcooooocm", "ooooooooo", "ooooooooo",
                 "ooooooooo"},
                4, {{kMissionChocolate, 8}}, 24));
    return list;
}

} // namespace

const std::vector<HandLevel>& handLevels()
{
    static const std::vector<HandLevel> list = makeHandLevels();
    return list;
}

const std::map<int, std::vector<std::string>>& redrawnLayouts()
{
    static const std::map<int, std::vector<std::string>> layouts = {
        {228,
         {"ooooooooo", "wwoooooww", "Jq.....Jq", "qq.....qq", "oo.....oo", "wo.....ow", "oo.ooo.oo",
          "..ooooo..", "...ooo..."}},
        {280, {"..ooo..", ".ooooo.", "ooooooo", "oololoo", "loooool", ".WoWoW.", "..WWW.."}},
        {245,
         {"ooooooooo", "ooooooooo", "JqoooooJq", "qq.....qq", "ooooooooo", "oo.ooooo.", "oo.ooooo.",
          "oo.ooooo.", "ooooooooo"}},
        {272,
         {"ooooooooo", "ooooooooo", "ooooooooo", ".........", "ooooooooo", "ooooooooo", "ooooooooo",
          "..ooooo..", "...ooo..."}},
        {300,
         {"ooooooooo", "ooooooooo", "ooo...ooo", "oo.....oo", "oo.....oo", "ooo...ooo", "ooooooooo",
          ".ooooooo.", "..oo3oo.."}},
        {305,
         {"oo.....oo", "ooooooooo", "ooooooooo", "ooooooooo", "oo.....oo", "ooooooooo", "ooooooooo",
          ".ooooooo.", "...ooo..."}},
    };
    return layouts;
}

} // namespace levels
