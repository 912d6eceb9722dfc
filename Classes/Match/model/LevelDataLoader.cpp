/*
 * Reads a level's JSON text in two ways. A full load sets the board size, resets the store and
 * hands each key's value to its own parse step, which writes pieces, items, missions and limits
 * into the store. Those steps hardly test types, so the text must have passed checkLevelText
 * first. The second way tallies which elements a level uses; it touches no store and tests the
 * types itself. Both walk element cells by levelElementEntryLength, so the length of an entry is
 * decided in one place.
 */
#include "Match/model/LevelDataLoader.h"

#include "Match/model/MatchDataPool.h"

#include <algorithm>

namespace
{
// Up to this format version a spawner's parameter is ignored and it drops all kinds; see
// CodeSpawner below.
constexpr int kSpawnerAllKindsUpToVersion = 1;
// The format check has its own copies of these two lengths, and they must agree, or a text could
// pass there and be read differently here.
constexpr int kPortalEntryLength = 4;
constexpr int kMissionLimitLength = 5;

// Codes of "randomElement" and the effects they scatter.
int effectOfRandomCode(int code)
{
    switch (code)
    {
    case 10:
        return EffectRowLine;
    case 11:
        return EffectColumnLine;
    case 12:
        return EffectBomb;
    case 13:
        return EffectColor;
    // The caller drops unknown codes by testing the result for 0, so EffectNone has to stay 0.
    default:
        return EffectNone;
    }
}

// Looks up a top-level key and gives null when it is absent. The pointer leads into the document,
// so it is valid only while the document lives.
const rapidjson::Value* member(const rapidjson::Document& doc, const char* key)
{
    // FindMember may be called on an object only; a text that failed to parse leaves a null value
    // here.
    if (!doc.IsObject())
        return nullptr;
    auto it = doc.FindMember(key);
    return it == doc.MemberEnd() ? nullptr : &it->value;
}
} // namespace

// The walkers of a cell step by this number, so it must stay above 0 or they would not end.
// Unknown codes count as a code and one parameter. For example, [14, 2, 27, 1, 3] splits into a
// 2-long ice entry and a 3-long colour stone entry.
int levelElementEntryLength(int code)
{
    switch (code)
    {
    case CodeColourStone:
    case CodeBear:
    case CodeMagicStone:
        return 3;
    case CodeTransBoard:
        return 4;
    default:
        return 2;
    }
}

