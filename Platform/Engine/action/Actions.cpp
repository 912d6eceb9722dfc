/*
 * Implements the stock actions on top of TimedAction. A simple action reads the node's state in
 * start and writes a state computed from progress in update, so it must be started before it is
 * updated. The compositions override advance instead: they start, advance and stop their inner
 * actions themselves and pass leftover time from one to the next. Their update turns a progress
 * back into seconds and calls advance for the difference, which lets an easing drive them. Inner
 * actions are held by reference and restarted in place, so each start has to reset whatever a
 * former run left.
 */
#include "Engine/action/Actions.h"

#include "Engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

// A progress outside 0 to 1 goes past the ends: from 10 to 20 at 1.2 gives 22.
float lerp(float from, float to, float progress)
{
    return from + (to - from) * progress;
}

// Rounds, then clamps, since an eased progress may overshoot: fading from 0 to 255 at 1.2 gives
// 306, which would wrap round in a byte but is held at 255.
uint8_t clampByte(float value)
{
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;

} // namespace

// Clears m_acted so that an action object started again, as inside a Repeat, acts again.
void InstantAction::start(Node* target)
{
    TimedAction::start(target);
    m_acted = false;
}

// Moves -------------------------------------------------------------------------------------------

bool MoveBy::init(float seconds, Vec2 delta)
{
    m_delta = delta;
    return initDuration(seconds);
}

void MoveBy::start(Node* target)
{
    TimedAction::start(target);
    m_start = m_previous = target->getPosition();
}

// From x = 10 with a delta of 100, progress 0.5 sets x to 60. If another action then pushes the
// node to 65, the next step shifts m_start to 15 and the move ends at 115.
void MoveBy::update(float progress)
{
    Node* target = getTarget();
    // Whatever else moved the node since the last step is kept: the increments add up.
    m_start += target->getPosition() - m_previous;
    const Vec2 position = m_start + m_delta * progress;
    target->setPosition(position);
    m_previous = position;
}

// The distance is unknown until the node's position is read, so the base gets a zero delta that
// start replaces.
bool MoveTo::init(float seconds, Vec2 destination)
{
    m_destination = destination;
    return MoveBy::init(seconds, Vec2());
}

void MoveTo::start(Node* target)
{
    MoveBy::start(target);
    m_delta = m_destination - target->getPosition();
}

bool JumpBy::init(float seconds, Vec2 delta, float height, int jumps)
{
    m_delta = delta;
    m_height = height;
    // With fewer than one jump the path would have no hop, so the count is at least 1.
    m_jumps = std::max(jumps, 1);
    return initDuration(seconds);
}

void JumpBy::start(Node* target)
{
    TimedAction::start(target);
    m_start = m_previous = target->getPosition();
}

void JumpBy::update(float progress)
{
    Node* target = getTarget();
    // The fraction of the current hop, from 0 up to 1. With two jumps, progress 0.25 gives 0.5 and
    // progress 0.5 gives 0, the landing between them.
    const float hop = std::fmod(progress * static_cast<float>(m_jumps), 1.0f);
    // A parabola that is 0 at both ends of a hop and reaches m_height in the middle: 4 * 0.5 * 0.5
    // = 1.
    const float lift = m_height * 4.0f * hop * (1.0f - hop);
    m_start += target->getPosition() - m_previous;
    const Vec2 position = m_start + m_delta * progress + Vec2(0, lift);
    target->setPosition(position);
    // Includes the lift; otherwise the next step would take the hop itself for a move made by
    // something else.
    m_previous = position;
}

bool JumpTo::init(float seconds, Vec2 destination, float height, int jumps)
{
    m_destination = destination;
    return JumpBy::init(seconds, Vec2(), height, jumps);
}

void JumpTo::start(Node* target)
{
    JumpBy::start(target);
    m_delta = m_destination - target->getPosition();
}

// Scales and turns --------------------------------------------------------------------------------

bool ScaleTo::init(float seconds, float sx, float sy)
{
    m_endX = sx;
    m_endY = sy;
    return initDuration(seconds);
}

