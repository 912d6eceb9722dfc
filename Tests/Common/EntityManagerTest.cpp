/*
 * Checks that entities can be registered, found and removed by id, and that broken preconditions
 * end the process with a set message. Ids must grow over the whole process, so each test draws its
 * own from one counter. The entities live on the stack and the manager is a singleton, so
 * registered ones are removed before the test returns.
 */
#include "Common/Game/EntityManager.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{

// Every test takes ids above those of the tests before it, as ids only ever grow.
int g_nextId = 0;

// Skips gap ids, then takes the next one. From a counter of 0, freshId() gives 0 and freshId(3)
// then gives 4.
int freshId(int gap = 0)
{
    g_nextId += gap;
    return g_nextId++;
}

} // namespace

TEST(EntityManager, FindsRegisteredEntitiesByTheirIds)
{
    auto* manager = Common::EntityManager::instance();
    EXPECT_EQ(manager, Common::EntityManager::instance());
    Common::BaseGameEntity first(freshId()), second(freshId(3)); // gaps are allowed
    manager->registerEntity(&first);
    manager->registerEntity(&second);
    // Registering the same entity again is harmless, and one removal is enough afterwards.
    manager->registerEntity(&first);
    EXPECT_EQ(manager->getEntityFromID(first.getEntity_ID()), &first);
    EXPECT_EQ(manager->getEntityFromID(second.getEntity_ID()), &second);

    manager->removeEntity(&first);
    manager->removeEntity(&first); // not registered: nothing happens
    manager->registerEntity(&first);
    EXPECT_EQ(manager->getEntityFromID(first.getEntity_ID()), &first);
    manager->removeEntity(&first);
    manager->removeEntity(&second);
}

TEST(EntityManager, BaseHooksDoNothing)
{
    Common::BaseGameEntity entity(freshId());
    Common::Telegram telegram;
    EXPECT_FALSE(entity.handleMessage(telegram));
    entity.updateEntity(0.016f);
    entity.renderEntity();
    std::ostringstream out;
    entity.write(out);
    EXPECT_EQ(out.str(), "");
}

TEST(EntityManagerDeathTest, BrokenPreconditionsStopWithTheirText)
{
    // In this style the child process runs the test again from its start instead of forking in the
    // middle.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The gap keeps taken - 1 above zero, so that case fails for going backwards and not for being
    // negative.
    const int taken = freshId(5);
    Common::BaseGameEntity entity(taken);
    EXPECT_DEATH(Common::BaseGameEntity negative(-1), "<BaseGameEntity::SetID>: invalid ID");
    EXPECT_DEATH(Common::BaseGameEntity again(taken), "<BaseGameEntity::SetID>: invalid ID");
    EXPECT_DEATH(Common::BaseGameEntity below(taken - 1), "<BaseGameEntity::SetID>: invalid ID");
    // The entity exists but was never registered, and looking up such an id stops the process
    // instead of returning null.
    EXPECT_DEATH(Common::EntityManager::instance()->getEntityFromID(taken),
                 "<EntityManager::GetEntityFromID>: invalid ID");
}
