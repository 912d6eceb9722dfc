/*
 * Turns a LevelFile into JSON text and back. writeLevel prints the keys in a fixed order and
 * leaves out optional ones that are unset or empty; readLevel sizes the cells first and then fills
 * them through a Reader, which keeps the first error. A cell's elements are one flat list of
 * integers with no separators, so both directions depend on the parameter counts in paramCount:
 * the writer prints the params an entry holds, and the reader uses the count to find where the
 * next entry starts.
 */
#include "LevelFile.h"

#include <algorithm>
#include <map>
#include <sstream>

#include <rapidjson/document.h>

namespace levels
{

namespace
{

// Integers taken after each element code in the level text.
int paramCount(int code)
{
    // The reader steps through a cell by these counts, so a wrong one would make it take
    // parameters for codes. A new element with more than one parameter needs a case here.
    switch (code)
    {
    case kColourStone:
    case kBear:
    case kMagicStone:
        return 2;
    case kBelt:
        return 3;
    default:
        return 1;
    }
}

void writeInts(std::ostringstream& out, const std::vector<int>& values)
{
    out << '[';
    for (size_t i = 0; i < values.size(); ++i)
        out << (i ? "," : "") << values[i];
    out << ']';
}

// A missing tile is written as kNoCell with a 0 to fill its one parameter, and any entries it
// holds are dropped. A plain tile without entries gives an empty list.
std::vector<int> cellInts(const Cell& cell)
{
    if (!cell.tile)
        return {kNoCell, 0};
    std::vector<int> ints;
    for (const Entry& e : cell.entries)
    {
        ints.push_back(e.code);
        ints.insert(ints.end(), e.params.begin(), e.params.end());
    }
    return ints;
}

// One fixed piece anywhere makes writeLevel print the whole "color" table, with 0,0 for the cells
// that have none.
bool anyFixedPiece(const LevelFile& level)
{
    return std::any_of(level.cells.begin(), level.cells.end(),
                       [](const Cell& c) { return c.pieceType || c.pieceEffect; });
}

} // namespace

bool Cell::has(int code) const
{
    return find(code) != nullptr;
}

// Returns the first entry with the code, or null. The pointer leads into entries, so it must not
// be kept across a change to that vector.
const Entry* Cell::find(int code) const
{
    for (const Entry& e : entries)
        if (e.code == code)
            return &e;
    return nullptr;
}

// Makes a full board of default cells, 72 for 9 by 8, and marks the size as known so that
// writeLevel prints it.
LevelFile::LevelFile(int columns_, int rows_)
    : version(kFormatVersion), columns(columns_), rows(rows_), hasSize(true), cells(size_t(columns_ * rows_))
{
}

// Only entries equal to 1 count: {1, 1, 0, 1} gives 3.
int LevelFile::enabledColours() const
{
    return int(std::count(colorEnable.begin(), colorEnable.end(), 1));
}

bool LevelFile::hasMission(int type) const
{
    return std::any_of(missions.begin(), missions.end(), [type](auto& m) { return m.first == type; });
}

// The first entry of the type wins. An absent mission gives 0, the same as a target of 0;
// hasMission tells them apart.
int LevelFile::missionTarget(int type) const
{
    for (auto& [t, target] : missions)
        if (t == type)
            return target;
    return 0;
}

std::string writeLevel(const LevelFile& level)
{
    std::ostringstream out;
    out << "{\n";
    if (level.version)
        out << "  \"eVersion\": " << *level.version << ",\n";
    if (level.hasSize)
        out << "  \"column\": " << level.columns << ",\n  \"row\": " << level.rows << ",\n";
    // "colorEnable" is always written, which keeps the commas right: the optional keys before it
    // end with a comma, and the keys after it begin with one.
    out << "  \"colorEnable\": ";
    writeInts(out, level.colorEnable);
    if (anyFixedPiece(level))
    {
        out << ",\n  \"color\": [";
        for (int r = 0; r < level.rows; ++r)
        {
            // Each row is a flat list of type and effect pairs: three columns with only a type 2
            // piece in the middle give [0,0,2,0,0,0].
            std::vector<int> pairs;
            for (int c = 0; c < level.columns; ++c)
            {
                pairs.push_back(level.at(c, r).pieceType);
                pairs.push_back(level.at(c, r).pieceEffect);
            }
            out << (r ? "," : "") << "\n    ";
            writeInts(out, pairs);
        }
        out << "\n  ]";
    }
    if (level.liquoriceMin)
        out << ",\n  \"PO_MinNum\": " << *level.liquoriceMin;
    if (!level.chameleon.empty())
    {
        out << ",\n  \"chameleon\": ";
        writeInts(out, level.chameleon);
    }
    if (level.eggNum)
        out << ",\n  \"eggNum\": " << *level.eggNum;
    out << ",\n  \"element\": [";
    for (int r = 0; r < level.rows; ++r)
    {
        out << (r ? "," : "") << "\n    [";
        for (int c = 0; c < level.columns; ++c)
        {
            out << (c ? "," : "");
            writeInts(out, cellInts(level.at(c, r)));
        }
        out << ']';
    }
    out << "\n  ]";
    if (!level.portals.empty())
    {
        out << ",\n  \"transmit\": [";
        for (size_t i = 0; i < level.portals.size(); ++i)
        {
            const Portal& p = level.portals[i];
            out << (i ? "," : "");
            writeInts(out, {p.fromColumn, p.fromRow, p.toColumn, p.toRow});
        }
        out << ']';
    }
    // Missions are flattened in order, so {1, 12} and {4, 18} become [1,12,4,18].
    std::vector<int> missions;
    for (auto& [type, target] : level.missions)
    {
        missions.push_back(type);
        missions.push_back(target);
    }
    out << ",\n  \"mission\": ";
    writeInts(out, missions);
    if (!level.randomElement.empty())
    {
        out << ",\n  \"randomElement\": ";
        writeInts(out, level.randomElement);
    }
    if (!level.collectExpect.empty())
    {
        out << ",\n  \"collectExpect\": ";
        writeInts(out, level.collectExpect);
        // readLevel refuses a schedule without "collectMin", so an unset value is written as 1.
        out << ",\n  \"collectMin\": " << level.collectMin.value_or(1);
    }
    if (!level.randomBear.empty())
    {
        out << ",\n  \"randomBear\": ";
        writeInts(out, level.randomBear);
    }
    if (!level.giftRandom.empty())
    {
        out << ",\n  \"giftRandom\": ";
        writeInts(out, level.giftRandom);
    }
    out << ",\n  \"missionLimit\": ";
    writeInts(out, level.missionLimit);
    out << "\n}\n";
    return out.str();
}

namespace
{

using Value = rapidjson::Value;

// Checks and copies JSON values for readLevel. Its methods return false on failure, but the error
// text is what decides: readLevel carries on after a failure and looks at it once at the end.
struct Reader
{
    std::string error;