// Version and size come first, then the reset of the store, then the steps that fill it. Moving a
// step above initData would let the reset run over what it wrote, and parseElementData needs the
// version already set.
void LevelDataLoader::loadLevelFromDataString(std::string text)
{
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    // Without this key the version stays as it was, 0 in a new loader, which selects the old
    // spawner rule.
    if (const auto* v = member(doc, "eVersion"))
        version = v->GetInt();
    if (const auto* v = member(doc, "column"))
        TotalNumColumns = v->GetInt();
    if (const auto* v = member(doc, "row"))
        TotalNumRows = v->GetInt();
    dataPool->initData();
    if (const auto* v = member(doc, "colorEnable"))
    {
        // Colours the text does not name are off, not left over from the previous level.
        std::fill(dataPool->colorEnable, dataPool->colorEnable + kColourCount, 0);
        // Counted afresh for each list, and only an exact 1 counts as on: [1, 0, 1, 1] gives a
        // total of 3 and leaves the later slots at 0.
        MatchDataPool::S_TotalColor = 0;
        for (rapidjson::SizeType i = 0; i < v->Size() && i < kColourCount; ++i)
        {
            dataPool->colorEnable[i] = (*v)[i].GetInt();
            if (dataPool->colorEnable[i] == 1)
                ++MatchDataPool::S_TotalColor;
        }
    }
    if (const auto* v = member(doc, "color"))
        parseColorData(*v);
    if (const auto* v = member(doc, "colorProbability"))
        parseColorProbability(*v);
    // For this number, the chameleon pair and the egg number, a missing key writes a default, so
    // no value of an earlier level survives.
    const auto* obstacleMin = member(doc, "PO_MinNum");
    dataPool->setPiecesObstacleMinNum(obstacleMin ? obstacleMin->GetInt() : 0);
    if (const auto* v = member(doc, "chameleon"))
    {
        // Both entries are read without a size test; the check refuses a list shorter than two.
        dataPool->setChameleonStep((*v)[0].GetInt());
        dataPool->setChameleonNum((*v)[1].GetInt());
    }
    else
    {
        dataPool->setChameleonStep(0);
        dataPool->setChameleonNum(0);
    }
    const auto* eggs = member(doc, "eggNum");
    dataPool->setEggCreateNum(eggs ? eggs->GetInt() : 4);
    if (const auto* v = member(doc, "element"))
        parseElementData(*v);
    if (const auto* v = member(doc, "transmit"))
        parseTransmitData(*v);
    if (const auto* v = member(doc, "mission"))
        parseMissionData(*v);
    if (const auto* v = member(doc, "randomElement"))
        parseRandomElementData(*v);
    // The minimum is read only beside a schedule; collectMin on its own has no effect.
    if (const auto* v = member(doc, "collectExpect"))
    {
        parseCollectExpectData(*v);
        if (const auto* min = member(doc, "collectMin"))
            dataPool->setCollectMinNum(min->GetInt());
    }
    if (const auto* v = member(doc, "randomBear"))
        parseRandomBearData(*v);
    if (const auto* v = member(doc, "giftRandom"))
        parseGiftRandomData(*v);
    if (const auto* v = member(doc, "missionLimit"))
        parseMissionLimitData(*v);
}

// Each row is a flat list of (type, effect) pairs, one pair per column. In row 4, [3, 0, 0, 2]
// makes a piece of type 3 at (0, 4) and notes effect 2 for (1, 4), where no piece is fixed.
void LevelDataLoader::parseColorData(const rapidjson::Value& value)
{
    for (rapidjson::SizeType row = 0; row < value.Size(); ++row)
    {
        const auto& pairs = value[row];
        // Testing k + 1 keeps the pair inside the list; Size() - 1 would wrap round on an empty
        // row, as the type is unsigned.
        for (rapidjson::SizeType k = 0; k + 1 < pairs.Size(); k += 2)
        {
            const int column = static_cast<int>(k / 2);
            const int type = pairs[k].GetInt();
            const int effect = pairs[k + 1].GetInt();
            if (type != 0)
            {
                dataPool->createPiecesAtColumnRow(column, static_cast<int>(row), type, effect);
                // Types that map to a collect mission are tallied as they are placed; a result of
                // 0 means there is none.
                if (int mission = MatchDataPool::getCollectMissionTypeOfPiecesType(type))
                    dataPool->collectOnBoardMap[mission] += 1;
            }
            else if (effect != 0)
                dataPool->pendingEffectList.emplace_back(column, static_cast<int>(row), effect);
        }
    }
}

// Rows are appended in text order with their first number, the step, still in front of the
// weights.
void LevelDataLoader::parseColorProbability(const rapidjson::Value& value)
{
    for (const auto& row : value.GetArray())
    {
        std::vector<int> weights;
        for (const auto& n : row.GetArray())
            weights.push_back(n.GetInt());
        dataPool->colorProbabilityList.push_back(std::move(weights));
    }
}

// The outer index is the board row and the inner one the column, while positions are passed on as
// column first, then row.
void LevelDataLoader::parseElementData(const rapidjson::Value& value)
{
    for (rapidjson::SizeType row = 0; row < value.Size(); ++row)
        for (rapidjson::SizeType column = 0; column < value[row].Size(); ++column)
            parseElementCell(value[row][column], static_cast<int>(column), static_cast<int>(row));
}

