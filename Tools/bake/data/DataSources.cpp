/*
 * Reads the level, check-in, common and version files, checks their shape and gathers them in one
 * DataSources. Each reader stops at its first problem and names the file concerned. Once the
 * contents are in, a digest is made over them, and checkDataVersion compares it with the one
 * recorded beside the data version. Contents that no longer match the recorded digest are refused
 * with instructions for updating the version file.
 */
#include "DataSources.h"

#include "Digest.h"
#include "Files.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace bakedata
{
namespace
{

constexpr int kCheckInDays = 7;
constexpr size_t kMissionLimitLength = 5; // time, moves, one, two and three star scores
constexpr size_t kFirstStarScore = 2;
const char* const kMapsFolder = "maps";
const char* const kCheckInFile = "data/checkin.json";
const char* const kCommonFile = "data/common.json";
const char* const kVersionFile = "data/dataversion.json";

// Insisting on an object at the root lets callers use HasMember and [] directly, which rapidjson
// allows only on objects.
bool parseObject(const std::string& text, const std::string& name, rapidjson::Document& doc,
                 std::string& error)
{
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject())
    {
        error = name + ": not a JSON object";
        return false;
    }
    return true;
}

// An empty array passes, so callers check the length themselves. IsInt accepts 32-bit integers
// only; 3.0 fails.
bool isIntArray(const rapidjson::Value& value)
{
    return value.IsArray() &&
           std::all_of(value.Begin(), value.End(), [](const auto& v) { return v.IsInt(); });
}

// Parses the text only to check it and pull out the star scores; the stored text keeps the file's
// exact bytes.
bool readLevel(const fs::path& path, int number, LevelSource& level, std::string& error)
{
    const std::string name = path.filename().string();
    level.level = number;
    if (!readFile(path, level.text))
    {
        error = name + ": cannot be read";
        return false;
    }
    rapidjson::Document doc;
    if (!parseObject(level.text, name, doc, error))
        return false;
    // HasMember has to come first, since [] on a missing member is an assertion failure in
    // rapidjson.
    if (!doc.HasMember("missionLimit") || !isIntArray(doc["missionLimit"]) ||
        doc["missionLimit"].Size() != kMissionLimitLength)
    {
        error = name + ": \"missionLimit\" must hold five integers (time, moves, three star scores)";
        return false;
    }
    // An empty "mission" passes, as zero is an even count.
    if (!doc.HasMember("mission") || !isIntArray(doc["mission"]) || doc["mission"].Size() % 2 != 0)
    {
        error = name + ": \"mission\" must hold pairs of integers (type, target)";
        return false;
    }
    const auto& limit = doc["missionLimit"];
    // The scores follow time and moves: [60, 20, 100, 200, 300] gives 100, 200 and 300.
    for (size_t star = 0; star < 3; ++star)
        level.starScores[star] = limit[static_cast<rapidjson::SizeType>(kFirstStarScore + star)].GetInt();
    return true;
}

// The number of a level file named Level_N.json, or 0 for any other name.
int levelNumber(const std::string& name)
{
    static const std::string kPrefix = "Level_", kSuffix = ".json";
    // The <= demands at least one character between prefix and suffix, so "Level_.json" is refused
    // here and digits[0] below exists.
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return 0;
    const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Six digits at most keep stoi from overflowing. Refusing a leading zero gives each number one
    // spelling, so Level_7 and Level_07 cannot compete for the same place.
    if (digits.size() > 6 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return 0;
    return std::stoi(digits);
}

bool readLevels(const fs::path& maps, std::vector<LevelSource>& levels, std::string& error)
{
    // The map sorts by number, where file names would put Level_10 before Level_2.
    std::map<int, fs::path> files;
    std::error_code ec;
    // If the folder cannot be opened, ec is set and the loop body does not run; the check after
    // the loop reports it.
    for (const auto& entry : fs::directory_iterator(maps, ec))
        if (const int number = levelNumber(entry.path().filename().string());
            number > 0 && entry.is_regular_file())
            files[number] = entry.path();
    if (ec || files.empty())
    {
        error = maps.string() + ": no level files Level_N.json";
        return false;
    }
    // With levels 1, 2 and 4 present, the third turn finds 4 where 3 is expected and names
    // Level_3.json as missing.
    int expected = 1;
    for (const auto& [number, path] : files)
    {
        if (number != expected)
        {
            error = "maps: Level_" + std::to_string(expected) +
                    ".json is missing; levels are numbered from 1 without gaps";
            return false;
        }
        LevelSource level;
        if (!readLevel(path, number, level, error))
            return false;
        levels.push_back(std::move(level));
        ++expected;
    }
    return true;
}

// Tables are appended in file order, and that order later gives them their type numbers. After a
// failure, tables may already hold the ones accepted so far.
bool readCheckIn(const std::string& text, std::vector<std::vector<std::string>>& tables, std::string& error)
{
    rapidjson::Document doc;
    if (!parseObject(text, kCheckInFile, doc, error))
        return false;
    if (!doc.HasMember("tables") || !doc["tables"].IsArray() || doc["tables"].Empty())
    {
        error = std::string(kCheckInFile) + ": \"tables\" must list at least one award table";
        return false;
    }
    const auto& known = knownAwards();
    for (const auto& table : doc["tables"].GetArray())
    {
        if (!table.IsArray() || table.Size() != kCheckInDays)
        {
            error = std::string(kCheckInFile) + ": every award table holds seven days";
            return false;
        }
        std::vector<std::string> days;
        for (const auto& award : table.GetArray())
        {
            // The text must match a known award exactly, including its amount: "Energy=5" passes,
            // "Energy=6" does not.
            if (!award.IsString() || std::find(known.begin(), known.end(), award.GetString()) == known.end())
            {
                error = std::string(kCheckInFile) + ": an award that the check-in dialog cannot show";
                return false;
            }
            days.emplace_back(award.GetString());
        }
        tables.push_back(std::move(days));
    }
    return true;
}

bool readCommon(const std::string& text, DataSources& out, std::string& error)
{
    rapidjson::Document doc;
    if (!parseObject(text, kCommonFile, doc, error))
        return false;
    // checkInUpdateTime is an hour of the day, so 24 is refused and midnight is 0.
    if (!doc.HasMember("id") || !doc["id"].IsInt() || !doc.HasMember("checkInUpdateTime") ||
        !doc["checkInUpdateTime"].IsInt() || doc["checkInUpdateTime"].GetInt() < 0 ||
        doc["checkInUpdateTime"].GetInt() > 23)
    {
        error =
            std::string(kCommonFile) + ": needs an integer \"id\" and an hour 0 to 23 \"checkInUpdateTime\"";
        return false;
    }
    out.commonId = doc["id"].GetInt();
    out.checkInUpdateTime = doc["checkInUpdateTime"].GetInt();
    return true;
}

// Every byte that reaches the configuration database, with the name of its file.
std::string sourcesDigest(const DataSources& sources, const std::string& checkInText,
                          const std::string& commonText)
{
    // Each file contributes its name, its length and its bytes; a level text of "{}" adds
    // "Level_1.json", "2" and "{}", parted by line breaks. The lengths keep text that moves from
    // one file to the next from giving the same digest. The version file is left out, because it
    // stores the digest itself.
    std::string all;
    auto add = [&all](const std::string& name, const std::string& bytes)
    { all += name + '\n' + std::to_string(bytes.size()) + '\n' + bytes; };
    for (const auto& level : sources.levels)
        add("Level_" + std::to_string(level.level) + ".json", level.text);
    add(kCheckInFile, checkInText);
    add(kCommonFile, commonText);
    return sha256Hex(all);
}

// Missing or mistyped members are not reported here. They leave the version at 0 or the recorded
// digest empty, and checkDataVersion then refuses both.
bool readVersion(const std::string& text, DataSources& out, std::string& error)
{
    rapidjson::Document doc;
    if (!parseObject(text, kVersionFile, doc, error))
        return false;
    if (doc.HasMember("dataversion") && doc["dataversion"].IsInt())
        out.dataVersion = doc["dataversion"].GetInt();
    if (doc.HasMember("digest") && doc["digest"].IsString())
        out.recordedDigest = doc["digest"].GetString();
    return true;
}

} // namespace

const std::vector<std::string>& knownAwards()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> kAwards = {"Energy=5",     "Energy=15",    "EnergyTime=1",
                                                     "EnergyTime=2", "EnergyTime=3", "EnergyTime=4",
                                                     "EnergyTime=8"};
    return kAwards;
}

