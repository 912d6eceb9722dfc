// Steps every running action once per frame. An action added during a frame starts at the next.
// The manager keeps the actions; a node is kept only while its action steps, and a destroyed node
// takes its actions with it.
#pragma once

#include "Engine/base/Object.h"

#include <cstddef>
#include <vector>

namespace engine
{

class Action;
class Node;

class ActionManager
{
public:
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    void removeAll(Node* target);
    // Drops the actions of a node that is being destroyed, without stopping them: their stop
    // steps must not reach a half-destroyed node.
    void forget(Node* target);
    Action* getByTag(const Node* target, int tag) const;
    size_t countFor(const Node* target) const;

    // Advances the actions of every node that is on screen.
    void tick(float dt);

private:
    struct Entry
    {
        Ref<Action> action;
        Node* target = nullptr;
        bool dead = false;
        // Each run starts its action afresh, also an action object that ran before.
        bool started = false;
    };
    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;
    bool m_ticking = false;
};

} // namespace engine