// One cell can hold several entries back to back, and they are applied in text order. Items that
// later code must find by kind go into a list of the store as well as onto the cell, as the same
// pointer.
void LevelDataLoader::parseElementCell(const rapidjson::Value& entries, int c, int r)
{
    MatchDataPool& pool = *dataPool;
    rapidjson::SizeType i = 0;
    while (i < entries.Size())
    {
        const int code = entries[i].GetInt();
        // The parameters are read ahead blindly, with 0 past the end, so a short entry sees its
        // neighbour's numbers. In [14, 2, 22, 1] the ice entry has p1 = 2 but p2 = 22, the next
        // code. A case may use no more parameters than levelElementEntryLength grants its code.
        const int p1 = i + 1 < entries.Size() ? entries[i + 1].GetInt() : 0;
        const int p2 = i + 2 < entries.Size() ? entries[i + 2].GetInt() : 0;
        const int p3 = i + 3 < entries.Size() ? entries[i + 3].GetInt() : 0;
        // Moved on before the switch, so an unknown code is stepped over too.
        i += static_cast<rapidjson::SizeType>(levelElementEntryLength(code));
        switch (code)
        {
        case CodeSpawner:
        {
            auto* spawner = new ItemPiecesCreate(c, r);
            spawner->setItemLevel(version > kSpawnerAllKindsUpToVersion ? p1 : kAllDropKinds);
            pool.addItemAtColumnRow(spawner, c, r);
            pool.piecesCreateList.push_back(spawner);
            break;
        }
        case CodeNoCell:
            pool.destroyTileAt(c, r);
            break;
        case CodeStartEmpty:
            pool.startEmptyList.emplace_back(c, r);
            break;
        case CodeIce:
            pool.addItemAtColumnRow(new ItemIceCake(p1), c, r);
            break;
        case CodeSnow:
            pool.addItemAtColumnRow(new ItemSnowCake(p1), c, r);
            break;
        case CodeVine:
            pool.addItemAtColumnRow(new ItemVine(p1), c, r);
            break;
        case CodeCollectionHole:
            pool.addItemAtColumnRow(new ItemCollectionHole(c, r), c, r);
            break;
        case CodeChocolate:
        {
            auto* chocolate = new ItemChocolate(p1);
            pool.addItemAtColumnRow(chocolate, c, r);
            pool.chocolateList.push_back(chocolate);
            break;
        }
        case CodeDoubleBox:
            pool.addItemAtColumnRow(new ItemDoubleBox(c, r), c, r);
            break;
        case CodeFly:
            pool.addItemAtColumnRow(new ItemFly(p1), c, r);
            break;
        case CodeEgg:
        {
            auto* egg = new ItemEgg(c, r, p1);
            pool.addItemAtColumnRow(egg, c, r);
            pool.eggList.push_back(egg);
            break;
        }
        case CodeChocMachine:
        {
            auto* machine = new ItemChocMachine(c, r);
            pool.addItemAtColumnRow(machine, c, r);
            pool.chocMachineList.push_back(machine);
            break;
        }
        case CodeColourStone:
            pool.addItemAtColumnRow(new ItemColourStone(p1, p2), c, r);
            break;
        case CodeBear:
        {
            auto* bear = new ItemBearBottomIce(p1);
            // Any second parameter but 1 means rotated. The format check uses the same test to
            // work out the bear's reach, so change both together.
            bear->setPositionAndRotate(c, r, p2 != 1);
            pool.addItemAtColumnRow(bear, c, r);
            pool.bearBottomIceList.push_back(bear);
            break;
        }
        case CodeBearCandidate:
            pool.bearCandidateList.emplace_back(c, r);
            break;
        case CodeTransBoard:
        {
            // p1 is passed through as it is; p2 and p3 are the column and row of the cell the
            // board moves to.
            auto* board = new ItemTransBoard(c, r, p1, p2, p3);
            pool.addItemAtColumnRow(board, c, r);
            pool.transBoardList.push_back(board);
            break;
        }
        case CodeWhiteChoc:
        {
            auto* white = new ItemWhiteChoc(p1);
            pool.addItemAtColumnRow(white, c, r);
            pool.whiteChocList.push_back(white);
            break;
        }
        case CodeJellyCake:
        {
            // The entry names the top left cell of a 2 by 2 cake. That part is made first, with no
            // leader, because the other three need a pointer to it.
            auto* first = new ItemJellyCake(nullptr, CornerTopLeft);
            pool.addItemAtColumnRow(first, c, r);
            const struct
            {
                // Rows count upwards, so the lower parts have dr = -1. A cake at (3, 5) also
                // covers (4, 5), (4, 4) and (3, 4).
                int dc, dr, corner;
            } others[] = {{1, 0, CornerTopRight}, {1, -1, CornerBottomRight}, {0, -1, CornerBottomLeft}};
            for (const auto& o : others)
            {
                auto* part = new ItemJellyCake(first, o.corner);
                pool.addItemAtColumnRow(part, c + o.dc, r + o.dr);
                first->addRelatedJellyCake(part);
            }
            // Just the leading part is listed; the others are reached through it.
            pool.jellyCakeList.push_back(first);
            break;
        }
        case CodeJam:
            pool.addItemAtColumnRow(new ItemJam(c, r), c, r);
            pool.setExistJamNum(pool.getExistJamNum() + 1);
            break;
        case CodeMagicStone:
            pool.addItemAtColumnRow(new ItemMagicStone(p1, p2), c, r);
            break;
        default:
            break;
        }
    }
}