    // Only the first message is kept, so a later, vaguer one cannot hide the cause. It returns
    // false so that callers can report and leave in one statement.
    bool fail(const std::string& what)
    {
        if (error.empty())
            error = what;
        return false;
    }

    // Appends to out without clearing it, and values read before a bad one stay there. IsInt also
    // refuses 2.0 and numbers too large for an int.
    bool ints(const Value& v, std::vector<int>& out, const char* key)
    {
        if (!v.IsArray())
            return fail(std::string("\"") + key + "\" is not an array");
        for (auto& x : v.GetArray())
        {
            if (!x.IsInt())
                return fail(std::string("\"") + key + "\" holds a value that is not an integer");
            out.push_back(x.GetInt());
        }
        return true;
    }

    bool rowsOf(const Value& v, int rows, const char* key)
    {
        if (!v.IsArray())
            return fail(std::string("\"") + key + "\" is not an array");
        if (int(v.Size()) != rows)
            return fail(std::string("\"") + key + "\" has " + std::to_string(v.Size()) + " rows, the board " +
                        std::to_string(rows));
        return true;
    }

    bool colours(const Value& v, LevelFile& level)
    {
        // The row count is checked before v[r] is used, because rapidjson does not allow an index
        // past the end of an array.
        if (!rowsOf(v, level.rows, "color"))
            return false;
        for (int r = 0; r < level.rows; ++r)
        {
            std::vector<int> pairs;
            if (!ints(v[r], pairs, "color"))
                return false;
            if (int(pairs.size()) != 2 * level.columns)
                return fail("\"color\" row " + std::to_string(r) + " is not one pair a column");
            for (int c = 0; c < level.columns; ++c)
            {
                // Column 2 takes pairs[4] as its type and pairs[5] as its effect.
                level.at(c, r).pieceType = pairs[2 * c];
                level.at(c, r).pieceEffect = pairs[2 * c + 1];
            }
        }
        return true;
    }

    bool elements(const Value& v, LevelFile& level)
    {
        if (!rowsOf(v, level.rows, "element"))
            return false;
        for (int r = 0; r < level.rows; ++r)
        {
            if (!v[r].IsArray() || int(v[r].Size()) != level.columns)
                return fail("\"element\" row " + std::to_string(r) + " is not one cell a column");
            for (int c = 0; c < level.columns; ++c)
            {
                std::vector<int> ints_;
                if (!ints(v[r][c], ints_, "element"))
                    return false;
                Cell& cell = level.at(c, r);
                // The loop has no step of its own: i moves past the code and then past its
                // parameters. A belt followed by an element with one parameter takes i from 0 to 4
                // to 6.
                for (size_t i = 0; i < ints_.size();)
                {
                    int code = ints_[i++];
                    int n = paramCount(code);
                    // i is already past the code here. A bear with a single integer after it gives
                    // 1 + 2 > 2 and is refused before the copy below could run past the end.
                    if (i + size_t(n) > ints_.size())
                        return fail("an \"element\" entry on (" + std::to_string(c) + ", " +
                                    std::to_string(r) + ") is cut short");
                    Entry e{code, std::vector<int>(ints_.begin() + long(i), ints_.begin() + long(i) + n)};
                    i += size_t(n);
                    // kNoCell becomes the tile flag and its parameter is dropped, so it never
                    // appears among the entries; cellInts puts it back when writing.
                    if (code == kNoCell)
                        cell.tile = false;
                    else
                        cell.entries.push_back(std::move(e));
                }
            }
        }
        return true;
    }

