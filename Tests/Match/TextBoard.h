#pragma once
// A level written as text, so that each rule is a few lines of test.
//
// Rows are given top first, separated by '/'; cells by spaces. A cell is a colour letter
// (R G B Y P O = colours 1 to 6) with an optional effect mark (| column line, - row line, * bomb,
// f fish, c chameleon, g gift box), or C a colour piece, L a liquorice piece, 1 or 2 a collectible,
// . a cell the start leaves empty, # no cell at all. Items are added per cell with the level file's codes.
#include "Match/control/GameDirector.h"
#include "Match/message/MatchMessages.h"
#include "Match/message/MsgDispatch.h"

#include <string>
#include <vector>

namespace matchtest
{
// A JSON array of integers.
std::string jsonList(const std::vector<int>& values);

class TextBoard
{
public:
    explicit TextBoard(const std::string& rows);
    // A board of the given size in four colours (G B Y P) that holds no run and no possible swap.
    static TextBoard filled(int columns, int rows);
    TextBoard& set(int column, int row, const std::string& token);
    TextBoard& item(int column, int row, std::vector<int> entry);
    TextBoard& spawnersOnTop();
    TextBoard& colours(std::vector<int> enabled);
    TextBoard& missions(std::vector<int> pairs);
    TextBoard& moves(int n);
    TextBoard& seconds(int n);
    TextBoard& stars(int one, int two, int three);
    TextBoard& extra(const std::string& key, const std::string& json);
    std::string json() const;

    int columns = 0;
    int rows = 0;

private:
    std::vector<std::vector<std::pair<int, int>>> pieces; // [row from the bottom][column]
    std::vector<std::vector<std::vector<int>>> elements;
    std::vector<int> enabled{1, 1, 1, 1, 1, 1};
    std::vector<int> missionPairs;
    int moveLimit = 20;
    int timeLimit = 0;
    int starScores[3] = {1, 2, 3};
    std::vector<std::pair<std::string, std::string>> extras;
};

// Records every message as a line of text, and the kinds in order.
class Recorder final : public MsgDispatchDelegate
{
public:
    Recorder() { MsgDispatch::getInstance()->registMsgReceive(this); }
    ~Recorder() { MsgDispatch::getInstance()->removeMsgReceive(this); }
    void receiveMsg(int kind, MsgBase* msg) override;
    int count(int kind) const;
    void clear()
    {
        kinds.clear();
        lines.clear();
    }
    std::string log() const;

    std::vector<int> kinds;
    std::vector<std::string> lines;
    std::vector<RecordScore> scores;
    std::vector<RecordMission> missionGains;
    bool won = false;
    int stars = -1;
};

// One level under test: the director, the recorder and stepping helpers.
class Game
{
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kFrameCap = 20000;

    explicit Game(const TextBoard& board, unsigned long long seed = 1);
    explicit Game(const std::string& levelJson, unsigned long long seed = 1);
    ~Game() { GameDirector::exitGame(); }

    bool loaded = false;
    GameDirector* director() const { return GameDirector::getInstance(); }
    MatchDataPool* pool() const { return director()->getDataPool(); }
    Pieces* at(int column, int row) const { return director()->piecesAtColumnRow(column, row); }
    MatchItem* items(int column, int row) const { return director()->itemsAtColumnRow(column, row); }
    // Steps frames until the loop waits for input or the level is over; false when it never settles.
    bool settle();
    void frames(int n);
    bool swap(int column1, int row1, int column2, int row2);
    int score() const { return director()->getCurrentScore(); }
    int progress(int mission) const;

    Recorder recorder;
};

// The letters of the board as it stands, top row first, for failure messages.
std::string describe(const Game& game);

// Seeds both C library streams the rules draw from: lrand48's, which picks a fish's target, and
// rand's, which gives the masked values their offsets. A masked float keeps a little rounding of its
// offset, so an unseeded rand makes a clock's last frame depend on the tests that ran before.
void seedCRandom(unsigned long long seed);
} // namespace matchtest
