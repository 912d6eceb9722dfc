// One finger on the screen, in design units.
#pragma once

#include "Engine/base/Object.h"
#include "Engine/base/Types.h"

namespace engine
{

// Keeps where a finger began, its previous place and its latest one. Each moveTo shifts the latest
// into the previous, so getDelta covers the last step alone and is zero before any move.
class Touch : public Object
{
public:
    Touch(int id, Vec2 location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }

    void moveTo(Vec2 location)
    {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

} // namespace engine
