/*
 * Builds small boards from text, plays them through the game director and writes down the messages
 * it sends. TextBoard turns cell tokens into piece pairs and element lists, its setters change
 * those, and json() prints them as a level. Game drops the previous director, seeds the random
 * sources, loads that level and lets the start board settle, so a test begins with a board at
 * rest. Recorder turns each message into a line of text as it arrives, which is what the tests
 * search and compare. The director is a single shared instance, so starting a second Game ends the
 * first.
 */
#include "TextBoard.h"

#include <cstdlib>
#include <sstream>

namespace matchtest
{
namespace
{
// A letter's position plus one is its colour number: R is 1, G is 2 and O is 6. parseCell and
// describe both depend on this order.
constexpr char kColourLetters[] = "RGBYPO";

// Gives the piece type and effect for one token, for example "Rf" becomes {1, EffectFish}. A
// letter that is not in the list gives colour 0, and an unknown second character gives no effect,
// in both cases without an error.
std::pair<int, int> parseCell(const std::string& token)
{
    // Both tokens mean no piece. What tells them apart is the element entry that the constructor
    // and set() add for the cell.
    if (token == "." || token == "#")
        return {0, 0};
    if (token == "C")
        return {PiecesColorful, EffectColor};
    if (token == "L")
        return {PiecesObstacle, EffectNone};
    if (token == "1")
        return {PiecesCollectA, EffectNone};
    if (token == "2")
        return {PiecesCollectB, EffectNone};
    int colour = 0;
    for (int i = 0; kColourLetters[i]; ++i)
        if (token[0] == kColourLetters[i])
            colour = i + 1;
    int effect = EffectNone;
    if (token.size() > 1)
        switch (token[1])
        {
        case '|':
            effect = EffectColumnLine;
            break;
        case '-':
            effect = EffectRowLine;
            break;
        case '*':
            effect = EffectBomb;
            break;
        case 'f':
            effect = EffectFish;
            break;
        case 'c':
            effect = EffectChameleon;
            break;
        case 'g':
            effect = EffectGift;
            break;
        default:
            break;
        }
    return {colour, effect};
}

} // namespace

// An empty list gives "[]", and the comma goes before each value but the first.
std::string jsonList(const std::vector<int>& values)
{
    std::ostringstream out;
    out << "[";
    for (size_t i = 0; i < values.size(); ++i)
        out << (i ? "," : "") << values[i];
    out << "]";
    return out.str();
}

// Rows are separated by "/" and given from the top down, with blanks between cells. Lines without
// a token are skipped, so a trailing "/" adds no row.
TextBoard::TextBoard(const std::string& text)
{
    std::vector<std::vector<std::string>> top;
    std::stringstream rowsIn(text);
    std::string line;
    while (std::getline(rowsIn, line, '/'))
    {
        std::stringstream cells(line);
        std::vector<std::string> tokens;
        for (std::string token; cells >> token;)
            tokens.push_back(token);
        if (!tokens.empty())
            top.push_back(tokens);
    }
    rows = static_cast<int>(top.size());
    // The first line sets the width for all. A longer line is cut, and a shorter one would be read
    // past its end, so every line needs at least that many cells.
    columns = rows ? static_cast<int>(top[0].size()) : 0;
    pieces.assign(static_cast<size_t>(rows), std::vector<std::pair<int, int>>(static_cast<size_t>(columns)));
    // The lists must have their full size before the loop below, since item() writes into them by
    // index.
    elements.assign(static_cast<size_t>(rows), std::vector<std::vector<int>>(static_cast<size_t>(columns)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            // Turns the text upside down so that row 0 is the bottom. With seven rows, row 0 reads
            // the last line, top[6].
            const std::string& token = top[static_cast<size_t>(rows - 1 - r)][static_cast<size_t>(c)];
            pieces[static_cast<size_t>(r)][static_cast<size_t>(c)] = parseCell(token);
            if (token == ".")
                item(c, r, {CodeStartEmpty, 0});
            if (token == "#")
                item(c, r, {CodeNoCell, 0});
        }
}

TextBoard TextBoard::filled(int columns, int rows)
{
    constexpr char kBackground[] = "GBYP";
    std::string text;
    for (int r = rows - 1; r >= 0; --r)
    {
        // Shifting by two colours per row keeps equal colours four cells apart in a row and two
        // apart in a column: row 0 starts G B Y P and row 1 starts Y P G B. The board therefore
        // has no run, and no swap of two neighbours makes one.
        for (int c = 0; c < columns; ++c)
            text += std::string(1, kBackground[(c + 2 * r) % 4]) + " ";
        text += "/";
    }
    return TextBoard(text);
}

// Replaces the piece but only adds to the elements. Setting a colour on a cell that was "." leaves
// its CodeStartEmpty entry in place. The indexes are not checked.
TextBoard& TextBoard::set(int column, int row, const std::string& token)
{
    pieces[static_cast<size_t>(row)][static_cast<size_t>(column)] = parseCell(token);
    if (token == ".")
        item(column, row, {CodeStartEmpty, 0});
    if (token == "#")
        item(column, row, {CodeNoCell, 0});
    return *this;
}

// Appends the numbers to one flat list per cell, so several elements can share a cell and they
// keep the order of the calls.
TextBoard& TextBoard::item(int column, int row, std::vector<int> entry)
{
    auto& cell = elements[static_cast<size_t>(row)][static_cast<size_t>(column)];
    cell.insert(cell.end(), entry.begin(), entry.end());
    return *this;
}

// Marks each cell of the top row, rows - 1, and so has to follow the construction of the board.
// Calling it twice adds the entries twice.
TextBoard& TextBoard::spawnersOnTop()
{
    for (int c = 0; c < columns; ++c)
        item(c, rows - 1, {CodeSpawner, 0});
    return *this;
}

TextBoard& TextBoard::colours(std::vector<int> list)
{
    enabled = std::move(list);
    return *this;
}

TextBoard& TextBoard::missions(std::vector<int> pairs)
{
    missionPairs = std::move(pairs);
    return *this;
}

// A move limit clears the time limit and seconds() does the reverse, so the later call decides how
// the level is limited.
TextBoard& TextBoard::moves(int n)
{
    moveLimit = n;
    timeLimit = 0;
    return *this;
}

TextBoard& TextBoard::seconds(int n)
{
    timeLimit = n;
    moveLimit = 0;
    return *this;
}

TextBoard& TextBoard::stars(int one, int two, int three)
{
    starScores[0] = one, starScores[1] = two, starScores[2] = three;
    return *this;
}

// The value goes into the level as it stands, so it must already be valid JSON, with quotes if it
// is a string. A key used twice is written twice.
TextBoard& TextBoard::extra(const std::string& key, const std::string& json)
{
    extras.emplace_back(key, json);
    return *this;
}

std::string TextBoard::json() const
{
    std::ostringstream out;
    out << "{\"column\":" << columns << ",\"row\":" << rows << ",\"colorEnable\":" << jsonList(enabled)
        << ",\"color\":[";
    // Rows are written from the bottom up, matching the game's row numbers. Type and effect are
    // flattened, so a row of 7 cells gives 14 numbers.
    for (int r = 0; r < rows; ++r)
    {
        std::vector<int> flat;
        for (const auto& [type, effect] : pieces[static_cast<size_t>(r)])
            flat.push_back(type), flat.push_back(effect);
        out << (r ? "," : "") << jsonList(flat);
    }
    out << "],\"element\":[";
    for (int r = 0; r < rows; ++r)
    {
        out << (r ? "," : "") << "[";
        for (int c = 0; c < columns; ++c)
            out << (c ? "," : "") << jsonList(elements[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        out << "]";
    }
    // The limits have a fixed order: time, moves, then the three star scores.
    out << "],\"mission\":" << jsonList(missionPairs) << ",\"missionLimit\":[" << timeLimit << ","
        << moveLimit << "," << starScores[0] << "," << starScores[1] << "," << starScores[2] << "]";
    for (const auto& [key, value] : extras)
        out << ",\"" << key << "\":" << value;
    out << "}";
    return out.str();
}

void Recorder::receiveMsg(int kind, MsgBase* msg)
{
    // Each message adds one kind and one line, even a kind without details, so the same index in
    // both lists means the same message.
    kinds.push_back(kind);
    std::ostringstream line;
    line << kind;
    switch (kind)
    {
    case MsgKindSwapPieces:
    {
        auto* m = static_cast<MsgSwapPieces*>(msg);
        // Ids and values are copied into text at once, because the pieces and items a message
        // points to may be gone by the time a test reads the log.
        line << " " << m->piecesA->getObjUUID() << " " << m->piecesB->getObjUUID() << " " << m->isValid;
        break;
    }
    case MsgKindPiecesNormalMatch:
        for (MatchChain* chain : static_cast<MsgPiecesNormalMatch*>(msg)->chainList)
        {
            line << " [" << chain->getChainType() << ":" << chain->getMatchBouns();
            for (Pieces* p : chain->getPiecesList())
                line << " " << p->getObjUUID();
            line << "]";
        }
        break;
    case MsgKindPiecesDrop:
        for (Pieces* p : static_cast<MsgPiecesDrop*>(msg)->piecesList)
            line << " " << p->getObjUUID() << "@" << p->getColumn() << "," << p->getRow();
        break;
    case MsgKindPiecesMatch:
    {
        auto* m = static_cast<MsgPiecesMatch*>(msg);
        line << " " << m->pieces->getObjUUID() << " " << m->matchType << " " << m->matchWay;
        break;
    }
    case MsgKindItemMatch:
    {
        auto* m = static_cast<MsgItemMatch*>(msg);
        line << " " << m->item->getObjUUID() << " " << m->item->getItemType() << " " << m->matchType;
        break;
    }
    case MsgKindEffectSwapMatch:
        line << " " << static_cast<MsgEffectSwapMatch*>(msg)->swapType;
        break;
    case MsgKindScoreUpdate:
    {
        auto* m = static_cast<MsgScoreUpdate*>(msg);
        line << " " << m->currentScore;
        for (const RecordScore& s : *m->scoreLog)
        {
            line << " " << s.column << "," << s.row << ":" << s.score << "/" << s.layer;
            // Records are also kept as values, gathered over all messages, so tests can search
            // scores without reading the text.
            scores.push_back(s);
        }
        break;
    }
    case MsgKindMissionUpdate:
        for (const RecordMission& m : *static_cast<MsgMissionUpdate*>(msg)->missionLog)
        {
            line << " " << m.missionType << "+" << m.count;
            missionGains.push_back(m);
        }
        break;
    case MsgKindIntoNextTurn:
        line << " " << static_cast<MsgIntoNextTurn*>(msg)->matchBonus;
        break;
    case MsgKindGameOver:
    {
        auto* m = static_cast<MsgGameOver*>(msg);
        won = m->isWin;
        stars = m->starNum;
        line << " " << m->isWin << " " << m->starNum << " " << m->score << " " << m->moveStep;
        break;
    }
    default:
        break;
    }
    lines.push_back(line.str());
}

int Recorder::count(int kind) const
{
    int n = 0;
    for (int k : kinds)
        n += k == kind;
    return n;
}

std::string Recorder::log() const
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// lrand48 and rand keep separate states, so both are seeded. The casts may drop the upper bits of
// a large seed.
void seedCRandom(unsigned long long seed)
{
    srand48(static_cast<long>(seed));
    std::srand(static_cast<unsigned>(seed));
}

Game::Game(const TextBoard& board, unsigned long long seed) : Game(board.json(), seed)
{
}

Game::Game(const std::string& levelJson, unsigned long long seed)
{
    // The order matters: the old game goes first, and both seeds are set before the load, which
    // may already draw random numbers.
    GameDirector::exitGame();
    seedCRandom(seed);
    director()->setChessBoardSeed(seed);
    loaded = director()->loadLevelData(levelJson, MatchVec2(540, 960));
    // Only a loaded level is settled. Tests must check loaded themselves, since a refused level
    // still leaves a Game object behind.
    if (loaded)
        settle();
}

// The state is read before the first frame, so a board already at rest returns true without
// running any. False means that the game was still busy after kFrameCap frames.
bool Game::settle()
{
    for (int i = 0; i < kFrameCap; ++i)
    {
        const int state = director()->getMatchState();
        if (state == LoopWaitInput || state == LoopOver)
            return true;
        director()->matchGameLoop(kFrame);
    }
    return false;
}

// Runs exactly n frames whatever the state, for looking at a board in the middle of a turn.
void Game::frames(int n)
{
    for (int i = 0; i < n; ++i)
        director()->matchGameLoop(kFrame);
}

bool Game::swap(int column1, int row1, int column2, int row2)
{
    director()->trySwapPieces(column1, row1, column2, row2);
    return settle();
}

// Uses find so that asking does not add the mission to the game's map. A result of -1 means not
// tracked, and 0 means tracked without progress.
int Game::progress(int mission) const
{
    auto it = pool()->missionProgressMap.find(mission);
    return it == pool()->missionProgressMap.end() ? -1 : it->second;
}

std::string describe(const Game& game)
{
    std::string out;
    // Prints the top row first, so the text looks like the board. A dot is a cell without a piece,
    // and "?" is a piece that is not one of the normal colours.
    for (int r = S_EndRow; r >= S_StartRow; --r)
    {
        for (int c = S_StartColumn; c <= S_EndColumn; ++c)
        {
            Pieces* p = game.at(c, r);
            out += !p ? '.' : p->isNormalTypePieces() ? kColourLetters[p->getPiecesType() - 1] : '?';
            out += ' ';
        }
        out += '\n';
    }
    return out;
}
} // namespace matchtest