// Each entry is [entry column, entry row, exit column, exit row]. Both ends become items that know
// the other's cell, but only exits join transmitList.
void LevelDataLoader::parseTransmitData(const rapidjson::Value& value)
{
    MatchDataPool& pool = *dataPool;
    for (const auto& entry : value.GetArray())
    {
        // The format check skips entries of another length as well, so their cells were never
        // tested against the board.
        if (entry.Size() != kPortalEntryLength)
            continue;
        const int c1 = entry[0].GetInt(), r1 = entry[1].GetInt(), c2 = entry[2].GetInt(),
                  r2 = entry[3].GetInt();
        pool.addItemAtColumnRow(new ItemTransmit(c1, r1, c2, r2, TransmitEntry), c1, r1);
        auto* exit = new ItemTransmit(c2, r2, c1, r1, TransmitExit);
        pool.addItemAtColumnRow(exit, c2, r2);
        pool.transmitList.push_back(exit);
        // Keeps the exits ordered by row, then by column, both rising: exits at (5, 2), (1, 3) and
        // (0, 2) end up as (0, 2), (5, 2), (1, 3).
        std::stable_sort(pool.transmitList.begin(), pool.transmitList.end(),
                         [](ItemTransmit* a, ItemTransmit* b) {
                             return a->getRow() != b->getRow() ? a->getRow() < b->getRow()
                                                               : a->getColumn() < b->getColumn();
                         });
    }
}

// The list holds (type, target) pairs. A type named twice keeps its last target, and its progress
// starts at 0.
void LevelDataLoader::parseMissionData(const rapidjson::Value& value)
{
    for (rapidjson::SizeType i = 0; i + 1 < value.Size(); i += 2)
    {
        const int type = value[i].GetInt();
        const int target = value[i + 1].GetInt();
        dataPool->missionTargetMap[type] = target;
        dataPool->missionProgressMap[type] = 0;
        if (type == MissionCollectA || type == MissionCollectB)
            dataPool->setIsCollectMission(true);
        if (type == MissionChocolate && target == kAllChocolateTarget)
            dataPool->setNeedRemoveAllChocolate(true);
    }
}

// Pairs of code and count. Code 12 with count 3 becomes (EffectBomb, 3); pairs with an unknown
// code are dropped.
void LevelDataLoader::parseRandomElementData(const rapidjson::Value& value)
{
    for (rapidjson::SizeType i = 0; i + 1 < value.Size(); i += 2)
        if (int effect = effectOfRandomCode(value[i].GetInt()))
            dataPool->randomEffectList.emplace_back(effect, value[i + 1].GetInt());
}

