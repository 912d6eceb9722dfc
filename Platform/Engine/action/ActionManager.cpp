/*
 * Keeps an entry for each action given to a node and steps it in tick. While tick walks m_entries,
 * new entries wait in m_added and removed ones are only flagged dead, so the list does not grow or
 * shift under the loop; both are settled after it. Outside a tick a dead entry stays until the
 * next one, and the lookups pass over it. Targets are plain pointers, so forget must run before a
 * node is gone.
 */
#include "Engine/action/ActionManager.h"

#include "Engine/action/Action.h"
#include "Engine/scene/Node.h"

#include <algorithm>

namespace engine
{

void ActionManager::add(Action* action, Node* target)
{
    (m_ticking ? m_added : m_entries).push_back(Entry{Ref<Action>(action), target, false, false});
}

void ActionManager::remove(Action* action)
{
    for (auto* list : {&m_entries, &m_added})
        for (Entry& entry : *list)
            if (entry.action.get() == action && !entry.dead)
            {
                // Flagged before stop runs, so a stop that removes the same action again does not
                // stop it twice.
                entry.dead = true;
                if (action->isStarted())
                    action->stop();
            }
}

void ActionManager::removeByTag(Node* target, int tag)
{
    for (auto* list : {&m_entries, &m_added})
        for (Entry& entry : *list)
            if (!entry.dead && entry.target == target && entry.action->getTag() == tag)
            {
                // Removes by action, so entries of the same action on other nodes go too.
                remove(entry.action.get());
                return;
            }
}

void ActionManager::removeAll(Node* target)
{
    for (auto* list : {&m_entries, &m_added})
        for (Entry& entry : *list)
            if (!entry.dead && entry.target == target)
            {
                entry.dead = true;
                if (entry.action->isStarted())
                    entry.action->stop();
            }
}

void ActionManager::forget(Node* target)
{
    for (auto* list : {&m_entries, &m_added})
        for (Entry& entry : *list)
            if (entry.target == target)
                entry.dead = true;
}

Action* ActionManager::getByTag(const Node* target, int tag) const
{
    for (auto* list : {&m_entries, &m_added})
        for (const Entry& entry : *list)
            if (!entry.dead && entry.target == target && entry.action->getTag() == tag)
                return entry.action.get();
    return nullptr;
}

size_t ActionManager::countFor(const Node* target) const
{
    size_t count = 0;
    for (auto* list : {&m_entries, &m_added})
        for (const Entry& entry : *list)
            count += !entry.dead && entry.target == target;
    return count;
}

void ActionManager::tick(float dt)
{
    m_ticking = true;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        // An entry of a node off screen stays and loses no time.
        if (m_entries[i].dead || !m_entries[i].target->isRunning())
            continue;
        // Kept while stepping: the step may remove the node, its parent or the action itself.
        Ref<Node> node(m_entries[i].target);
        Ref<Action> action = m_entries[i].action;
        if (!m_entries[i].started)
        {
            m_entries[i].started = true;
            action->start(node.get());
        }
        action->advance(dt);
        // An action removed during its own step was already stopped by the removal.
        if (action->isDone() && !m_entries[i].dead)
        {
            m_entries[i].dead = true;
            action->stop();
        }
    }
    m_ticking = false;
    std::erase_if(m_entries, [](const Entry& e) { return e.dead; });
    // An action added and removed within one frame is dropped here without having started.
    for (Entry& entry : m_added)
        if (!entry.dead)
            m_entries.push_back(std::move(entry));
    m_added.clear();
}

} // namespace engine