// Levels and tables are appended to out, so it should be passed in fresh.
bool readSources(const std::string& resourcesDir, DataSources& out, std::string& error)
{
    const fs::path root(resourcesDir);
    std::string checkInText, commonText, versionText;
    if (!readLevels(root / kMapsFolder, out.levels, error))
        return false;
    if (!readFile(root / kCheckInFile, checkInText) || !readFile(root / kCommonFile, commonText) ||
        !readFile(root / kVersionFile, versionText))
    {
        error = std::string("cannot read ") + kCheckInFile + ", " + kCommonFile + " or " + kVersionFile;
        return false;
    }
    if (!readCheckIn(checkInText, out.checkIn, error) || !readCommon(commonText, out, error) ||
        !readVersion(versionText, out, error))
        return false;
    // Must follow readLevels, since the digest covers the level texts held in out.
    out.digest = sourcesDigest(out, checkInText, commonText);
    return true;
}

bool checkDataVersion(const DataSources& sources, std::string& error)
{
    const std::string versionFile = std::string("Resources/") + kVersionFile;
    if (sources.dataVersion <= 0)
    {
        error = versionFile + ": needs a positive integer \"dataversion\"";
        return false;
    }
    // Matching digests mean the contents are those recorded with this version, so no raise is
    // needed.
    if (sources.recordedDigest == sources.digest)
        return true;
    // With version 7 and changed contents, the message asks for 8 and quotes the digest to paste
    // in.
    error = "the levels, check-in tables or common row changed, but \"dataversion\" is still " +
            std::to_string(sources.dataVersion) +
            ": players who have this version would keep the old data. Raise \"dataversion\" in " +
            versionFile + " to " + std::to_string(sources.dataVersion + 1) + " and set its \"digest\" to \"" +
            sources.digest + "\"";
    return false;
}

} // namespace bakedata
