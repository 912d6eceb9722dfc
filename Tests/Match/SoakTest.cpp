// Random legal swaps over generated boards: every turn ends, no element is used after it is freed, every
// piece's coordinates match its cell, and score and mission progress never fall. The same level, seeds
// and swaps replay to the same message log, and mutated level texts load or are refused with a reason.
// Longer runs: QUILLMERE_SOAK_GAMES, QUILLMERE_SOAK_MOVES, QUILLMERE_SOAK_SEED, QUILLMERE_MUTATED_TEXTS.
#include "LevelGenerator.h"
#include "TextBoard.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

using namespace matchtest;

namespace
{
// Under the sanitizers each game is kept short so that the default run stays near a minute.
#ifdef NDEBUG
constexpr int kDefaultSoakMoves = 20;
#else
// The choice hangs on NDEBUG alone, so every build with assertions enabled plays 8 moves per game
// unless QUILLMERE_SOAK_MOVES says otherwise.
constexpr int kDefaultSoakMoves = 8;
#endif

// Only an unset variable gives the fallback. Text that is not a number becomes 0 through atoi, so
// a mistyped game count plays no games at all.
int envInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// Reads every element a message points at, so that the sanitizers see any freed one.
class Toucher final : public MsgDispatchDelegate
{
public:
    // Registration lasts exactly as long as the object, so the dispatcher is not left with a
    // pointer to a destroyed receiver when playGame returns early.
    Toucher() { MsgDispatch::getInstance()->registMsgReceive(this); }
    ~Toucher() { MsgDispatch::getInstance()->removeMsgReceive(this); }
    // The kind alone decides the cast, and the cast is not checked. Each case must name the
    // message type that is sent with that kind.
    void receiveMsg(int kind, MsgBase* msg) override
    {
        switch (kind)
        {
        case MsgKindSwapPieces:
            touch(static_cast<MsgSwapPieces*>(msg)->piecesA);
            break;
        case MsgKindPiecesNormalMatch:
            for (MatchChain* chain : static_cast<MsgPiecesNormalMatch*>(msg)->chainList)
                for (Pieces* p : chain->getPiecesList())
                    touch(p);
            break;
        case MsgKindPiecesDrop:
            for (Pieces* p : static_cast<MsgPiecesDrop*>(msg)->piecesList)
                touch(p);
            break;
        case MsgKindPiecesMatch:
            touch(static_cast<MsgPiecesMatch*>(msg)->pieces);
            break;
        case MsgKindItemMatch:
            touch(static_cast<MsgItemMatch*>(msg)->item);
            break;
        case MsgKindItemFlyDrop:
            for (ItemFly* fly : static_cast<MsgItemFlyDrop*>(msg)->flyList)
                touch(fly), touch(fly->getAttachPieces());
            break;
        case MsgKindChocolateSpread:
            touch(static_cast<MsgChocolateSpread*>(msg)->coveredPieces);
            break;
        case MsgKindItemTransBoard:
            touch(static_cast<MsgItemTransBoard*>(msg)->pieces);
            break;
        case MsgKindGameOver:
            over = true;
            break;
        default:
            break;
        }
    }
    // The id and the column are added to a running sum so that the reads have a use. Unsigned
    // arithmetic may wrap here, since the value itself is not checked.
    void touch(BlockBase* block)
    {
        if (block)
            sum += block->getObjUUID() + static_cast<unsigned long long>(block->getColumn());
    }
    unsigned long long sum = 0;
    bool over = false;
};

// Checks the invariants after a frame; an empty text means all is well.
std::string brokenInvariant(GameDirector* director, int& lastScore, std::map<int, int>& lastProgress)
{
    // Returns the first problem it meets, checking pieces, then item stacks, then score, then
    // missions. The last score and progress belong to the caller, who must start them afresh for
    // each game and pass them in again after each frame.
    MatchDataPool* pool = director->getDataPool();
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
            if (Pieces* p = pool->piecesAt(c, r); p && (p->getColumn() != c || p->getRow() != r))
                return "piece " + std::to_string(p->getObjUUID()) + " in cell (" + std::to_string(c) + ", " +
                       std::to_string(r) + ") names (" + std::to_string(p->getColumn()) + ", " +
                       std::to_string(p->getRow()) + ")";
    for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        for (int r = S_StartRow; r <= S_EndRow; ++r)
            for (const ItemBase* item : pool->itemsAt(c, r)->getItems())
                if (item->getColumn() != c || item->getRow() != r)
                    return "item " + std::to_string(item->getObjUUID()) + " in the stack of (" +
                           std::to_string(c) + ", " + std::to_string(r) + ") names another cell";
    const int score = director->getCurrentScore();
    // An equal score passes, as most frames score nothing.
    if (score < lastScore)
        return "the score fell from " + std::to_string(lastScore) + " to " + std::to_string(score);
    lastScore = score;
    for (const auto& [mission, progress] : pool->missionProgressMap)
    {
        // A mission seen for the first time gets 0 from the map's operator[], so its first
        // progress must already be 0 or more.
        if (progress < lastProgress[mission])
            return "mission " + std::to_string(mission) + " fell";
        lastProgress[mission] = progress;
    }
    return {};
}

// A refused level comes back with loaded false and an empty failure. Callers must read both,
// because an empty failure alone does not mean that a game was played.
struct GameResult
{
    bool loaded = false;
    int moves = 0;
    std::string failure;
};

GameResult playGame(const std::string& level, uint64_t seed, int moveCap)
{
    GameResult result;
    // The director is one shared instance, so the previous game has to go before the seeds are set
    // and the level is loaded.
    GameDirector::exitGame();
    GameDirector* director = GameDirector::getInstance();
    // Created before the load, so messages sent while the start board is built are touched too.
    Toucher toucher;
    seedCRandom(seed);
    director->setChessBoardSeed(seed);
    result.loaded = director->loadLevelData(level, MatchVec2(540, 960));
    if (!result.loaded)
        return result;
    // The swaps are drawn from a generator of their own, so choosing one does not disturb the
    // random numbers used by the game.
    std::mt19937_64 rng(seed);
    int lastScore = 0;
    std::map<int, int> lastProgress;
    // Runs one round more than there are swaps, so that the last swap is also played out. With a
    // cap of 8, the board settles nine times and eight swaps are made.
    for (int move = 0; move <= moveCap; ++move)
    {
        int frames = 0;
        while (director->getMatchState() != LoopWaitInput && director->getMatchState() != LoopOver)
        {
            director->matchGameLoop(Game::kFrame);
            // The check follows each single frame, so a fault that lasts for one frame only is
            // still caught and the report names the first broken state.
            if (std::string broken = brokenInvariant(director, lastScore, lastProgress); !broken.empty())
            {
                result.failure = broken;
                return result;
            }
            if (++frames > Game::kFrameCap)
            {
                result.failure =
                    "a turn never ended (state " + std::to_string(director->getMatchState()) + ")";
                return result;
            }
        }
        if (director->getMatchState() == LoopOver || move == moveCap)
            break;
        const auto& swaps = director->getMatchControl()->getPossibleSwaps();
        // Besides being a failure in its own right, an empty list would make size() - 1 below wrap
        // to a huge index.
        if (swaps.empty())
        {
            result.failure = "waiting for input without a possible swap";
            return result;
        }
        const MatchSwap* swap = swaps[std::uniform_int_distribution<size_t>(0, swaps.size() - 1)(rng)].get();
        director->trySwapPieces(swap->piecesA->getColumn(), swap->piecesA->getRow(),
                                swap->piecesB->getColumn(), swap->piecesB->getRow());
        // An accepted swap changes the state within the call, before any frame. Still waiting here
        // means that the list of swaps and the rule for accepting them disagree.
        if (director->getMatchState() != LoopSwapping)
        {
            result.failure = "a listed swap was not taken";
            return result;
        }
        ++result.moves;
    }
    return result;
}
} // namespace

