// A bot plays levels through the real level scene by touches alone, and whenever the board waits
// for input checks that the screen shows what the match engine holds: one sprite for each piece and
// item, on its cell with its picture, no stray sprite, and the engine's moves, score and mission
// counts in the heads-up display. It picks among the engine's own possible swaps, special swaps
// first, so that every kind of special swap is made.
//
// By default it plays a few levels that, found by reading every level, together hold every item
// kind, piece kind and mission of the campaign, and then the few games, found by playing on the
// match engine alone, that make the kinds of special swap still missing. QUILLMERE_BOT_LEVELS=all
// (or "12", "40-80", "3,7,9") plays those levels to their end instead; QUILLMERE_BOT_SEED changes
// the seeds. A failure names the level, its seed and the swap, which is all it takes to play the
// same game again.
#include "support/EngineHarness.h"
#include "support/LevelScreen.h"

#include "UI/Game/BoardGeometry.h"
#include "UI/Game/SceneGame.h"

#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "Engine/base/Random.h"
#include "Engine/scene/Director.h"
#include "GameData/DataGame.h"
#include "Match/control/GameDirector.h"
#include "Match/element/BlockBase.h"
#include "Match/element/ItemBase.h"
#include "Match/element/MatchItem.h"
#include "Match/model/MatchChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace testsupport;

