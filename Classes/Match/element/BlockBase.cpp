/*
 * Creates the shared MatchUUIDCreator on first request and holds the global tile size with the
 * drop speeds and gap worked out from it.
 */
#include "Match/element/BlockBase.h"

MatchUUIDCreator* m_MatchUUIDCreator = nullptr;

MatchUUIDCreator* MatchUUIDCreator::getInstance()
{
    if (!m_MatchUUIDCreator)
        m_MatchUUIDCreator = new MatchUUIDCreator();
    return m_MatchUUIDCreator;
}

namespace
{
// The products are formed in double precision and stored as float.
float scaled(float size, double factor)
{
    return static_cast<float>(static_cast<double>(size) * factor);
}
} // namespace

float Cof_TileWidth = 114;
float Cof_TileHeight = 114;
float Cof_SlantDropSpeed = scaled(114, 4.68);
float Cof_SlantDropGapWithNeighbor = scaled(114, 0.24);
float Cof_VerticalDropSpeedStart = scaled(114, 0.02);
float Cof_TransDropSpeedStart = scaled(114, 0.04);
float Cof_VerticalDropSpeedUp = scaled(114, 0.76);
float Cof_VerticalDropMaxSpeed = scaled(114, 0.3);

void Cof_SetTileWithHeight(float width, float height)
{
    Cof_TileWidth = width;
    Cof_TileHeight = height;
    Cof_SlantDropSpeed = scaled(width, 4.68);
    Cof_SlantDropGapWithNeighbor = scaled(height, 0.24);
    Cof_VerticalDropSpeedStart = scaled(height, 0.02);
    Cof_TransDropSpeedStart = scaled(height, 0.04);
    Cof_VerticalDropSpeedUp = scaled(height, 0.66);
    Cof_VerticalDropMaxSpeed = scaled(height, 0.3);
}