TEST(Soak, RandomSwapsOverGeneratedBoardsKeepTheInvariants)
{
    const int games = envInt("QUILLMERE_SOAK_GAMES", 2000);
    const int moves = envInt("QUILLMERE_SOAK_MOVES", kDefaultSoakMoves);
    const uint64_t base = static_cast<uint64_t>(envInt("QUILLMERE_SOAK_SEED", 1));
    int loaded = 0;
    for (int g = 0; g < games; ++g)
    {
        // Each game has its own seed, so a failing one can be played alone. If seed 57 fails, set
        // QUILLMERE_SOAK_SEED to 57 and QUILLMERE_SOAK_GAMES to 1, and keep the same number of
        // moves.
        const uint64_t seed = base + static_cast<uint64_t>(g);
        const std::string level = generateLevel(seed);
        const GameResult result = playGame(level, seed, moves);
        loaded += result.loaded;
        ASSERT_TRUE(result.failure.empty()) << result.failure << "\nseed " << seed << "\nlevel " << level;
    }
    GameDirector::exitGame();
    // With 2000 games at least 1501 must load. Without this check, a generator whose levels were
    // all refused would pass without playing anything.
    EXPECT_GT(loaded, games * 3 / 4) << "most generated levels should be playable";
}

TEST(Replay, TheSameLevelSeedsAndSwapsGiveTheSameMessages)
{
    for (uint64_t seed : {3u, 17u, 29u})
    {
        const std::string level = generateLevel(seed);
        // Both rounds run the same steps with the same three seeds: the C library, the board and
        // the choice of swaps.
        std::string logs[2];
        for (std::string& log : logs)
        {
            GameDirector::exitGame();
            Recorder recorder;
            seedCRandom(seed);
            GameDirector::getInstance()->setChessBoardSeed(seed);
            // Leaving here keeps the log empty, which the check for an empty log below turns into
            // a failure. Two empty logs would otherwise compare as equal.
            if (!GameDirector::getInstance()->loadLevelData(level, MatchVec2(540, 960)))
                break;
            std::mt19937_64 rng(seed);
            // Each round first settles the board and then swaps, so the tenth swap adds only the
            // messages sent during the call itself.
            for (int move = 0; move < 10; ++move)
            {
                for (int f = 0;
                     f < Game::kFrameCap && GameDirector::getInstance()->getMatchState() != LoopWaitInput &&
                     GameDirector::getInstance()->getMatchState() != LoopOver;
                     ++f)
                    GameDirector::getInstance()->matchGameLoop(Game::kFrame);
                const auto& swaps = GameDirector::getInstance()->getMatchControl()->getPossibleSwaps();
                if (GameDirector::getInstance()->getMatchState() != LoopWaitInput || swaps.empty())
                    break;
                const MatchSwap* swap =
                    swaps[std::uniform_int_distribution<size_t>(0, swaps.size() - 1)(rng)].get();
                GameDirector::getInstance()->trySwapPieces(
                    swap->piecesA->getColumn(), swap->piecesA->getRow(), swap->piecesB->getColumn(),
                    swap->piecesB->getRow());
            }
            log = recorder.log();
        }
        EXPECT_FALSE(logs[0].empty()) << "seed " << seed;
        // Log lines contain object ids, so the ids must also be given out in the same order in
        // both rounds.
        EXPECT_EQ(logs[0], logs[1]) << "seed " << seed << "\nlevel " << level;
    }
    GameDirector::exitGame();
}

