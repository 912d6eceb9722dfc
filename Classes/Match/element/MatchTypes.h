/*
 * Defines the plain values the engine computes with: cells, vectors, directions, piece and effect
 * numbers, and a number wrapper that masks its content. Several enums are used as ranges or in
 * clockwise order, so their numbers carry meaning and cannot be rearranged freely. The tile-based
 * speeds are shared globals, with one function that takes the tile size.
 */
#pragma once
// The small value types every part of the match engine passes around.
#include <cstdint>
#include <cstdlib>

struct CoordinateInt
{
    int column;
    int row;
    CoordinateInt() = default;
    CoordinateInt(int c, int r) : column(c), row(r) {}
    bool operator==(const CoordinateInt& other) const = default;
};
using ColumnRowData = CoordinateInt;

struct MatchVec2
{
    float x = 0;
    float y = 0;
    MatchVec2() = default;
    MatchVec2(float px, float py) : x(px), y(py) {}
    MatchVec2(const MatchVec2&) = default;
    MatchVec2& operator=(const MatchVec2&) = default;
    ~MatchVec2() = default;
    void set(const MatchVec2& other) { *this = other; }
    void add(const MatchVec2& other) { x += other.x, y += other.y; }
    void subtract(const MatchVec2& other) { x -= other.x, y -= other.y; }
    MatchVec2 operator+(const MatchVec2& other) const { return {x + other.x, y + other.y}; }
    MatchVec2 operator-(const MatchVec2& other) const { return {x - other.x, y - other.y}; }
};

// Row 0 is the bottom row, so "up" goes towards higher rows.
enum DirectionTypeEnum
{
    DirectionNone = 0,
    // The four directions run clockwise from up, so the next one to the right is direction % 4 +
    // 1: left, 4, leads to up, 1.
    DirectionUp = 1,
    DirectionRight = 2,
    DirectionDown = 3,
    DirectionLeft = 4,
};

enum SquareCornerTypeEnum
{
    // Clockwise from the top left.
    CornerTopLeft = 1,
    CornerTopRight = 2,
    CornerBottomRight = 3,
    CornerBottomLeft = 4,
};

enum PiecesType
{
    PiecesNone = 0,
    // First and last bound the plain colours, 1 to 6; those between have no names. Pieces tests
    // against these bounds, and the colourful type follows directly so that one range can cover
    // both.
    PiecesColorFirst = 1,
    PiecesColorLast = 6,
    PiecesColorful = 7,
    PiecesCollectA = 8,
    PiecesCollectB = 9,
    PiecesObstacle = 10,
};

enum PiecesEffectType
{
    EffectNone = 0,
    // Values 1 to 5 form the range tested by Pieces::couldSwapMatchDirectly; a new effect placed
    // among them would join it.
    EffectFish = 1,
    EffectColumnLine = 2,
    EffectRowLine = 3,
    EffectBomb = 4,
    EffectColor = 5,
    EffectChameleon = 6,
    EffectGift = 7,
};

// Equals PiecesColorLast - PiecesColorFirst + 1 and has to change together with them.
constexpr int kColourCount = 6;

// Tile size and the falling speeds derived from it, in screen units.
extern float Cof_TileWidth;
extern float Cof_TileHeight;
extern float Cof_SlantDropSpeed;
extern float Cof_SlantDropGapWithNeighbor;
extern float Cof_VerticalDropSpeedStart;
extern float Cof_TransDropSpeedStart;
extern float Cof_VerticalDropSpeedUp;
extern float Cof_VerticalDropMaxSpeed;
void Cof_SetTileWithHeight(float width, float height);

// A value never kept plainly in memory: stored as value plus a fresh random offset on every write.
// It detects no tampering; it only keeps the plain number out of memory dumps.
template <typename T>
class MTSafeType
{
public:
    MTSafeType() { SetValue(T(0)); }
    MTSafeType(T v) { SetValue(v); }
    // Copy construction takes over offset and stored number unchanged; assignment, in contrast,
    // draws a new offset.
    MTSafeType(const MTSafeType&) = default;
    virtual ~MTSafeType() = default;
    void SetValue(T v)
    {
        // The offset lies between 0 and 99999. With value 50 and offset 1234 the stored number is
        // 1284, and GetValue subtracts 1234 again. T needs room for the value plus the largest
        // offset.
        offset = std::rand() % kOffsetRange;
        stored = v + static_cast<T>(offset);
    }
    T GetValue() const { return static_cast<T>(stored - static_cast<T>(offset)); }
    MTSafeType operator=(T v)
    {
        SetValue(v);
        return *this;
    }
    // The plain value is read before the new offset is drawn, so assigning an object to itself
    // keeps its value.
    MTSafeType operator=(const MTSafeType& other)
    {
        SetValue(other.GetValue());
        return *this;
    }
    MTSafeType operator+(T v) const { return MTSafeType(GetValue() + v); }
    MTSafeType operator-(T v) const { return MTSafeType(GetValue() - v); }
    // The result is a copy, as with the other assigning operators, so a further change chained
    // onto it does not reach this object.
    MTSafeType operator+=(T v)
    {
        SetValue(GetValue() + v);
        return *this;
    }
    MTSafeType operator-=(T v)
    {
        SetValue(GetValue() - v);
        return *this;
    }
    bool operator>(T v) const { return GetValue() > v; }
    bool operator>=(T v) const { return GetValue() >= v; }
    bool operator<=(T v) const { return GetValue() <= v; }
    bool operator<(T v) const { return GetValue() < v; }
    bool operator<(const MTSafeType& other) const { return GetValue() < other.GetValue(); }
    bool operator>=(const MTSafeType& other) const { return GetValue() >= other.GetValue(); }

private:
    static constexpr int kOffsetRange = 100000;
    int offset = 0;
    T stored = T(0);
};