namespace
{

// The tutorials are done, so no level waits for a guided swap.
constexpr int kGuidesDone = 8;
// Enough swaps on each covering level for its features to react and special pieces to meet.
constexpr int kCoveringSwaps = 14;
// A level played to its end never takes more; the longest allows 40 moves.
constexpr int kMostSwaps = 60;
// The display counts a mission when its flying icon (or bear) arrives, up to three seconds after
// the engine has.
constexpr float kSettlingSeconds = 3.0f;
constexpr float kResultSeconds = 1.5f;
// As long as the scene waits for a turn to end.
constexpr float kTurnSeconds = 30;
constexpr unsigned long long kSeedsPerBase = 1000;
constexpr unsigned long long kGamesApart = 1000;
// Games of each level tried on the engine alone before a special swap counts as never made.
constexpr int kMostGames = 10;

// The special swaps of the match engine, by the kind it reports.
const std::map<int, const char*> kSpecialSwaps = {
    {SwapLineWithLine, "line with line"},
    {SwapBombWithRowLine, "bomb with row line"},
    {SwapBombWithColumnLine, "bomb with column line"},
    {SwapBombWithBomb, "bomb with bomb"},
    {SwapColorWithNormal, "colour with plain"},
    {SwapColorWithRowLine, "colour with row line"},
    {SwapColorWithColumnLine, "colour with column line"},
    {SwapColorWithBomb, "colour with bomb"},
    {SwapColorWithColor, "colour with colour"},
};

bool isLine(int effect)
{
    return effect == EffectRowLine || effect == EffectColumnLine;
}

// Plain pieces, chameleons and gift boxes match as plain pieces.
bool isPlain(int effect)
{
    return effect == EffectNone || effect == EffectChameleon || effect == EffectGift;
}

// The special swap that the engine makes of two pieces, as it decides it; SwapNone for a plain swap.
int specialSwapKind(int first, int second)
{
    if (second == EffectColor && first != EffectColor)
        std::swap(first, second);
    if (first == EffectColor)
    {
        if (isPlain(second))
            return SwapColorWithNormal;
        if (second == EffectColor)
            return SwapColorWithColor;
        if (second == EffectBomb)
            return SwapColorWithBomb;
        return second == EffectRowLine ? SwapColorWithRowLine : SwapColorWithColumnLine;
    }
    if (isLine(first) && isLine(second))
        return SwapLineWithLine;
    if (second == EffectBomb && isLine(first))
        std::swap(first, second);
    if (first == EffectBomb && second == EffectBomb)
        return SwapBombWithBomb;
    if (first == EffectBomb && isLine(second))
        return second == EffectRowLine ? SwapBombWithRowLine : SwapBombWithColumnLine;
    return SwapNone;
}

int specialSwapKind(const MatchSwap& swap)
{
    return specialSwapKind(swap.piecesA->getEffectType(), swap.piecesB->getEffectType());
}

// What a board holds, in words a failure can show: item kinds, piece kinds, special pieces and
// missions.
using Features = std::set<std::string>;

std::string itemFeature(int type)
{
    return "item " + std::to_string(type);
}

void addBoardFeatures(Features& features)
{
    GameDirector* director = GameDirector::getInstance();
    for (int c = 0; c < TotalNumColumns; ++c)
        for (int r = 0; r < TotalNumRows; ++r)
        {
            if (const Pieces* piece = director->piecesAtColumnRow(c, r))
            {
                if (piece->getPiecesType() > PiecesColorLast)
                    features.insert("piece " + std::to_string(piece->getPiecesType()));
                if (piece->getEffectType() != EffectNone)
                    features.insert("effect " + std::to_string(piece->getEffectType()));
            }
            if (MatchItem* stack = director->itemsAtColumnRow(c, r))
                for (const ItemBase* item : stack->getItems())
                    features.insert(itemFeature(item->getItemType()));
        }
    for (const auto& [mission, target] : *director->getMissionTarget())
        features.insert("mission " + std::to_string(mission));
}

struct LevelFeatures
{
    int level = 0;
    int moves = 0;
    Features features;
};

// Reads every level as the match engine does, with the board it deals at the start.
std::vector<LevelFeatures> readCampaign(std::string& refused)
{
    std::vector<LevelFeatures> campaign;
    const int count = CDataGame::getInstance()->getTotalLevelCurrentVersion();
    for (int level = 1; level <= count; ++level)
    {
        GameDirector* director = GameDirector::getInstance();
        director->setChessBoardSeed(static_cast<unsigned long long>(level));
        if (!director->loadLevelData(CDataGame::getInstance()->getStageConfig(level)->getdata(), MatchVec2()))
            refused += "level " + std::to_string(level) + ": " + director->getLoadError() + "\n";
        LevelFeatures read;
        read.level = level;
        read.moves = director->getRemainStep();
        addBoardFeatures(read.features);
        campaign.push_back(read);
        GameDirector::exitGame();
    }
    return campaign;
}

// Few levels that together hold every feature of the campaign: each pick adds the most features
// still missing, the shorter level first.
std::vector<int> coveringLevels(const std::vector<LevelFeatures>& campaign)
{
    Features missing;
    for (const LevelFeatures& level : campaign)
        missing.insert(level.features.begin(), level.features.end());
    std::vector<int> chosen;
    while (!missing.empty())
    {
        const LevelFeatures* best = nullptr;
        size_t bestGain = 0;
        for (const LevelFeatures& level : campaign)
        {
            const size_t gain =
                std::count_if(level.features.begin(), level.features.end(),
                              [&missing](const std::string& f) { return missing.count(f) > 0; });
            if (gain > bestGain || (gain == bestGain && gain > 0 && level.moves < best->moves))
                best = &level, bestGain = gain;
        }
        chosen.push_back(best->level);
        for (const std::string& feature : best->features)
            missing.erase(feature);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// "all", "12", "40-80" or "3,7,9"; empty when the variable is not set.
std::vector<int> levelsAskedFor(int count)
{
    const char* asked = std::getenv("QUILLMERE_BOT_LEVELS");
    std::vector<int> levels;
    if (!asked || !*asked)
        return levels;
    std::string text = asked;
    if (text == "all")
        text = "1-" + std::to_string(count);
    std::stringstream parts(text);
    for (std::string part; std::getline(parts, part, ',');)
    {
        int first = 0, last = 0;
        const int read = std::sscanf(part.c_str(), "%d-%d", &first, &last);
        if (read < 2)
            last = first;
        for (int level = std::max(1, first); level <= std::min(count, last); ++level)
            levels.push_back(level);
    }
    return levels;
}

unsigned long long baseSeed()
{
    const char* seed = std::getenv("QUILLMERE_BOT_SEED");
    return seed ? std::strtoull(seed, nullptr, 10) : 1;
}

// The runs that the piece moved onto a cell makes there: four or more in a line make a line piece,
// five a colour piece, and two runs that cross a bomb.
struct RunMade
{
    int longest = 0;
    bool crossed = false;
};

RunMade runMade(int column, int row, int type, const Pieces* leaving)
{
    GameDirector* director = GameDirector::getInstance();
    const auto same = [&](int c, int r)
    {
        const Pieces* piece = director->piecesAtColumnRow(c, r);
        return piece && piece != leaving && piece->getPiecesType() == type;
    };
    const auto length = [&](int dc, int dr)
    {
        int n = 0;
        for (int c = column + dc, r = row + dr; same(c, r); c += dc, r += dr)
            ++n;
        return n;
    };
    const int across = 1 + length(-1, 0) + length(1, 0);
    const int down = 1 + length(0, -1) + length(0, 1);
    return {std::max(across, down), across >= 3 && down >= 3};
}

RunMade runMade(const MatchSwap& swap)
{
    const Pieces* a = swap.piecesA;
    const Pieces* b = swap.piecesB;
    if (a->getPiecesType() > PiecesColorLast || b->getPiecesType() > PiecesColorLast)
        return {};
    const RunMade there = runMade(b->getColumn(), b->getRow(), a->getPiecesType(), b);
    const RunMade here = runMade(a->getColumn(), a->getRow(), b->getPiecesType(), a);
    return {std::max(there.longest, here.longest), there.crossed || here.crossed};
}

constexpr int kSpecialRun = 4;
constexpr int kColourRun = 5;

// Chooses the swaps of one game from the engine's own list: a special swap of a kind not made yet
// in this game, then a swap that makes a colour piece, one that makes another special piece, a
// special swap of a kind made already, and last a plain swap, drawn at random among equals.
// Special pieces are kept rather than spent, so that they come to meet. The choices depend on the
// board and the seed alone, so a game is played again from its level and seed.
class SwapChooser
{
public:
    explicit SwapChooser(unsigned long long seed) : random(static_cast<std::mt19937::result_type>(seed)) {}

    MatchSwap choose()
    {
        const auto& listed = GameDirector::getInstance()->getMatchControl()->getPossibleSwaps();
        int bestRank = -1;
        std::vector<const MatchSwap*> best;
        for (const auto& swap : listed)
        {
            const int rank = rankOf(*swap);
            if (rank > bestRank)
                best.clear(), bestRank = rank;
            if (rank == bestRank)
                best.push_back(swap.get());
        }
        std::uniform_int_distribution<size_t> pick(0, best.size() - 1);
        const MatchSwap chosen(best[pick(random)]);
        if (const int kind = specialSwapKind(chosen); kind != SwapNone)
            made.insert(kind);
        return chosen;
    }

private:
    int rankOf(const MatchSwap& swap) const
    {
        enum Rank
        {
            Plain,
            SpecialMadeBefore,
            MakesSpecial,
            MakesColourPiece,
            SpecialNotMadeYet,
        };
        const int kind = specialSwapKind(swap);
        if (kind != SwapNone)
            return made.count(kind) ? SpecialMadeBefore : SpecialNotMadeYet;
        const RunMade run = runMade(swap);
        if (run.longest >= kColourRun)
            return MakesColourPiece;
        return run.longest >= kSpecialRun || run.crossed ? MakesSpecial : Plain;
    }

    std::mt19937 random;
    std::set<int> made;
};

// Where the level scene centres its board; the engine's falls are worked out from it.
MatchVec2 boardCentre()
{
    const engine::Vec2 centre = BoardGeometry::boardCentre(VisibleRect::center());
    return {centre.x, centre.y};
}

// A level's first game, and further games with other seeds where a kind of special swap is still
// missing.
unsigned long long seedOf(int level, int game = 0)
{
    return (baseSeed() + static_cast<unsigned long long>(game) * kGamesApart) * kSeedsPerBase +
           static_cast<unsigned long long>(level);
}

// Plays the level on the match engine alone, frame by frame and with the bot's choices, as the
// scene plays it; answers the swap with which each kind of special swap was first made.
std::map<int, int> specialSwapsInEngine(int level, unsigned long long seed, int swaps)
{
    GameDirector* director = GameDirector::getInstance();
    const float frame = static_cast<float>(engine::Director::getInstance()->getAnimationInterval());
    const int framesPerTurn = static_cast<int>(kTurnSeconds / frame);
    std::map<int, int> firstMade;
    director->setChessBoardSeed(seed);
    SStageConfig* config = CDataGame::getInstance()->getStageConfig(level);
    if (director->loadLevelData(config->getdata(), boardCentre()))
    {
        SwapChooser chooser(seed);
        for (int swap = 1; swap <= swaps; ++swap)
        {
            for (int f = 0;
                 f < framesPerTurn && director->getMatchState() != LoopWaitInput &&
                 director->getMatchState() != LoopGameOver && director->getMatchState() != LoopOver;
                 ++f)
                director->matchGameLoop(frame);
            if (director->getMatchState() != LoopWaitInput)
                break;
            const MatchSwap chosen = chooser.choose();
            firstMade.emplace(specialSwapKind(chosen), swap);
            director->trySwapPieces(chosen.piecesA->getColumn(), chosen.piecesA->getRow(),
                                    chosen.piecesB->getColumn(), chosen.piecesB->getRow());
        }
    }
    GameDirector::exitGame();
    firstMade.erase(SwapNone);
    return firstMade;
}

// A level to play and how many swaps of it.
struct Visit
{
    int level = 0;
    unsigned long long seed = 0;
    int swaps = 0;
};

// The covering levels, then, in the campaign's order and with further seeds as long as needed,
// levels whose game makes a kind of special swap that none before made, each played up to the
// swap that makes its last new kind. The games are found on the engine alone, which is quick, and
// then played on the scene.
std::vector<Visit> coveringVisits(const std::vector<LevelFeatures>& campaign)
{
    std::vector<Visit> visits;
    std::set<int> made;
    for (const int level : coveringLevels(campaign))
    {
        visits.push_back({level, seedOf(level), kCoveringSwaps});
        for (const auto& [kind, swap] : specialSwapsInEngine(level, seedOf(level), kCoveringSwaps))
            made.insert(kind);
    }
    for (int game = 0; game < kMostGames && made.size() < kSpecialSwaps.size(); ++game)
        for (const LevelFeatures& level : campaign)
        {
            if (made.size() == kSpecialSwaps.size())
                break;
            int last = 0;
            for (const auto& [kind, swap] :
                 specialSwapsInEngine(level.level, seedOf(level.level, game), kMostSwaps))
                if (made.insert(kind).second)
                    last = std::max(last, swap);
            if (last > 0)
                visits.push_back({level.level, seedOf(level.level, game), last});
        }
    return visits;
}

class LevelBot
{
public:
    explicit LevelBot(EngineHarness& engine) : harness(engine) {}

    // Plays the level from its start for at most `swaps` swaps; false after a failure.
    bool play(int level, unsigned long long seed, int swaps)
    {
        where.str("");
        where << "level " << level << " seed " << seed;
        chooser = std::make_unique<SwapChooser>(seed);
        engine::Random::seed(static_cast<uint32_t>(seed));
        harness.clearLog();
        std::string why;
        if (!openLevel(harness, level, kGuidesDone, seed, why))
            return fail("never took input; the log:\n" + why);
        if (!screenFollowsEngine("at the start"))
            return false;
        for (int swap = 1; swap <= swaps && levelWaitsForInput(); ++swap)
            if (!playSwap(swap))
                return false;
        if (levelOver())
            harness.runFor(kResultSeconds);
        const std::string faults = harness.resourceFaults();
        if (!faults.empty())
            return fail("the log reports missing resources:\n" + faults);
        ++played;
        return true;
    }

    bool reachedTheEnd() const { return levelOver(); }
    const Features& seen() const { return features; }
    const std::set<int>& swapsMade() const { return swapKinds; }
    int levelsPlayed() const { return played; }
    int swapsPlayed() const { return swapCount; }

private:
    bool playSwap(int number)
    {
        GameDirector* director = GameDirector::getInstance();
        const MatchSwap swap = chooser->choose();
        const int kind = specialSwapKind(swap);
        std::ostringstream what;
        what << "swap " << number << " (" << swap.piecesA->getColumn() << "," << swap.piecesA->getRow()
             << " with " << swap.piecesB->getColumn() << "," << swap.piecesB->getRow() << ")";
        dragSwap(harness, swap);
        if (levelWaitsForInput())
            return fail(what.str() + ": the drag made no swap");
        ++swapCount;
        if (kind != SwapNone)
            swapKinds.insert(kind);
        if (!settleTurn(harness))
            return fail(what.str() + ": the turn never ended, state " +
                        std::to_string(director->getMatchState()));
        return !levelWaitsForInput() || screenFollowsEngine("after " + what.str());
    }

    // The screen comes to show what the engine holds while the board waits: the last bounces,
    // pops and flights of the turn end within a few seconds.
    bool screenFollowsEngine(const std::string& when)
    {
        addBoardFeatures(features);
        const auto mismatches = [] { return boardMismatches() + hudMismatches(); };
        if (harness.runUntil([&] { return !levelWaitsForInput() || mismatches().empty(); }, kSettlingSeconds))
            return levelWaitsForInput() || fail(when + ": the board stopped taking input by itself");
        return fail(when + ":\n" + mismatches());
    }

    bool fail(const std::string& what)
    {
        ADD_FAILURE() << where.str() << " " << what;
        return false;
    }

    EngineHarness& harness;
    std::unique_ptr<SwapChooser> chooser;
    std::ostringstream where;
    Features features;
    std::set<int> swapKinds;
    int played = 0;
    int swapCount = 0;
};

using LevelBotTest = LevelScreenSuite;

std::string join(const std::vector<int>& levels)
{
    std::ostringstream text;
    for (size_t i = 0; i < levels.size(); ++i)
        text << (i ? " " : "") << levels[i];
    return text.str();
}

TEST_F(LevelBotTest, PlaysLevelsAndTheScreenFollowsTheEngine)
{
    std::string refused;
    const std::vector<LevelFeatures> campaign = readCampaign(refused);
    EXPECT_EQ(refused, "");
    const std::vector<int> asked = levelsAskedFor(static_cast<int>(campaign.size()));
    const bool covering = asked.empty();
    std::vector<Visit> visits;
    if (covering)
        visits = coveringVisits(campaign);
    for (const int level : asked)
        visits.push_back({level, seedOf(level), kMostSwaps});
    std::ostringstream plan;
    for (const Visit& visit : visits)
        plan << " " << visit.level << " (" << visit.swaps << ")";
    if (covering)
        std::printf("the bot plays levels (swaps):%s\n", plan.str().c_str());

    LevelBot bot(*harness);
    std::vector<int> unfinished;
    for (const Visit& visit : visits)
    {
        if (!bot.play(visit.level, visit.seed, visit.swaps))
            continue;
        if (!covering && !bot.reachedTheEnd())
            unfinished.push_back(visit.level);
    }
    std::string made;
    for (const int kind : bot.swapsMade())
        made += std::string(made.empty() ? "" : ", ") + kSpecialSwaps.at(kind);
    std::printf("%d levels and %d swaps played; special swaps made: %s\n", bot.levelsPlayed(),
                bot.swapsPlayed(), made.c_str());
    EXPECT_EQ(join(unfinished), "") << "levels not over after " << kMostSwaps << " swaps";
    if (!covering)
        return;

    // Every feature of the campaign was on the screen while the bot played, and every item kind
    // of the engine is in the campaign but the magic stone, which no level may hold.
    Features campaignFeatures;
    for (const LevelFeatures& level : campaign)
        campaignFeatures.insert(level.features.begin(), level.features.end());
    std::string unseen;
    for (const std::string& feature : campaignFeatures)
        if (!bot.seen().count(feature))
            unseen += feature + "; ";
    EXPECT_EQ(unseen, "");
    std::string absent;
    for (int type = ItemTypeIceCake; type <= ItemTypeMagicStone; ++type)
        if (!campaignFeatures.count(itemFeature(type)))
            absent += itemFeature(type) + "; ";
    EXPECT_EQ(absent, itemFeature(ItemTypeMagicStone) + "; ");
    std::string unmade;
    for (const auto& [kind, name] : kSpecialSwaps)
        if (!bot.swapsMade().count(kind))
            unmade += std::string(name) + "; ";
    EXPECT_EQ(unmade, "") << "special swaps never made";
}

} // namespace