TEST(Mutation, MutatedLevelTextsLoadOrAreRefusedWithAReason)
{
    const int texts = envInt("QUILLMERE_MUTATED_TEXTS", 10000);
    // A fixed seed, so every run makes the same edits and a failing text comes up again.
    std::mt19937_64 rng(7);
    auto roll = [&](size_t low, size_t high)
    { return std::uniform_int_distribution<size_t>(low, high)(rng); };
    const std::string alphabet = "0123456789[]{},:\"- ae";
    int refused = 0;
    for (int i = 0; i < texts; ++i)
    {
        // Starts from 97 levels, seeds 1000 to 1096, and uses them over and over with different
        // edits.
        std::string text = generateLevel(static_cast<uint64_t>(i % 97) + 1000);
        // One to three edits per text. An erase can leave nothing, and then size() - 1 would wrap,
        // so the loop also stops on an empty text.
        for (int edits = static_cast<int>(roll(1, 3)); edits > 0 && !text.empty(); --edits)
        {
            const size_t at = roll(0, text.size() - 1);
            switch (roll(0, 3))
            {
            case 0:
                text[at] = alphabet[roll(0, alphabet.size() - 1)];
                break;
            case 1:
                text.erase(at, roll(1, 8));
                break;
            case 2:
                // substr makes a copy before the insert starts, so the text can take in a piece of
                // itself. Lengths running past the end are cut off, here and in the erase above.
                text.insert(at, text.substr(roll(0, text.size() - 1), roll(1, 6)));
                break;
            default:
                // Inserts a number from -3 to 37, which can join neighbouring digits into a larger
                // one or put a negative value where none is expected.
                text.insert(at, std::to_string(static_cast<int>(roll(0, 40)) - 3));
                break;
            }
        }
        GameDirector::exitGame();
        GameDirector* director = GameDirector::getInstance();
        director->setChessBoardSeed(static_cast<unsigned long long>(i));
        if (!director->loadLevelData(text, MatchVec2()))
        {
            ++refused;
            ASSERT_FALSE(director->getLoadError().empty()) << text;
            continue;
        }
        // A damaged text that still loads is run for 30 frames, so that values accepted by the
        // loader are also used by the game.
        for (int f = 0; f < 30; ++f)
            director->matchGameLoop(Game::kFrame);
    }
    GameDirector::exitGame();
    // Both outcomes must occur, or the edits are too harsh or too mild to test anything.
    // QUILLMERE_MUTATED_TEXTS therefore has to be at least 2.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, texts);
}
