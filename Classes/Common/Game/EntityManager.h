// Finds an entity by its id. The manager borrows the entities: registering and removing neither
// create nor destroy one.
#pragma once

#include "Common/Game/BaseGameEntity.h"

#include <map>

namespace Common
{

class EntityManager
{
public:
    static EntityManager* instance();

    // An id that is already registered keeps its entry.
    void registerEntity(BaseGameEntity* entity);
    void removeEntity(BaseGameEntity* entity);
    // The id must be registered.
    BaseGameEntity* getEntityFromID(int id) const;

private:
    EntityManager() = default;
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    std::map<int, BaseGameEntity*> m_EntityMap;
};

} // namespace Common
