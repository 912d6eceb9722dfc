// The format check of a level text: everything the reader relies on, tested before anything is built.
#include "Match/model/LevelDataLoader.h"

#include "Match/element/BlockBase.h"
#include "Match/element/ItemBase.h"

#include <set>
#include <sstream>
#include <utility>

namespace
{
// The limits below bound what a text may ask for; sizes, levels and counts outside them are
// refused before the reader sees them.
constexpr int kMaxBoardSize = 20;
constexpr int kMaxItemLevel = 99;
constexpr int kMaxMissionType = 25;
constexpr int kMaxCount = 1000;
constexpr int kPortalEntryLength = 4;
constexpr int kMissionLimitLength = 5;

// Holds the parsed text and walks it once, key by key. Later tests rely on what earlier ones
// stored, such as the board size and the cells with fixed pieces, so an object serves for a single
// run.
class Checker
{
public:
    // The current size stands in until the text names its own, just as the reader keeps the old
    // size when the keys are missing.
    Checker(const std::string& text, int currentColumns, int currentRows)
        : columns(currentColumns), rows(currentRows)
    {
        doc.Parse(text.c_str());
    }

    bool run()
    {
        // Tested ahead of the object test so that broken JSON gets its own message.
        if (doc.HasParseError())
            return fail("text", "is not JSON");
        if (!doc.IsObject())
            return fail("text", "is not a JSON object");
        // The chain stops at the first failure, so one error is reported. The order carries
        // meaning: the size must be known before anything is placed on the board, and pieces()
        // must fill fixedPieces before elements() looks for holes under them.
        return intKey("eVersion", -kMaxCount, kMaxCount) && size("column", columns) && size("row", rows) &&
               colourSwitches() && pieces() && probabilities() && intKey("PO_MinNum", 0, kMaxCount) &&
               chameleon() && intKey("eggNum", 0, kMaxCount) && elements() && portals() && missions() &&
               pairs("randomElement") && collectSchedule() && pairs("randomBear") && gifts() && limits();
    }