void ScaleTo::start(Node* target)
{
    TimedAction::start(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

// Writes absolute values, unlike MoveBy: of two scale actions running on one node, the later one
// in each frame wins.
void ScaleTo::update(float progress)
{
    getTarget()->setScaleX(lerp(m_startX, m_endX, progress));
    getTarget()->setScaleY(lerp(m_startY, m_endY, progress));
}

bool ScaleBy::init(float seconds, float fx, float fy)
{
    m_factorX = fx;
    m_factorY = fy;
    // The factors stand in as end values only until start, which computes the real ones.
    return ScaleTo::init(seconds, fx, fy);
}

void ScaleBy::start(Node* target)
{
    ScaleTo::start(target);
    // Needs the scale that the base start has just read: a factor of 2 on a node at 1.5 ends at 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

bool RotateBy::init(float seconds, float degrees)
{
    m_delta = degrees;
    return initDuration(seconds);
}

void RotateBy::start(Node* target)
{
    TimedAction::start(target);
    m_start = target->getRotation();
}

void RotateBy::update(float progress)
{
    getTarget()->setRotation(m_start + m_delta * progress);
}

bool RotateTo::init(float seconds, float degrees)
{
    m_destination = degrees;
    return RotateBy::init(seconds, 0);
}

void RotateTo::start(Node* target)
{
    RotateBy::start(target);
    // fmod keeps the sign, so delta lies between -360 and 360 and one correction is enough. From
    // 10 to 350 the difference 340 becomes -20; from 350 to 10, -340 becomes 20 and the node ends
    // at 370, the same direction as 10.
    float delta = std::fmod(m_destination - m_start, kFullTurn);
    if (delta > kHalfTurn)
        delta -= kFullTurn;
    if (delta < -kHalfTurn)
        delta += kFullTurn;
    m_delta = delta;
}

// Colour ------------------------------------------------------------------------------------------

bool FadeTo::init(float seconds, uint8_t opacity)
{
    m_end = opacity;
    return initDuration(seconds);
}

void FadeTo::start(Node* target)
{
    TimedAction::start(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float progress)
{
    getTarget()->setOpacity(clampByte(lerp(m_start, m_end, progress)));
}

// Defined here because FadeOut is declared after FadeIn in the header.
Action* FadeIn::reverse() const
{
    return FadeOut::create(getDuration());
}

bool TintTo::init(float seconds, Color3B color)
{
    m_end = color;
    return initDuration(seconds);
}

void TintTo::start(Node* target)
{
    TimedAction::start(target);
    m_start = target->getColor();
}

void TintTo::update(float progress)
{
    getTarget()->setColor({clampByte(lerp(m_start.r, m_end.r, progress)),
                           clampByte(lerp(m_start.g, m_end.g, progress)),
                           clampByte(lerp(m_start.b, m_end.b, progress))});
}

// Instants ----------------------------------------------------------------------------------------

bool Call::init(std::function<void()> function)
{
    m_function = std::move(function);
    return InstantAction::init();
}

void Call::act()
{
    // An empty function is allowed and does nothing.
    if (m_function)
        m_function();
}

Action* Show::reverse() const
{
    return Hide::create();
}

void Show::act()
{
    getTarget()->setVisible(true);
}

void Hide::act()
{
    getTarget()->setVisible(false);
}

void RemoveSelf::act()
{
    // The node loses its parent in the middle of its own step; the reference held by
    // ActionManager::tick keeps it alive until the step returns.
    getTarget()->removeFromParent(true);
}

// Compositions ------------------------------------------------------------------------------------

namespace
{

// Keeps each given action, passing over the empty places of the list.
void keepGiven(const std::vector<TimedAction*>& given, std::vector<Ref<TimedAction>>& kept)
{
    for (TimedAction* action : given)
        if (action)
            kept.emplace_back(action);
}

float totalDuration(const std::vector<Ref<TimedAction>>& steps)
{
    float total = 0;
    for (const auto& step : steps)
        total += step->getDuration();
    return total;
}

float longestDuration(const std::vector<Ref<TimedAction>>& parts)
{
    float longest = 0;
    for (const auto& part : parts)
        longest = std::max(longest, part->getDuration());
    return longest;
}

// A composite is copied only whole: when one part has no copy, the composite has none either,
// so that a copy never runs with a part missing.
template <class T>
T* cloned(const std::vector<Ref<TimedAction>>& actions)
{
    std::vector<TimedAction*> copies;
    for (const auto& action : actions)
    {
        // The cast relies on the clone of a timed action being a timed action too. The same holds
        // for the reversed actions below.
        auto* copy = static_cast<TimedAction*>(action->clone());
        if (!copy)
            return nullptr;
        copies.push_back(copy);
    }
    return T::create(copies);
}

} // namespace

bool Sequence::init(const std::vector<TimedAction*>& steps)
{
    keepGiven(steps, m_steps);
    // Summed from the kept steps, so empty places add no time.
    return initDuration(totalDuration(m_steps));
}

Sequence* Sequence::clone() const
{
    return cloned<Sequence>(m_steps);
}

Sequence* Sequence::reverse() const
{
    std::vector<TimedAction*> reversed;
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
    {
        // One step without an opposite, such as a MoveTo, leaves the whole sequence without one.
        Action* back = (*it)->reverse();
        if (!back)
            return nullptr;
        reversed.push_back(static_cast<TimedAction*>(back));
    }
    return create(reversed);
}

void Sequence::start(Node* target)
{
    TimedAction::start(target);
    m_current = 0;
    m_time = 0;
    startStep();
}

// A step is started only when its turn comes, so it reads the values the earlier steps left. After
// the last step there is nothing to start.
void Sequence::startStep()
{
    if (m_current < m_steps.size())
        m_steps[m_current]->start(getTarget());
}

float Sequence::advance(float dt)
{
    m_time += dt;
    float left = dt;
    while (m_current < m_steps.size())
    {
        // Kept: a step's callback may stop this sequence.
        Ref<TimedAction> step = m_steps[m_current];
        // With steps of 0.2 and 0.3 seconds and a dt of 0.25, the first step finishes and answers
        // 0.05, which the second gets in the same frame. An instant step passes the time on whole.
        left = step->advance(left);
        if (!step->isDone())
            return 0;
        step->stop();
        // A callback that stopped the sequence has put m_current at the end; no further step may
        // start.
        if (m_current >= m_steps.size())
            break;
        ++m_current;
        startStep();
    }
    return left;
}

void Sequence::update(float progress)
{
    const float target = progress * getDuration();
    // Moves forward only: a progress that falls back, as some easings do, is passed over until it
    // exceeds the time already played. For a 2 second sequence at 0.6 seconds, progress 0.5
    // advances by 0.4.
    if (target > m_time)
        advance(target - m_time);
}

void Sequence::stop()
{
    if (m_current < m_steps.size() && m_steps[m_current]->isStarted() && !m_steps[m_current]->isDone())
        m_steps[m_current]->stop();
    // Makes isDone true and ends the loop of an advance that is still on the stack.
    m_current = m_steps.size();
}

bool Spawn::init(const std::vector<TimedAction*>& parts)
{
    keepGiven(parts, m_parts);
    return initDuration(longestDuration(m_parts));
}

Spawn* Spawn::clone() const
{
    return cloned<Spawn>(m_parts);
}

Spawn* Spawn::reverse() const
{
    std::vector<TimedAction*> reversed;
    for (const auto& part : m_parts)
    {
        Action* back = part->reverse();
        if (!back)
            return nullptr;
        reversed.push_back(static_cast<TimedAction*>(back));
    }
    return create(reversed);
}

void Spawn::start(Node* target)
{
    TimedAction::start(target);
    m_time = 0;
    m_finished = false;
    for (auto& part : m_parts)
        part->start(target);
}

float Spawn::advance(float dt)
{
    m_time += dt;
    // The copy holds its own references, so the loop does not depend on m_parts while callbacks
    // run.
    const std::vector<Ref<TimedAction>> parts = m_parts;
    for (const auto& part : parts)
        if (!part->isDone())
        {
            // Each part gets the full dt; what a short part leaves over is dropped, since the
            // others use the same time.
            part->advance(dt);
            if (part->isDone())
                part->stop();
        }
    // Measured against the longest part: with parts of 0.2 and 0.5 seconds, a total of 0.6 leaves
    // 0.1 for whatever follows.
    if (m_time < getDuration())
        return 0;
    m_finished = true;
    return m_time - getDuration();
}

void Spawn::update(float progress)
{
    const float target = progress * getDuration();
    if (target > m_time)
        advance(target - m_time);
}

void Spawn::stop()
{
    for (auto& part : m_parts)
        if (part->isStarted() && !part->isDone())
            part->stop();
    m_finished = true;
}

bool Repeat::init(TimedAction* inner, unsigned times)
{
    if (!inner)
        return false;
    m_inner = inner;
    // Zero times counts as once.
    m_times = std::max(times, 1u);
    return initDuration(inner->getDuration() * static_cast<float>(m_times));
}

Repeat* Repeat::clone() const
{
    return create(static_cast<TimedAction*>(m_inner->clone()), m_times);
}

Repeat* Repeat::reverse() const
{
    Action* back = m_inner->reverse();
    return back ? create(static_cast<TimedAction*>(back), m_times) : nullptr;
}

void Repeat::start(Node* target)
{
    TimedAction::start(target);
    m_done = 0;
    m_time = 0;
    m_inner->start(target);
}

float Repeat::advance(float dt)
{
    m_time += dt;
    float left = dt;
    while (m_done < m_times)
    {
        // An inner action of 0.3 seconds run 3 times with a dt of 0.7 finishes two rounds and
        // stands 0.1 into the third. An inner action of no duration runs all its rounds in one
        // call.
        left = m_inner->advance(left);
        if (!m_inner->isDone())
            return 0;
        m_inner->stop();
        // Not restarted after the last round. A stop from within a callback has set m_done to
        // m_times, so the count passes it and no round follows.
        if (++m_done < m_times)
            m_inner->start(getTarget());
    }
    return left;
}

void Repeat::update(float progress)
{
    const float target = progress * getDuration();
    if (target > m_time)
        advance(target - m_time);
}

void Repeat::stop()
{
    if (m_done < m_times && m_inner->isStarted() && !m_inner->isDone())
        m_inner->stop();
    m_done = m_times;
}

bool RepeatForever::init(TimedAction* inner)
{
    if (!inner)
        return false;
    m_inner = inner;
    return true;
}

RepeatForever* RepeatForever::clone() const
{
    return create(static_cast<TimedAction*>(m_inner->clone()));
}

RepeatForever* RepeatForever::reverse() const
{
    Action* back = m_inner->reverse();
    return back ? create(static_cast<TimedAction*>(back)) : nullptr;
}

void RepeatForever::start(Node* target)
{
    Action::start(target);
    m_inner->start(target);
}

float RepeatForever::advance(float dt)
{
    float left = dt;
    // One round at most per frame for an action of no duration, so a frame always ends.
    for (int round = 0; round == 0 || (left > 0 && m_inner->getDuration() > 0); ++round)
    {
        // With an inner action of 0.4 seconds and a dt of 1, two rounds finish and the third
        // starts with 0.2, so the rhythm does not drift with the frame length.
        left = m_inner->advance(left);
        if (!m_inner->isDone())
            return 0;
        m_inner->stop();
        // The inner action reads its start values anew: a MoveBy walks on from where it ended,
        // while a MoveTo that has arrived has no way left to go.
        m_inner->start(getTarget());
    }
    return 0;
}

void RepeatForever::stop()
{
    if (m_inner->isStarted() && !m_inner->isDone())
        m_inner->stop();
}

} // namespace engine
