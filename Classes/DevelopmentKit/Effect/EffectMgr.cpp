#include "DevelopmentKit/Effect/EffectMgr.h"

#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/action/Actions.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/input/Touch.h"
#include "Engine/scene/Director.h"

namespace
{

constexpr float kNoPoint = -9999.0f;
constexpr float kNoPointBelow = -9998.0f;
constexpr const char* kTickKey = "EffectMgr.tick";
constexpr int kLastTouchTrigger = 5; // 4 and 5 count as touch triggers but have no test

bool inBox(const engine::Node* node, engine::Vec2 world)
{
    const engine::Vec2 local = node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
    const engine::Rect box = node->getBoundingBox();
    return local.x >= box.minX() && local.x <= box.maxX() && local.y >= box.minY() && local.y <= box.maxY();
}

} // namespace

EffectMgr::~EffectMgr() = default;

bool EffectMgr::init()
{
    if (!Layer::init())
        return false;
    m_listener = engine::TouchListener::create();
    m_listener->setSwallowTouches(false);
    m_listener->onBegan = [this](engine::Touch* touch)
    {
        m_touchStart = touch->getLocation();
        return true;
    };
    m_listener->onEnded = [this](engine::Touch* touch) { m_touchEnd = touch->getLocation(); };
    engine::Director::getInstance()->getEventDispatcher().addListener(m_listener.get(), this);
    clearTouch();
    m_elapsed = 0;
    m_tickInterval = kTickSeconds;
    schedule([this](float dt) { updateEffect(dt); }, m_tickInterval, kTickKey);
    return true;
}

void EffectMgr::onExit()
{
    Layer::onExit();
    // Actions already running go on under the director.
    m_effects.clear();
}

std::shared_ptr<EffectInfo> EffectMgr::makeRecord(engine::Node* node, engine::TimedAction* action,
                                                  Callback onStart, Callback onEnd, float leadingDelay)
{
    auto record = std::make_shared<EffectInfo>();
    record->node = node;
    record->onStart = std::move(onStart);
    std::weak_ptr<EffectInfo> weak = record;
    auto* finish = engine::Call::create(
        [weak, onEnd = std::move(onEnd)]
        {
            if (onEnd)
                onEnd();
            if (auto alive = weak.lock())
                alive->state = EffectInfo::Finished;
        });
    std::vector<engine::TimedAction*> steps;
    if (leadingDelay >= 0)
        steps.push_back(engine::Delay::create(leadingDelay));
    if (action)
        steps.push_back(action);
    steps.push_back(finish);
    record->action = engine::Sequence::create(steps);
    return record;
}

EffectInfo* EffectMgr::registerRecord(std::shared_ptr<EffectInfo> record)
{
    if (record->onStart)
        record->onStart();
    m_effects.push_back(std::move(record));
    return m_effects.back().get();
}

EffectInfo* EffectMgr::addEffect(engine::Node* node, engine::TimedAction* action, float delay,
                                 Callback onStart, Callback onEnd)
{
    auto record = makeRecord(node, action, std::move(onStart), std::move(onEnd), -1);
    record->repeatable = false;
    record->triggerType = TriggerDelay;
    const float startTime = m_elapsed + delay;
    engine::Node* watched = node;
    record->condition = [this, watched, startTime]
    { return watched && watched->isVisible() && m_elapsed > startTime; };
    return registerRecord(std::move(record));
}

EffectInfo* EffectMgr::addEffect(engine::Node* node, engine::TimedAction* action, TriggerType trigger,
                                 Callback onStart, Callback onEnd)
{
    auto record = makeRecord(node, action, std::move(onStart), std::move(onEnd), -1);
    record->repeatable = true;
    record->triggerType = trigger;
    using Test = bool (EffectMgr::*)(engine::Node*);
    const std::pair<TriggerType, Test> tests[] = {
        {TriggerClick, &EffectMgr::isClick},
        {TriggerDragLeft, &EffectMgr::isDragLeft},
        {TriggerDragRight, &EffectMgr::isDragRight},
    };
    for (const auto& [type, test] : tests)
        if (type == trigger)
            record->condition = [this, node, test] { return (this->*test)(node); };
    return registerRecord(std::move(record));
}

EffectInfo* EffectMgr::addEffect(engine::Node* node, engine::TimedAction* action, Condition condition,
                                 bool repeatable, Callback onStart, Callback onEnd, bool removeParentWhenDone)
{
    auto record = makeRecord(node, action, std::move(onStart), std::move(onEnd), -1);
    record->repeatable = repeatable;
    record->condition = std::move(condition);
    record->removeParentWhenDone = removeParentWhenDone;
    record->triggerType = TriggerCustom;
    return registerRecord(std::move(record));
}

