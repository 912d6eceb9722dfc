// Actions change a node over time. A node keeps the actions it runs; an action starts at its
// first tick after runAction (reading its start values then), and only while the node is on
// screen. A subclass of TimedAction overrides start (to read start values), update (to apply a
// progress) and clone; reverse when it has one.
#pragma once

#include "Engine/base/Object.h"

namespace engine
{

class Node;

class Action : public Object
{
public:
    static constexpr int kNoTag = -1;

    // A fresh, unstarted copy.
    virtual Action* clone() const = 0;
    // The opposite action, unstarted; null when there is none.
    virtual Action* reverse() const { return nullptr; }

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    Node* getTarget() const { return m_target; }
    bool isStarted() const { return m_target != nullptr; }
    virtual bool isDone() const = 0;

    // Binds the action to its node and reads start values. Overrides call the base first.
    virtual void start(Node* target) { m_target = target; }
    // Moves time on by dt seconds and answers the part of dt left over once the action is done,
    // so that a long frame finishes one step and goes on with the next.
    virtual float advance(float dt) = 0;
    virtual void stop() {}

private:
    Node* m_target = nullptr;
    int m_tag = kNoTag;
};

// An action with a duration. progress runs from 0 to 1; eased progress may leave that range.
class TimedAction : public Action
{
public:
    float getDuration() const { return m_duration; }
    bool isDone() const override { return m_done; }

    void start(Node* target) override;
    float advance(float dt) override;
    // Applies the state at the given progress.
    virtual void update(float progress) = 0;

protected:
    bool initDuration(float seconds);

private:
    float m_duration = 0;
    float m_elapsed = 0;
    bool m_done = false;
};

// A timed action of no duration: it acts once, at its first tick.
class InstantAction : public TimedAction
{
public:
    void start(Node* target) override;
    void update(float progress) override;
    // What the action does.
    virtual void act() = 0;

protected:
    bool init() { return initDuration(0); }

private:
    bool m_acted = false;
};

} // namespace engine
