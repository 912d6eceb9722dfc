/*
 * Defines the small value records and the numberings shared by mission counting and scoring.
 * MatchDataPool logs a RecordMission for progress it adds, and the score policy logs a RecordScore
 * for points it awards. The enums are plain ints in those records, so their numbers matter beyond
 * their names.
 */
#pragma once
// The per-frame records the store collects for the level scene: score gains and mission gains.

struct RecordScore
{
    int column;
    int row;
    int score;
    int layer; // 0 below the pieces, 1 at their depth, 2 above them
    RecordScore(int c, int r, int s, int l) : column(c), row(r), score(s), layer(l) {}
};

// Names for the values of RecordScore::layer.
enum ScoreLayer
{
    ScoreLayerBelow = 0,
    ScoreLayerPieces = 1,
    ScoreLayerAbove = 2,
};

struct RecordMission
{
    int column;
    int row;
    int missionType;
    // The amount added after the cap at the target, which can be less than the match supplied.
    int count;
    RecordMission(int c, int r, int type, int n) : column(c), row(r), missionType(type), count(n) {}
};

// An effect to put on the random start piece of one cell.
struct RecordPiecesEffect
{
    int column;
    int row;
    int effectType;
    RecordPiecesEffect(int c, int r, int effect) : column(c), row(r), effectType(effect) {}
};

enum StatisticTypeEnum
{
    StatisticNone = 0,
    // Colour statistics use the piece number itself, so the numbers up to 6 are left to colours.
    StatisticColorFirst = 1,
    StatisticIce = 7,
    StatisticSnow = 8,
    StatisticChocolate = 9,
    StatisticLineCreated = 10,
    StatisticBombCreated = 11,
    StatisticLineWithLine = 12,
    StatisticBombWithLine = 13,
    StatisticColorWithLine = 14,
    StatisticBombWithBomb = 15,
    StatisticColorWithBomb = 16,
    StatisticColorWithColor = 17,
    StatisticColorCreated = 18,
    StatisticColourStone = 19,
    StatisticObstacle = 20,
    StatisticBear = 21,
};

enum MissionLimitTypeEnum
{
    LimitNone = 0,
    LimitStep = 1,
    LimitTime = 2,
};

// Numbers below 7 are left to the colour missions, which use the piece number, and 0 stands for no
// mission.
enum MissionTypeEnum
{
    MissionCollectA = 7,
    MissionCollectB = 8,
    MissionIce = 9,
    MissionSnow = 10,
    MissionChocolate = 11,
    MissionLine = 12,
    MissionBomb = 13,
    MissionColor = 14,
    MissionLineWithLine = 15,
    MissionBombWithLine = 16,
    MissionBombWithBomb = 17,
    MissionColorWithLine = 18,
    MissionColorWithBomb = 19,
    MissionColorWithColor = 20,
    MissionFlyBig = 21,
    MissionFly = 22,
    MissionColourStone = 23,
    MissionBear = 24,
    MissionJam = 25,
};
constexpr int kAllChocolateTarget = 999;

enum ChessBoardStateEnum
{
    ColorTargeted = 1,
};