void EffectMgr::addFollowEffect(EffectInfo* leader, engine::Node* node, engine::TimedAction* action,
                                float delay, Callback onStart, Callback onEnd)
{
    if (!leader)
        return;
    leader->followers.push_back(makeRecord(node, action, std::move(onStart), std::move(onEnd), delay));
}

bool EffectMgr::isEffectRunning(const EffectInfo* record) const
{
    if (!record)
        return false;
    if (record->state == EffectInfo::Running)
        return true;
    for (const auto& follower : record->followers)
        if (follower->state == EffectInfo::Running)
            return true;
    return false;
}

void EffectMgr::startRecord(EffectInfo& record)
{
    if (record.onStart)
        record.onStart();
    // A fresh copy each time when there is one; an action without a copy runs itself, which a
    // later start restarts from the beginning.
    if (record.node && record.action)
    {
        engine::Action* copy = record.action->clone();
        record.node->runAction(copy ? copy : record.action.get());
    }
    record.state = EffectInfo::Running;
}

// Start, condition and end callbacks may register effects or take the manager off its screen, which
// empties the list: the pass walks by index over the list as it is now, and holds the record and
// the manager while they run.
void EffectMgr::updateEffect(float dt)
{
    const engine::Ref<EffectMgr> self(this);
    bool dropped = false;
    for (size_t i = 0; i < m_effects.size(); ++i)
    {
        const std::shared_ptr<EffectInfo> record = m_effects[i];
        if (!record->repeatable && record->state == EffectInfo::Finished && !isEffectRunning(record.get()))
        {
            if (record->removeParentWhenDone)
                removeParentSoon();
            m_effects.erase(m_effects.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
            break;
        }
        if (record->triggerType >= TriggerClick && record->triggerType <= kLastTouchTrigger &&
            !hasTouchStart())
            continue;
        // An unset condition never fires.
        if (!isEffectRunning(record.get()) && record->condition && record->condition())
        {
            startRecord(*record);
            for (size_t f = 0; f < record->followers.size(); ++f)
            {
                const std::shared_ptr<EffectInfo> follower = record->followers[f];
                startRecord(*follower);
            }
        }
    }
    if (!dropped && hasTouchEnd())
        clearTouch();
    m_elapsed += dt;
}

void EffectMgr::removeParentSoon()
{
    unschedule(kTickKey);
    runAction(engine::Sequence::create({
        engine::Delay::create(kRemoveParentDelay),
        engine::Call::create(
            [this]
            {
                if (engine::Node* parent = getParent())
                    parent->removeFromParent();
            }),
    }));
}

bool EffectMgr::hasTouchStart() const
{
    return !(m_touchStart.x < kNoPointBelow && m_touchStart.y < kNoPointBelow);
}

bool EffectMgr::hasTouchEnd() const
{
    return m_touchEnd.x > kNoPointBelow && m_touchEnd.y > kNoPointBelow;
}

void EffectMgr::clearTouch()
{
    m_touchStart = m_touchEnd = engine::Vec2(kNoPoint, kNoPoint);
}

bool EffectMgr::isClick(engine::Node* node)
{
    if (!hasTouchStart() || !node || !node->isVisible())
        return false;
    bool hit = false;
    if (auto* button = dynamic_cast<KVZButton*>(node))
    {
        const engine::Vec2 local =
            button->getParent() ? button->getParent()->convertToNodeSpace(m_touchEnd) : m_touchEnd;
        const float halfWidth = button->getContentSize().width * button->getScaleX() / 2;
        const float halfHeight = button->getContentSize().height * button->getScaleY() / 2;
        const engine::Vec2 at = button->getPosition();
        hit = local.x >= at.x - halfWidth && local.x <= at.x + halfWidth && local.y >= at.y - halfHeight &&
              local.y <= at.y + halfHeight;
    }
    else
    {
        const float dx = m_touchEnd.x - m_touchStart.x;
        hit = dx > -kTapSlack && dx < kTapSlack && inBox(node, m_touchEnd);
    }
    if (hit)
        clearTouch();
    return hit;
}

bool EffectMgr::isDrag(engine::Node* node, float direction)
{
    if (!hasTouchStart() || !node || !node->isVisible())
        return false;
    const float dx = (m_touchEnd.x - m_touchStart.x) * direction;
    if (!(dx > kTapSlack) || !inBox(node, m_touchEnd))
        return false;
    clearTouch();
    return true;
}

bool EffectMgr::isDragLeft(engine::Node* node)
{
    return isDrag(node, -1);
}

bool EffectMgr::isDragRight(engine::Node* node)
{
    return isDrag(node, 1);
}
