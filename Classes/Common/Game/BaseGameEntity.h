// The base of objects that carry a unique id and answer per-frame update, render, message and
// stream hooks; the hooks do nothing until a subclass overrides them.
#pragma once

#include "Common/Game/Telegram.h"
#include "Engine/base/Types.h"

#include <fstream>
#include <ostream>

namespace Common
{

class BaseGameEntity
{
public:
    // Ids are handed out in increasing order: each must be above the previous entity's.
    explicit BaseGameEntity(int id);
    virtual ~BaseGameEntity() = default;

    virtual void updateEntity(float dt);
    virtual void renderEntity();
    // False: not handled.
    virtual bool handleMessage(const Telegram& telegram);
    virtual void write(std::ostream& os) const;
    virtual void read(std::ifstream& is);

    int getEntity_ID() const { return static_cast<int>(m_ID); }

private:
    void _setID(unsigned int val);

    unsigned int m_ID = 0;
    bool m_flag = false;
    int m_number = -1;
    engine::Vec2 m_position{0.0f, 0.0f};
    double m_doubleValue = 0.0;
    engine::Vec2 m_scale{1.0f, 1.0f};

    // The smallest id that a new entity may take.
    static unsigned int m_NextValidID;
};

} // namespace Common
