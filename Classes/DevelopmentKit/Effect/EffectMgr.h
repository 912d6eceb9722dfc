// An invisible layer that plays prepared actions on nodes when their trigger fires: after a delay,
// on a tap or a horizontal drag across the node, or when a condition becomes true. An effect may
// carry followers that start with it after delays of their own. The manager watches touches
// without taking them from the nodes below, and checks its effects twenty times a second.
#pragma once

#include "Engine/action/Action.h"
#include "Engine/input/EventListener.h"
#include "Engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <vector>

enum TriggerType : int
{
    TriggerDelay = 0,
    TriggerClick = 1,
    TriggerDragLeft = 2,
    TriggerDragRight = 3,
    TriggerCustom = 6,
};

struct EffectInfo
{
    enum State : int
    {
        Waiting = 0,
        Running = 1,
        Finished = 2,
    };

    engine::Ref<engine::Node> node;
    engine::Ref<engine::TimedAction> action; // the caller's action and the finishing step
    std::function<bool()> condition;
    std::function<void()> onStart;
    int triggerType = TriggerDelay;
    bool repeatable = false;
    // Followers share ownership with the finishing steps of their actions, which may outlive
    // the manager's list.
    std::vector<std::shared_ptr<EffectInfo>> followers;
    int state = Waiting;
    bool removeParentWhenDone = false;
};

class EffectMgr : public engine::Layer
{
public:
    using Callback = std::function<void()>;
    using Condition = std::function<bool()>;

    static constexpr float kTickSeconds = 0.05f;
    static constexpr float kTapSlack = 10.0f;
    static constexpr float kRemoveParentDelay = 0.1f;

    static EffectMgr* create() { return engine::create<EffectMgr>(); }
    ~EffectMgr() override;
    bool init() override;
    void onExit() override;

    EffectInfo* addEffect(engine::Node* node, engine::TimedAction* action, float delay, Callback onStart,
                          Callback onEnd);
    EffectInfo* addEffect(engine::Node* node, engine::TimedAction* action, TriggerType trigger,
                          Callback onStart, Callback onEnd);
    EffectInfo* addEffect(engine::Node* node, engine::TimedAction* action, Condition condition,
                          bool repeatable, Callback onStart, Callback onEnd, bool removeParentWhenDone);
    void addFollowEffect(EffectInfo* leader, engine::Node* node, engine::TimedAction* action, float delay,
                         Callback onStart, Callback onEnd);

    bool isEffectRunning(const EffectInfo* record) const;
    bool isClick(engine::Node* node);
    bool isDragLeft(engine::Node* node);
    bool isDragRight(engine::Node* node);
    void updateEffect(float dt);

    size_t effectCount() const { return m_effects.size(); }
    float elapsed() const { return m_elapsed; }

private:
    std::shared_ptr<EffectInfo> makeRecord(engine::Node* node, engine::TimedAction* action, Callback onStart,
                                           Callback onEnd, float leadingDelay);
    EffectInfo* registerRecord(std::shared_ptr<EffectInfo> record);
    void startRecord(EffectInfo& record);
    void removeParentSoon();
    bool hasTouchStart() const;
    bool hasTouchEnd() const;
    void clearTouch();
    bool isDrag(engine::Node* node, float direction);

    float m_elapsed = 0;
    float m_tickInterval = kTickSeconds;
    engine::Vec2 m_touchStart;
    engine::Vec2 m_touchEnd;
    std::vector<std::shared_ptr<EffectInfo>> m_effects;
    engine::Ref<engine::TouchListener> m_listener;
};
