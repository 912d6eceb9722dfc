/*
 * Builds the JSON text of a random level from a seed. A grid of cells is filled in passes:
 * spawners, a cake, a belt of moving boards, one roll for each remaining cell, then a bear; the
 * grid is then written out with random level-wide settings. The passes share the taken flag, which
 * keeps later features off cells that are already spoken for, so their order matters. Every choice
 * draws from one generator in sequence, so adding, removing or moving a roll changes the levels
 * that existing seeds give.
 */
#include "LevelGenerator.h"

#include "Match/model/LevelDataLoader.h"
#include "TextBoard.h"

#include <random>
#include <sstream>
#include <vector>

namespace matchtest
{
namespace
{
// What one board cell contributes to the text. Entries is a flat list of codes, each followed by
// its own values: one for ice, two for a stone, three for a moving board.
struct Cell
{
    std::vector<int> entries;
    bool taken = false; // holds something in a piece's place, or a feature that wants the cell alone
    int type = 0;
    int effect = 0;
};
} // namespace

std::string generateLevel(uint64_t seed)
{
    std::mt19937_64 rng(seed);
    // Both ends are included. The standard does not fix how the distribution maps the generator's
    // numbers, so a seed may give another level under another standard library.
    auto roll = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const int columns = roll(6, 9), rows = roll(6, 9);
    std::vector<std::vector<Cell>> cells(static_cast<size_t>(rows),
                                         std::vector<Cell>(static_cast<size_t>(columns)));
    auto at = [&](int c, int r) -> Cell& { return cells[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
    // The top row holds nothing but spawners: every later pass stops at rows - 2.
    for (int c = 0; c < columns; ++c)
        at(c, rows - 1).entries = {CodeSpawner, roll(0, 3) == 0 ? roll(1, 15) : 15};

    // A jelly cake and a loop of four moving boards, each in a 2 x 2 block of its own.
    const int cakeColumn = roll(0, columns - 2), cakeRow = roll(2, rows - 2);
    if (roll(0, 1))
    {
        // The cake's code goes into its top left cell alone, but all four cells are marked. With
        // cakeRow at least 2, the lower half stays off row 0.
        for (int dc = 0; dc < 2; ++dc)
            for (int dr = 0; dr < 2; ++dr)
                at(cakeColumn + dc, cakeRow - dr).taken = true;
        at(cakeColumn, cakeRow).entries.insert(at(cakeColumn, cakeRow).entries.end(), {CodeJellyCake, 0});
    }
    const int beltColumn = roll(0, columns - 2), beltRow = roll(1, rows - 3);
    const bool belt = roll(0, 1) && !at(beltColumn, beltRow).taken && !at(beltColumn + 1, beltRow).taken &&
                      !at(beltColumn, beltRow + 1).taken && !at(beltColumn + 1, beltRow + 1).taken;
    if (belt)
    {
        // Each cell points to the next and the last back to the first, which closes the loop. From
        // (2, 3) the path is (3, 3), (3, 4), (2, 4) and (2, 3) again. These cells are not marked
        // taken, so the next pass may add items to them.
        const int loop[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k)
        {
            const int* from = loop[k];
            const int* to = loop[(k + 1) % 4];
            Cell& cell = at(beltColumn + from[0], beltRow + from[1]);
            cell.entries.insert(cell.entries.end(), {CodeTransBoard, 1, beltColumn + to[0], beltRow + to[1]});
        }
    }

    for (int r = 0; r < rows - 1; ++r)
        for (int c = 0; c < columns; ++c)
        {
            Cell& cell = at(c, r);
            if (cell.taken)
                continue;
            auto add = [&](std::initializer_list<int> entry)
            { cell.entries.insert(cell.entries.end(), entry); };
            // Of the 41 values, 18 to 40 leave the cell plain. Items that set taken get no piece
            // of their own in the colour rows below.
            switch (roll(0, 40))
            {
            case 0:
            case 1:
                add({CodeIce, roll(1, 2)});
                break;
            case 2:
                add({CodeSnow, roll(1, 2)}), cell.taken = true;
                break;
            case 3:
                add({CodeVine, 1});
                break;
            case 4:
                if (r == 0)
                    add({CodeCollectionHole, 0});
                break;
            case 5:
                add({CodeChocolate, roll(1, 2)}), cell.taken = true;
                break;
            case 6:
                add({CodeDoubleBox, 0});
                break;
            case 7:
                add({CodeFly, roll(1, 3)});
                break;
            case 8:
                add({CodeEgg, roll(1, 3)}), cell.taken = true;
                break;
            case 9:
                add({CodeChocMachine, 0}), cell.taken = true;
                break;
            case 10:
                add({CodeColourStone, roll(1, 2), roll(1, 4)}), cell.taken = true;
                break;
            case 11:
                add({CodeWhiteChoc, roll(1, 2)}), cell.taken = true;
                break;
            case 12:
                add({CodeJam, 0});
                break;
            case 13:
                add({CodeMagicStone, roll(1, 2), roll(1, 4)}), cell.taken = true;
                break;
            case 14:
                add({CodeNoCell, 0}), cell.taken = true;
                break;
            case 15:
                cell.type = 10;
                break;
            case 16:
                cell.effect = roll(1, 7);
                break;
            case 17:
                add({CodeStartEmpty, 0});
                break;
            default:
                break;
            }
        }

    // A hidden bear needs two iced cells, one above the other.
    const int bearColumn = roll(0, columns - 1), bearRow = roll(1, rows - 2);
    // Checked after the cell rolls, because those can take either cell. The flag is used again
    // below, so randomBear is written only when a candidate was placed.
    const bool bear = roll(0, 1) && !at(bearColumn, bearRow).taken && !at(bearColumn, bearRow - 1).taken;
    if (bear)
    {
        auto& top = at(bearColumn, bearRow).entries;
        top.insert(top.end(), {CodeIce, 1, CodeBearCandidate, 0});
        auto& below = at(bearColumn, bearRow - 1).entries;
        below.insert(below.end(), {CodeIce, 1});
    }

    std::ostringstream out;
    out << "{\"eVersion\":2,\"column\":" << columns << ",\"row\":" << rows << ",\"colorEnable\":";
    const int colours = roll(4, 6);
    std::vector<int> enabled(6, 0);
    for (int i = 0; i < colours; ++i)
        enabled[static_cast<size_t>(i)] = 1;
    out << jsonList(enabled) << ",\"color\":[";
    for (int r = 0; r < rows; ++r)
    {
        // Two numbers per column, type then effect. The comma joins both push_back calls into one
        // loop body; a semicolon there would leave the second outside the loop.
        std::vector<int> flat;
        for (int c = 0; c < columns; ++c)
            flat.push_back(at(c, r).taken ? 0 : at(c, r).type),
                flat.push_back(at(c, r).taken ? 0 : at(c, r).effect);
        out << (r ? "," : "") << jsonList(flat);
    }
    out << "],\"element\":[";
    for (int r = 0; r < rows; ++r)
    {
        out << (r ? "," : "") << "[";
        for (int c = 0; c < columns; ++c)
            out << (c ? "," : "") << jsonList(at(c, r).entries);
        out << "]";
    }
    out << "]";
    if (roll(0, 1))
    {
        const int c1 = roll(0, columns - 1), c2 = roll(0, columns - 1);
        // The halves cannot overlap: with 7 rows, r1 is 3 to 5 and r2 is 0 to 2, so the two ends
        // always differ.
        const int r1 = roll(rows / 2, rows - 2), r2 = roll(0, rows / 2 - 1);
        if (!at(c1, r1).taken && !at(c2, r2).taken)
            out << ",\"transmit\":[[" << c1 << "," << r1 << "," << c2 << "," << r2 << "]]";
    }
    std::vector<int> missions{1, roll(5, 30)};
    if (roll(0, 1))
        missions.insert(missions.end(), {7, roll(1, 3)});
    if (roll(0, 1))
        missions.insert(missions.end(), {roll(0, 1) ? 9 : 11, roll(0, 1) ? 999 : roll(1, 5)});
    if (roll(0, 2) == 0)
        missions.insert(missions.end(), {25, roll(5, 20)});
    if (roll(0, 2) == 0)
        missions.insert(missions.end(), {roll(12, 24), roll(1, 3)});
    out << ",\"mission\":" << jsonList(missions);
    // Three expected entries go with a kind 7 goal of at most 3; a goal of 2 with a single entry
    // is among the texts LevelTest expects to be refused.
    out << ",\"collectExpect\":[1,3,5],\"collectMin\":1";
    if (roll(0, 1))
        out << ",\"PO_MinNum\":" << roll(1, 2);
    if (roll(0, 1))
        out << ",\"chameleon\":[" << roll(2, 4) << ",1]";
    if (roll(0, 1))
        out << ",\"randomElement\":[" << roll(10, 13) << ",1," << roll(10, 13) << ",1]";
    if (bear)
        out << ",\"randomBear\":[1,0]";
    if (roll(0, 1))
        out << ",\"giftRandom\":[" << roll(0, 100) << "," << roll(0, 100) << ",50,50]";
    if (roll(0, 2) == 0)
        out << ",\"colorProbability\":[[0,10,10,10,10,10,10],[5,30,5,5,5,5,5]]";
    out << ",\"eggNum\":" << roll(1, 5);
    // Exactly one of the first two limits is above zero, the first of them in about one level in
    // five.
    if (roll(0, 4) == 0)
        out << ",\"missionLimit\":[" << roll(20, 40) << ",0,100,200,300]";
    else
        out << ",\"missionLimit\":[0," << roll(10, 25) << ",100,200,300]";
    out << "}";
    return out.str();
}
} // namespace matchtest
