/*
 * Plays one whole bot game on the engine's single GameDirector and reports how it ended. playGame
 * loads the level text, then advances the engine frame by frame; at each wait for input it lists
 * the swaps the engine accepts, hands the bot a snapshot of the board and makes the swap the bot
 * picks. The helpers read the live director, so they have to run between loadLevelData and
 * exitGame.
 */
#include "Play.h"

#include <cstdlib>
#include <memory>

#include "Match/control/GameDirector.h"

// Plays a level on the match engine exactly as the level screen drives it: the level text, a seed,
// one loop step of 1/60 s a frame, and a swap only while the engine waits for input.
namespace levels
{

namespace
{

constexpr float kFrame = 1.0f / 60.0f;
// That is 7200 frames in a row; the count restarts at each wait for input, so a long game with
// regular turns is not cut off.
constexpr int kTurnFrameLimit = 60 * 120; // two minutes of play without the engine asking for input
constexpr int kWaitInput = 1;
constexpr int kOver = 0;
constexpr int kItemTypes = 18;
const MatchVec2 kBoardCentre(540.0f, 960.0f);

// Cells are stored row by row: on a board 9 wide, column 3 of row 2 is index 2 * 9 + 3 = 21. A
// cell without a piece or items keeps the defaults of CellView.
BoardView viewOf(GameDirector& gd, int columns, int rows)
{
    BoardView v;
    v.columns = columns;
    v.rows = rows;
    v.cells.resize(size_t(columns * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            CellView& cell = v.cells[size_t(r * columns + c)];
            cell.tile = gd.tilesExistAtColumnRow(c, r);
            if (Pieces* p = gd.piecesAtColumnRow(c, r))
            {
                cell.piece = p->getPiecesType();
                cell.effect = p->getEffectType();
            }
            if (MatchItem* items = gd.itemsAtColumnRow(c, r))
                for (int t = 1; t <= kItemTypes; ++t)
                    if (ItemBase* item = items->getFixedTypeItem(ItemTypeEnum(t)))
                    {
                        // Item type t sets bit t, so types 1 and 3 together add 2 + 8 = 10.
                        // itemLevels is indexed by the type itself and needs room for index 18.
                        cell.items |= 1u << t;
                        cell.itemLevels[t] = item->getItemLevel();
                    }
        }
    const auto* targets = gd.getMissionTarget();
    const auto* progress = gd.getMissionProgress();
    for (const auto& [type, target] : *targets)
    {
        // A type the engine has no progress for counts as 0. Only unmet missions get an entry: 9
        // of 12 gives 3 left, 12 of 12 gives none.
        auto it = progress->find(type);
        int got = it == progress->end() ? 0 : it->second;
        if (got < target)
            v.missionsLeft[type] = target - got;
    }
    return v;
}

// Each cell is tried only with its right and lower neighbours, so a neighbouring pair is listed
// once. A board of 3 by 2 has 4 + 3 = 7 pairs to ask about.
std::vector<Swap> acceptedSwaps(GameDirector& gd, int columns, int rows)
{
    std::vector<Swap> swaps;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            if (c + 1 < columns && gd.fixedMatchSwap(c, r, c + 1, r))
                swaps.push_back({c, r, c + 1, r});
            if (r + 1 < rows && gd.fixedMatchSwap(c, r, c, r + 1))
                swaps.push_back({c, r, c, r + 1});
        }
    return swaps;
}

// A target without a progress entry counts as unmet, and a level with no targets counts as met.
bool missionsMet(GameDirector& gd)
{
    const auto* targets = gd.getMissionTarget();
    const auto* progress = gd.getMissionProgress();
    for (const auto& [type, target] : *targets)
    {
        auto it = progress->find(type);
        if (it == progress->end() || it->second < target)
            return false;
    }
    return true;
}

// Why a game that was not won ended with moves left.
const char* endingOf(GameDirector& gd)
{
    // This test comes first because a lost game with its missions met can only have failed on
    // score.
    if (missionsMet(gd))
        return "missions met under one star";
    if (!gd.getDataPool()->checkMissionPossible())
        return "the missions can no longer be met";
    return "no swap left and no shuffle makes one";
}

} // namespace

GameResult playGame(const GameSetup& setup)
{
    GameResult result;
    result.level = setup.level;
    result.bot = setup.bot;
    result.seed = setup.seed;
    std::srand(unsigned(setup.seed));
    std::unique_ptr<Bot> bot;
    // The bot gets a seed of its own derived from the game's, so seed 7 gives 15 and the same
    // setup repeats the same bot.
    if (setup.bot == BotKind::Careful)
        bot = std::make_unique<CarefulBot>(setup.seed * 2 + 1);
    else
        bot = std::make_unique<RandomBot>(setup.seed * 2 + 1);

    GameDirector* gd = GameDirector::getInstance();
    gd->setChessBoardSeed(setup.seed);
    if (!gd->loadLevelData(setup.text, kBoardCentre))
    {
        // The engine's message has to be copied before exitGame ends the game.
        result.error = "the engine refuses the level: " + gd->getLoadError();
        GameDirector::exitGame();
        return result;
    }
    gd->resetStarScore(setup.stars[0], setup.stars[1], setup.stars[2]);
    const int columns = setup.columns, rows = setup.rows;

    int framesWithoutInput = 0;
    while (gd->getMatchState() != kOver)
    {
        gd->matchGameLoop(kFrame);
        if (gd->getMatchState() != kWaitInput)
        {
            if (++framesWithoutInput > kTurnFrameLimit)
            {
                result.stuck = true;
                break;
            }
            continue;
        }
        framesWithoutInput = 0;
        // A count once set is left alone at later waits.
        if (!result.movesToMissions && missionsMet(*gd))
            result.movesToMissions = result.movesMade;
        std::vector<Swap> swaps = acceptedSwaps(*gd, columns, rows);
        if (swaps.empty())
        {
            result.error = "the engine waits for input with no possible swap";
            break;
        }
        // The bot returns an index into swaps, which is why an empty list has to be caught above.
        const Swap& s = swaps[bot->choose(viewOf(*gd, columns, rows), swaps)];
        // A swap counts as a move only when it lowers the engine's remaining steps.
        int before = gd->getRemainStep();
        gd->trySwapPieces(s.c1, s.r1, s.c2, s.r2);
        if (gd->getRemainStep() < before)
            ++result.movesMade;
    }
    // The last swap can meet the missions and end the game without another wait for input, so the
    // loop would miss it.
    if (!result.movesToMissions && missionsMet(*gd))
        result.movesToMissions = result.movesMade;
    result.score = gd->getCurrentScore();
    // The engine's own rule for the end of a level: missions met and the score at one star at least.
    result.won = !result.stuck && missionsMet(*gd) && result.score >= gd->getOneStarScore();
    result.movesLeft = gd->getRemainStep();
    // Stuck games and games with an error are left out, so endingOf explains only games the engine
    // itself ended.
    result.lostWithMovesLeft = !result.won && !result.stuck && result.error.empty() && result.movesLeft > 0;
    if (result.lostWithMovesLeft)
        result.ending = endingOf(*gd);
    if (result.lostWithMovesLeft || setup.drawEveryEnd)
        result.endBoard = boardPicture(viewOf(*gd, columns, rows));
    // The highest threshold is tried first: with thresholds 1000, 2000 and 3000, a score of 2500
    // gives 2 stars.
    if (result.won)
        result.stars = result.score >= gd->getThreeStarScore() ? 3
                       : result.score >= gd->getTwoStarScore() ? 2
                                                               : 1;
    GameDirector::exitGame();
    return result;
}

} // namespace levels
