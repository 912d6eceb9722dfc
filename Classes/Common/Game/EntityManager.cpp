#include "Common/Game/EntityManager.h"

#include "Common/Game/Precondition.h"

namespace Common
{

EntityManager* EntityManager::instance()
{
    // Made once, safely even when first reached from several threads.
    static EntityManager manager;
    return &manager;
}

void EntityManager::registerEntity(BaseGameEntity* entity)
{
    m_EntityMap.emplace(entity->getEntity_ID(), entity);
}

void EntityManager::removeEntity(BaseGameEntity* entity)
{
    m_EntityMap.erase(entity->getEntity_ID());
}

BaseGameEntity* EntityManager::getEntityFromID(int id) const
{
    const auto it = m_EntityMap.find(id);
    requirePrecondition(it != m_EntityMap.end(), "<EntityManager::GetEntityFromID>: invalid ID");
    return it->second;
}

} // namespace Common