    // The even length lets readLevel take values two at a time without checking the second.
    bool pairs(const Value& v, std::vector<int>& out, const char* key)
    {
        if (!ints(v, out, key))
            return false;
        return out.size() % 2 == 0 || fail(std::string("\"") + key + "\" has an odd length");
    }
};

} // namespace

ReadResult readLevel(const std::string& text)
{
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    if (doc.HasParseError() || !doc.IsObject())
        return {{}, "the text is not a JSON object"};
    Reader rd;
    LevelFile level;
    // A missing key gives an empty optional and no error; a key of the wrong type gives an empty
    // one too, but records an error that fails the whole read.
    auto intKey = [&](const char* key) -> std::optional<int>
    {
        if (!doc.HasMember(key))
            return {};
        if (!doc[key].IsInt())
        {
            rd.fail(std::string("\"") + key + "\" is not an integer");
            return {};
        }
        return doc[key].GetInt();
    };
    level.version = intKey("eVersion");
    auto columns = intKey("column");
    auto rows = intKey("row");
    // The size counts as given only when both keys are there; each missing side falls back to
    // kMaxSide on its own.
    level.hasSize = columns && rows;
    level.columns = columns.value_or(kMaxSide);
    level.rows = rows.value_or(kMaxSide);
    // Checked before the cells are allocated: the limits keep the product at 4096 or less, so it
    // cannot overflow.
    if (level.columns < 1 || level.rows < 1 || level.columns > 64 || level.rows > 64)
        return {{}, "the board size is out of range"};
    // The cells must exist before "color" and "element" are read, since both write into them
    // through level.at.
    level.cells.assign(size_t(level.columns * level.rows), Cell{});
    if (doc.HasMember("colorEnable"))
        rd.ints(doc["colorEnable"], level.colorEnable, "colorEnable");
    if (doc.HasMember("color"))
        rd.colours(doc["color"], level);
    level.liquoriceMin = intKey("PO_MinNum");
    if (doc.HasMember("chameleon"))
        rd.ints(doc["chameleon"], level.chameleon, "chameleon");
    level.eggNum = intKey("eggNum");
    if (doc.HasMember("element"))
        rd.elements(doc["element"], level);
    if (doc.HasMember("transmit"))
    {
        const Value& t = doc["transmit"];
        if (!t.IsArray())
            rd.fail("\"transmit\" is not an array");
        else
            for (auto& p : t.GetArray())
            {
                std::vector<int> four;
                // When ints has already failed, its more exact message stays and the general one
                // below is ignored; the general one shows only for a wrong number of integers.
                if (rd.ints(p, four, "transmit") && four.size() == 4)
                    level.portals.push_back({four[0], four[1], four[2], four[3]});
                else
                    rd.fail("a \"transmit\" entry is not four integers");
            }
    }
    std::vector<int> missions;
    // A list that fails the pair check adds no missions, so the loop never reads past its end.
    if (doc.HasMember("mission") && rd.pairs(doc["mission"], missions, "mission"))
        for (size_t i = 0; i < missions.size(); i += 2)
            level.missions.push_back({missions[i], missions[i + 1]});
    if (doc.HasMember("randomElement"))
        rd.pairs(doc["randomElement"], level.randomElement, "randomElement");
    if (doc.HasMember("collectExpect"))
    {
        rd.ints(doc["collectExpect"], level.collectExpect, "collectExpect");
        // "collectMin" is read only beside a schedule; on its own it is ignored.
        level.collectMin = intKey("collectMin");
        if (!level.collectMin)
            rd.fail("\"collectExpect\" without \"collectMin\"");
    }
    if (doc.HasMember("randomBear"))
        rd.pairs(doc["randomBear"], level.randomBear, "randomBear");
    if (doc.HasMember("giftRandom"))
        rd.ints(doc["giftRandom"], level.giftRandom, "giftRandom");
    if (doc.HasMember("missionLimit"))
        rd.ints(doc["missionLimit"], level.missionLimit, "missionLimit");
    // Any error throws away the partly filled level, so the caller gets an empty one with the
    // message.
    if (!rd.error.empty())
        return {{}, rd.error};
    return {std::move(level), {}};
}

} // namespace levels