void LevelDataLoader::parseCollectExpectData(const rapidjson::Value& value)
{
    // Keys start at 1, so the first number of the list is stored under 1, not 0.
    for (rapidjson::SizeType k = 0; k < value.Size(); ++k)
        dataPool->collectExpectMap[static_cast<int>(k) + 1] = value[k].GetInt();
}

void LevelDataLoader::parseRandomBearData(const rapidjson::Value& value)
{
    for (rapidjson::SizeType i = 0; i + 1 < value.Size(); i += 2)
        dataPool->randomBearList.emplace_back(value[i].GetInt(), value[i + 1].GetInt());
}

void LevelDataLoader::parseGiftRandomData(const rapidjson::Value& value)
{
    // A list shorter than four leaves the remaining weights as they are in the store.
    for (rapidjson::SizeType k = 0; k < value.Size() && k < 4; ++k)
        dataPool->giftRandomWeights[k] = value[k].GetInt();
}

void LevelDataLoader::parseMissionLimitData(const rapidjson::Value& value)
{
    if (value.Size() < kMissionLimitLength)
        return;
    // The order is fixed: time, steps, then the scores for one, two and three stars. Further
    // numbers are ignored.
    dataPool->setTimeLimit(MTSafeType<int>(value[0].GetInt()));
    dataPool->setStepLimit(MTSafeType<int>(value[1].GetInt()));
    dataPool->setOneStarScore(MTSafeType<int>(value[2].GetInt()));
    dataPool->setTwoStarScore(MTSafeType<int>(value[3].GetInt()));
    dataPool->setThreeStarScore(MTSafeType<int>(value[4].GetInt()));
}

// Adds to the counts it is given without clearing them, so one map can sum up several levels.
// Malformed parts are skipped instead of refused, which lets it run on a text that was not
// checked.
void LevelDataLoader::loadElementTypeWithData(std::string& text, std::map<int, int>& counts)
{
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    if (!doc.IsObject())
        return;
    auto ints = [](const rapidjson::Value& v) { return v.IsArray(); };
    if (const auto* color = member(doc, "color"); color && ints(*color))
        for (const auto& row : color->GetArray())
            for (rapidjson::SizeType k = 0; row.IsArray() && k + 1 < row.Size(); k += 2)
            {
                if (!row[k].IsInt() || !row[k + 1].IsInt())
                    continue;
                // A pair can count twice, once for its type and once for its effect. These keys
                // share the map with the element codes, so a new element code must not reuse them.
                if (row[k].GetInt() == PiecesObstacle)
                    counts[20] += 1;
                if (row[k + 1].GetInt() == EffectChameleon)
                    counts[21] += 1;
                if (row[k + 1].GetInt() == EffectGift)
                    counts[32] += 1;
            }
    if (const auto* element = member(doc, "element"); element && ints(*element))
        for (const auto& row : element->GetArray())
        {
            if (!row.IsArray())
                continue;
            for (const auto& cell : row.GetArray())
            {
                if (!cell.IsArray())
                    continue;
                // A value that is not an integer ends the walk of this cell. An entry cut short
                // still counts by its code, as no parameter is read.
                for (rapidjson::SizeType i = 0; i < cell.Size() && cell[i].IsInt();)
                {
                    const int code = cell[i].GetInt();
                    counts[code] += 1;
                    i += static_cast<rapidjson::SizeType>(levelElementEntryLength(code));
                }
            }
        }
    // Portals count once per level, however many there are, under -1, which is no element code.
    if (const auto* transmit = member(doc, "transmit"); transmit && transmit->IsArray() && !transmit->Empty())
        counts[-1] += 1;
    // The settings below add one to the same keys as the elements they bring in, so a level that
    // only deals them later is still counted. A text with two fixed obstacles and PO_MinNum gives
    // counts[20] = 3.
    if (member(doc, "PO_MinNum"))
        counts[20] += 1;
    if (member(doc, "chameleon"))
        counts[21] += 1;
    if (member(doc, "randomBear"))
        counts[28] += 1;
}
