#include "Common/Game/BaseGameEntity.h"

#include "Common/Game/Precondition.h"

namespace Common
{

namespace
{

const char* const kInvalidId = "<BaseGameEntity::SetID>: invalid ID";

} // namespace

unsigned int BaseGameEntity::m_NextValidID = 0;

BaseGameEntity::BaseGameEntity(int id)
{
    // A negative id would pass as a huge unsigned one and wrap the next valid id back to 0.
    requirePrecondition(id >= 0, kInvalidId);
    _setID(static_cast<unsigned int>(id));
}

void BaseGameEntity::_setID(unsigned int val)
{
    requirePrecondition(val >= m_NextValidID, kInvalidId);
    m_ID = val;
    m_NextValidID = val + 1;
}

void BaseGameEntity::updateEntity(float)
{
}

void BaseGameEntity::renderEntity()
{
}

bool BaseGameEntity::handleMessage(const Telegram&)
{
    return false;
}

void BaseGameEntity::write(std::ostream&) const
{
}

void BaseGameEntity::read(std::ifstream&)
{
}

} // namespace Common