    // Empty until a test fails.
    std::string error;

private:
    // Returns false so that a test can report and refuse in one return statement.
    bool fail(const std::string& where, const std::string& what)
    {
        error = where + ": " + what;
        return false;
    }
    // Needs an object as the root, which run() has made sure of. Null means the key is absent; a
    // key holding JSON null is found and then fails its type test.
    const rapidjson::Value* find(const char* key) const
    {
        auto it = doc.FindMember(key);
        return it == doc.MemberEnd() ? nullptr : &it->value;
    }
    static std::string cell(int column, int row)
    {
        std::ostringstream out;
        out << "(" << column << ", " << row << ")";
        return out.str();
    }
    // Uses the size in force for this text; both coordinates start at 0.
    bool onBoard(int column, int row) const
    {
        return column >= 0 && column < columns && row >= 0 && row < rows;
    }
    // Tested before any GetInt on the entries, since reading another type that way breaks
    // RapidJSON's preconditions. An empty list passes.
    bool intArray(const rapidjson::Value& v) const
    {
        if (!v.IsArray())
            return false;
        for (const auto& n : v.GetArray())
            if (!n.IsInt())
                return false;
        return true;
    }
    // A missing key passes, as the reader has a default or keeps its value. Both bounds are
    // allowed values.
    bool intKey(const char* key, int low, int high)
    {
        const auto* v = find(key);
        if (!v)
            return true;
        if (!v->IsInt())
            return fail(key, "is not an integer");
        if (v->GetInt() < low || v->GetInt() > high)
            return fail(key, "is out of range");
        return true;
    }
    // Overwrites the size only when the key is present and already found in range.
    bool size(const char* key, int& out)
    {
        if (!intKey(key, 1, kMaxBoardSize))
            return false;
        if (const auto* v = find(key))
            out = v->GetInt();
        return true;
    }
    bool colourSwitches()
    {
        const auto* v = find("colorEnable");
        // Apart from collectMin beside collectExpect, this is the one key a text must have.
        if (!v)
            return fail("colorEnable", "is missing, so no colour can be dealt");
        if (!intArray(*v) || v->Size() > kColourCount)
            return fail("colorEnable", "is not a list of at most six integers");
        return true;
    }
    bool pieces()
    {
        const auto* v = find("color");
        if (!v)
            return true;
        // The place in the list is the board row, so a longer list would put pieces off the board.
        // A shorter one just leaves rows without fixed pieces.
        if (!v->IsArray() || static_cast<int>(v->Size()) > rows)
            return fail("color", "is not a list of at most one entry per row");
        for (rapidjson::SizeType row = 0; row < v->Size(); ++row)
        {
            const auto& line = (*v)[row];
            const std::string where = "color row " + std::to_string(row);
            // An even length lets the loop below read k + 1 without a test of its own.
            if (!intArray(line) || line.Size() % 2 != 0)
                return fail(where, "is not an even list of integers");
            // Two integers make one column: on a board 8 columns wide a line may hold up to 16.
            if (static_cast<int>(line.Size() / 2) > columns)
                return fail(where, "names a column off the board");
            for (rapidjson::SizeType k = 0; k < line.Size(); k += 2)
            {
                const int type = line[k].GetInt(), effect = line[k + 1].GetInt();
                if (type < 0 || type > PiecesObstacle || effect < EffectNone || effect > EffectGift)
                    return fail("color " + cell(static_cast<int>(k / 2), static_cast<int>(row)),
                                "has an unknown piece type or effect");
                // Type 0 fixes no piece, so such a cell may still be declared a hole, even when it
                // carries an effect.
                if (type != 0)
                    fixedPieces.insert({static_cast<int>(k / 2), static_cast<int>(row)});
            }
        }
        return true;
    }
    bool probabilities()
    {
        const auto* v = find("colorProbability");
        if (!v)
            return true;
        if (!v->IsArray())
            return fail("colorProbability", "is not a list");
        for (const auto& row : v->GetArray())
            if (!intArray(row) || row.Empty() || row.Size() > kColourCount + 1)
                return fail("colorProbability", "holds a row that is not [step, up to six weights]");
        return true;
    }
    bool chameleon()
    {
        const auto* v = find("chameleon");
        // The reader takes the first two numbers without looking at the size.
        if (v && (!intArray(*v) || v->Size() < 2))
            return fail("chameleon", "is not [step, count]");
        return true;
    }
    // Levels start at 1; a caller may set a lower ceiling than the general one.
    bool itemLevel(int level, const std::string& where, int high = kMaxItemLevel)
    {
        if (level < 1 || level > high)
            return fail(where, "has an item level out of range");
        return true;
    }
    bool elements()
    {
        const auto* v = find("element");
        if (!v)
            return true;
        if (!v->IsArray() || static_cast<int>(v->Size()) > rows)
            return fail("element", "is not a list of at most one entry per row");
        for (rapidjson::SizeType row = 0; row < v->Size(); ++row)
        {
            const auto& line = (*v)[row];
            if (!line.IsArray() || static_cast<int>(line.Size()) > columns)
                return fail("element row " + std::to_string(row),
                            "is not a list of at most one entry per column");
            for (rapidjson::SizeType column = 0; column < line.Size(); ++column)
                if (!elementCell(line[column], static_cast<int>(column), static_cast<int>(row)))
                    return false;
        }
        // Has to wait until all rows are read, because a board may target a cell in a later row.
        return boardsFormLoops();
    }
    // Splits the cell just as the reader does, so both see the same entries.
    bool elementCell(const rapidjson::Value& entries, int c, int r)
    {
        const std::string where = "element " + cell(c, r);
        if (!intArray(entries))
            return fail(where, "is not a list of integers");
        for (rapidjson::SizeType i = 0; i < entries.Size();)
        {
            const int code = entries[i].GetInt();
            const auto length = static_cast<rapidjson::SizeType>(levelElementEntryLength(code));
            // For [14, 2, 22] the second entry starts at 2 and needs two integers, but 2 + 2 is
            // more than 3, so the cell is refused.
            if (i + length > entries.Size())
                return fail(where, "has an entry cut short");
            // No test is needed here: an entry has at least two integers and its full length was
            // just found to fit. Unlike in the reader, parameters beyond the entry's length are 0
            // and not a neighbour's numbers.
            const int p1 = entries[i + 1].GetInt();
            const int p2 = length > 2 ? entries[i + 2].GetInt() : 0;
            const int p3 = length > 3 ? entries[i + 3].GetInt() : 0;
            i += length;
            if (!elementEntry(code, p1, p2, p3, c, r, where))
                return false;
        }
        return true;
    }
    // An insert that finds the cell already in the set reveals the duplicate. Each kind has its
    // own set, so a fly and a moving board may share a cell.
    bool once(std::set<std::pair<int, int>>& taken, int c, int r, const std::string& where, const char* what)
    {
        if (!taken.insert({c, r}).second)
            return fail(where, std::string("holds a second ") + what);
        return true;
    }
    // Tests one entry on its own and notes the cells that later tests compare.
    bool elementEntry(int code, int p1, int p2, int p3, int c, int r, const std::string& where)
    {
        switch (code)
        {
        case CodeNoCell:
            // Works because the pieces were gathered before the elements; a fixed piece needs a
            // cell to stand on.
            if (fixedPieces.count({c, r}))
                return fail(where, "has a fixed piece but no cell");
            holes.insert({c, r});
            return true;
        case CodeIce:
        case CodeSnow:
        case CodeVine:
        case CodeChocolate:
        case CodeEgg:
            return itemLevel(p1, where);
        case CodeWhiteChoc:
            return itemLevel(p1, where, 2);
        case CodeFly:
            return itemLevel(p1, where) && once(flies, c, r, where, "fly");
        case CodeColourStone:
            if (p2 < PiecesColorFirst || p2 > PiecesColorLast)
                return fail(where, "has a colour stone of no colour");
            return itemLevel(p1, where);
        case CodeMagicStone:
            return itemLevel(p1, where);
        case CodeBear:
        {
            // The level also gives the bear's size, so it is capped by the board size before being
            // doubled, which keeps the sums below small.
            if (!itemLevel(p1, where, kMaxBoardSize))
                return false;
            const bool rotated = p2 != 1;
            const int width = rotated ? 2 * p1 : p1, height = rotated ? p1 : 2 * p1;
            // The named cell is the bear's top left corner and rows count upwards, so testing the
            // opposite corner is enough. At (3, 5) with level 2, an upright bear is 2 wide and 4
            // high and reaches (4, 2); a rotated one is 4 wide and 2 high and reaches (6, 4).
            if (!onBoard(c + width - 1, r - height + 1))
                return fail(where, "has a bear that reaches off the board");
            return true;
        }
        case CodeTransBoard:
            // p2 and p3 are the target's column and row. Whether a board lies there can't be told
            // yet; boardsFormLoops() settles it.
            if (!onBoard(p2, p3))
                return fail(where, "has a moving board whose target is off the board");
            if (!once(boardCells, c, r, where, "moving board"))
                return false;
            boards.push_back({{c, r}, {p2, p3}});
            return true;
        case CodeJellyCake:
            // The bottom right part is the farthest from the named cell; if it fits, the other
            // three do too.
            if (!onBoard(c + 1, r - 1))
                return fail(where, "has a jelly cake that reaches off the board");
            return true;
        default:
            // Codes without a rule here pass, unknown ones included; the reader steps over those
            // it doesn't know.
            return true;
        }
    }
    // Every board must feed exactly one board and be fed by exactly one, so that the boards form loops.
    bool boardsFormLoops()
    {
        std::set<std::pair<int, int>> targets;
        for (const auto& [from, to] : boards)
        {
            // Each cell has at most one board and so one target. When the targets are all board
            // cells and no two are equal, each board is also fed once. (0, 0) to (1, 0) and back
            // passes; two boards that both target (1, 0) do not.
            if (!boardCells.count(to))
                return fail("moving board " + cell(from.first, from.second),
                            "targets a cell without a board");
            if (!targets.insert(to).second)
                return fail("moving board " + cell(to.first, to.second), "is the target of two boards");
        }
        return true;
    }
    bool portals()
    {
        const auto* v = find("transmit");
        if (!v)
            return true;
        if (!v->IsArray())
            return fail("transmit", "is not a list");
        // Entries and exits share one set, so an exit can't lie on another portal's entry, and a
        // portal can't lead to its own cell.
        std::set<std::pair<int, int>> ends;
        for (const auto& entry : v->GetArray())
        {
            if (!intArray(entry))
                return fail("transmit", "holds an entry that is not a list of integers");
            // The reader skips such an entry too, so it is harmless and not refused.
            if (entry.Size() != kPortalEntryLength)
                continue;
            const int c1 = entry[0].GetInt(), r1 = entry[1].GetInt(), c2 = entry[2].GetInt(),
                      r2 = entry[3].GetInt();
            if (!onBoard(c1, r1) || !onBoard(c2, r2))
                return fail("transmit " + cell(c1, r1), "names a cell off the board");
            if (!ends.insert({c1, r1}).second || !ends.insert({c2, r2}).second)
                return fail("transmit " + cell(c1, r1), "puts two portal ends on one cell");
        }
        return true;
    }
    bool missions()
    {
        const auto* v = find("mission");
        if (!v)
            return true;
        if (!intArray(*v) || v->Size() % 2 != 0)
            return fail("mission", "is not an even list of integers");
        for (rapidjson::SizeType i = 0; i < v->Size(); i += 2)
        {
            const int type = (*v)[i].GetInt(), target = (*v)[i + 1].GetInt();
            // A target of 0 is allowed. A type named twice is not refused; the reader keeps the
            // last target.
            if (type < 1 || type > kMaxMissionType || target < 0)
                return fail("mission " + std::to_string(type),
                            "is an unknown mission or has a negative target");
        }
        return true;
    }
    // Shared by the lists of pairs whose second number is a count. Only that number has a range
    // here; the first may be any integer.
    bool pairs(const char* key)
    {
        const auto* v = find(key);
        if (!v)
            return true;
        if (!intArray(*v) || v->Size() % 2 != 0)
            return fail(key, "is not an even list of integers");
        // Starts at 1 to visit the second number of each pair.
        for (rapidjson::SizeType i = 1; i < v->Size(); i += 2)
            if ((*v)[i].GetInt() < 0 || (*v)[i].GetInt() > kMaxCount)
                return fail(key, "has a count out of range");
        return true;
    }
    bool collectSchedule()
    {
        const auto* v = find("collectExpect");
        if (!v)
            return true;
        if (!intArray(*v))
            return fail("collectExpect", "is not a list of integers");
        // Asked for here because the reader looks at the minimum only when a schedule is present.
        if (!find("collectMin"))
            return fail("collectExpect", "comes without collectMin");
        return intKey("collectMin", 0, kMaxCount);
    }
    // At least one weight must be above 0, so that the weights have a total to draw from.
    bool gifts()
    {
        const auto* v = find("giftRandom");
        if (!v)
            return true;
        if (!intArray(*v) || v->Size() > 4)
            return fail("giftRandom", "is not a list of at most four integers");
        int sum = 0;
        for (rapidjson::SizeType i = 0; i < 4; ++i)
        {
            // A weight the list leaves out counts as 100: [0, 0, 0] adds up to 100 and passes,
            // while [0, 0, 0, 0] is refused. With the ceiling of 1000000 per weight the sum stays
            // at 4000000 or less and fits an int.
            const int weight = i < v->Size() ? (*v)[i].GetInt() : 100;
            if (weight < 0 || weight > kMaxCount * kMaxCount)
                return fail("giftRandom", "has a weight out of range");
            sum += weight;
        }
        if (sum <= 0)
            return fail("giftRandom", "weights add up to 0");
        return true;
    }
    bool limits()
    {
        const auto* v = find("missionLimit");
        // A longer list passes; the reader uses its first five numbers.
        if (v && (!intArray(*v) || v->Size() < kMissionLimitLength))
            return fail("missionLimit", "is not a list of five integers");
        return true;
    }

    // Owns the values that find() points to, so those pointers hold for the whole run.
    rapidjson::Document doc;
    int columns;
    int rows;
    std::set<std::pair<int, int>> fixedPieces;
    std::set<std::pair<int, int>> holes;
    std::set<std::pair<int, int>> flies;
    std::set<std::pair<int, int>> boardCells;
    // Each moving board as (its own cell, its target cell), in text order.
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> boards;
};
} // namespace

// Builds a fresh checker for each call, so nothing carries over between texts. The caller's error
// is written only on a refusal and is otherwise left as it was.
bool LevelDataLoader::checkLevelText(const std::string& text, int currentColumns, int currentRows,
                                     std::string& error)
{
    Checker checker(text, currentColumns, currentRows);
    if (checker.run())
        return true;
    error = checker.error;
    return false;
}
