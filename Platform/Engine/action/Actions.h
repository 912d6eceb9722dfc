// The stock actions: moves, jumps, scales, turns, fades, tints, waits, calls and compositions.
#pragma once

#include "Engine/action/Action.h"
#include "Engine/base/Types.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine
{

// Moves by adding the increment of each step, so that moves running together add up.
class MoveBy : public TimedAction
{
public:
    static MoveBy* create(float seconds, Vec2 delta) { return engine::create<MoveBy>(seconds, delta); }
    bool init(float seconds, Vec2 delta);
    MoveBy* clone() const override { return create(getDuration(), m_delta); }
    MoveBy* reverse() const override { return create(getDuration(), -m_delta); }
    void start(Node* target) override;
    void update(float progress) override;

protected:
    // The whole way to go. MoveTo fills it in at start.
    Vec2 m_delta;
    // The position this action last set; a difference from the node's present one is movement from
    // elsewhere.
    Vec2 m_previous;
    // The position read at start, shifted by every outside movement noticed since.
    Vec2 m_start;
};

// Turns a destination into a delta when it starts and leaves the steps to MoveBy. Outside movement
// is kept here too, so a node pushed on the way ends beside the destination by that amount.
class MoveTo : public MoveBy
{
public:
    static MoveTo* create(float seconds, Vec2 destination)
    {
        return engine::create<MoveTo>(seconds, destination);
    }
    bool init(float seconds, Vec2 destination);
    // Copied from the destination, because m_delta belongs to the node and place of one run.
    MoveTo* clone() const override { return create(getDuration(), m_destination); }
    // The way back depends on where a run began, so there is none; without this override the one
    // of MoveBy would be inherited.
    MoveTo* reverse() const override { return nullptr; }
    void start(Node* target) override;

private:
    Vec2 m_destination;
};

// Hops `jumps` times along a straight line, each hop `height` high.
class JumpBy : public TimedAction
{
public:
    static JumpBy* create(float seconds, Vec2 delta, float height, int jumps)
    {
        return engine::create<JumpBy>(seconds, delta, height, jumps);
    }
    bool init(float seconds, Vec2 delta, float height, int jumps);
    JumpBy* clone() const override { return create(getDuration(), m_delta, m_height, m_jumps); }
    // The height keeps its sign: the way back hops upward as well.
    JumpBy* reverse() const override { return create(getDuration(), -m_delta, m_height, m_jumps); }
    void start(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 m_delta;
    float m_height = 0;
    int m_jumps = 1;
    // The position last set, lift included.
    Vec2 m_previous;
    // The ground position at the start, without lift, shifted by outside movement.
    Vec2 m_start;
};

// Fixes its delta at start from the destination, then hops as JumpBy does. The last hop lands with
// no lift, so an undisturbed node ends on the destination.
class JumpTo : public JumpBy
{
public:
    static JumpTo* create(float seconds, Vec2 destination, float height, int jumps)
    {
        return engine::create<JumpTo>(seconds, destination, height, jumps);
    }
    bool init(float seconds, Vec2 destination, float height, int jumps);
    JumpTo* clone() const override { return create(getDuration(), m_destination, m_height, m_jumps); }
    // Has no opposite, for the same reason as MoveTo.
    JumpTo* reverse() const override { return nullptr; }
    void start(Node* target) override;

private:
    Vec2 m_destination;
};

// Scale actions set each axis on its own (setScaleX, setScaleY), never the uniform scale.
class ScaleTo : public TimedAction
{
public:
    static ScaleTo* create(float seconds, float scale)
    {
        return engine::create<ScaleTo>(seconds, scale, scale);
    }
    static ScaleTo* create(float seconds, float sx, float sy)
    {
        return engine::create<ScaleTo>(seconds, sx, sy);
    }
    bool init(float seconds, float sx, float sy);
    ScaleTo* clone() const override { return create(getDuration(), m_endX, m_endY); }
    void start(Node* target) override;
    void update(float progress) override;

protected:
    // In a ScaleBy these hold the product of start scale and factor once it has started.
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
};

// Multiplies the scale read at the start.
class ScaleBy : public ScaleTo
{
public:
    static ScaleBy* create(float seconds, float factor)
    {
        return engine::create<ScaleBy>(seconds, factor, factor);
    }
    static ScaleBy* create(float seconds, float fx, float fy)
    {
        return engine::create<ScaleBy>(seconds, fx, fy);
    }
    bool init(float seconds, float fx, float fy);
    // Copied from the factors: after a start m_endX and m_endY hold the result for one node, and a
    // copy made from them would multiply by that.
    ScaleBy* clone() const override { return create(getDuration(), m_factorX, m_factorY); }
    // The factors must not be 0, as the reverse divides by them. A factor of 4 reverses to 0.25,
    // which takes a node from 1.5 to 6 and back to 1.5.
    ScaleBy* reverse() const override { return create(getDuration(), 1 / m_factorX, 1 / m_factorY); }
    void start(Node* target) override;

private:
    float m_factorX = 1, m_factorY = 1;
};

// Degrees, clockwise. RotateTo turns the short way round.
class RotateBy : public TimedAction
{
public:
    static RotateBy* create(float seconds, float degrees)
    {
        return engine::create<RotateBy>(seconds, degrees);
    }
    bool init(float seconds, float degrees);
    RotateBy* clone() const override { return create(getDuration(), m_delta); }
    RotateBy* reverse() const override { return create(getDuration(), -m_delta); }
    void start(Node* target) override;
    void update(float progress) override;

protected:
    // Signed, and not limited to one turn: 720 turns twice. RotateTo sets it at start to between
    // -180 and 180.
    float m_delta = 0;
    float m_start = 0;
};

// Computes its turn at start from the rotation found there. The node may end a full turn away from
// the number asked for, though facing the same way.
class RotateTo : public RotateBy
{
public:
    static RotateTo* create(float seconds, float degrees)
    {
        return engine::create<RotateTo>(seconds, degrees);
    }
    bool init(float seconds, float degrees);
    RotateTo* clone() const override { return create(getDuration(), m_destination); }
    // Overrides the reverse of RotateBy, whose delta is known only after a start.
    RotateTo* reverse() const override { return nullptr; }
    void start(Node* target) override;

private:
    float m_destination = 0;
};

// Fades from the opacity found at start. It has no reverse of its own, because the opacity to
// return to is not known beforehand.
class FadeTo : public TimedAction
{
public:
    static FadeTo* create(float seconds, uint8_t opacity) { return engine::create<FadeTo>(seconds, opacity); }
    bool init(float seconds, uint8_t opacity);
    FadeTo* clone() const override { return create(getDuration(), m_end); }
    void start(Node* target) override;
    void update(float progress) override;

protected:
    uint8_t m_end = 255;
    uint8_t m_start = 255;
};

// Fades to full opacity; the reverse fades out.
class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float seconds) { return engine::create<FadeIn>(seconds); }
    // Sets only the end: a node that is already opaque shows no fade, so its opacity must be
    // lowered first if one is wanted.
    bool init(float seconds) { return FadeTo::init(seconds, 255); }
    FadeIn* clone() const override { return create(getDuration()); }
    Action* reverse() const override;
};

// Fades to opacity 0 and leaves the visible flag alone; Hide is the action that clears it.
class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float seconds) { return engine::create<FadeOut>(seconds); }
    bool init(float seconds) { return FadeTo::init(seconds, 0); }
    FadeOut* clone() const override { return create(getDuration()); }
    // Goes to full opacity, not to the opacity the node had before it faded out.
    Action* reverse() const override { return FadeIn::create(getDuration()); }
};

// Blends each colour channel on its own from the colour found at start. Without a reverse, it also
// leaves a Sequence or Spawn that holds it without one.
class TintTo : public TimedAction
{
public:
    static TintTo* create(float seconds, Color3B color) { return engine::create<TintTo>(seconds, color); }
    bool init(float seconds, Color3B color);
    TintTo* clone() const override { return create(getDuration(), m_end); }
    void start(Node* target) override;
    void update(float progress) override;

private:
    Color3B m_end;
    Color3B m_start;
};

// Waits.
class Delay : public TimedAction
{
public:
    static Delay* create(float seconds) { return engine::create<Delay>(seconds); }
    bool init(float seconds) { return initDuration(seconds); }
    Delay* clone() const override { return create(getDuration()); }
    // A wait is its own opposite; answering a copy rather than null lets a sequence with pauses be
    // reversed.
    Delay* reverse() const override { return create(getDuration()); }
    // Nothing to apply: the base class counts the time and ends the wait.
    void update(float) override {}
};

// Calls a function once. The node and the action stay alive until the function returns, so it may
// remove the node or its parent.
class Call : public InstantAction
{
public:
    static Call* create(std::function<void()> function) { return engine::create<Call>(std::move(function)); }
    bool init(std::function<void()> function);
    // The copy gets its own copy of the function; what that captured by reference or pointer stays
    // shared and must outlive both.
    Call* clone() const override { return create(m_function); }
    // Calls the same function again and undoes nothing; it is there so that a sequence with calls
    // can be reversed.
    Call* reverse() const override { return clone(); }
    void act() override;

private:
    std::function<void()> m_function;
};

// Sets the visible flag and does not touch the opacity, so a faded out node stays unseen.
class Show : public InstantAction
{
public:
    static Show* create() { return engine::create<Show>(); }
    // Opens to callers the init that InstantAction keeps protected.
    bool init() { return InstantAction::init(); }
    Show* clone() const override { return create(); }
    Action* reverse() const override;
    void act() override;
};

class Hide : public InstantAction
{
public:
    static Hide* create() { return engine::create<Hide>(); }
    bool init() { return InstantAction::init(); }
    Hide* clone() const override { return create(); }
    Action* reverse() const override { return Show::create(); }
    void act() override;
};

// Removes the node from its parent, with cleanup.
class RemoveSelf : public InstantAction
{
public:
    // Belongs last in a sequence: once off its parent the node is no longer stepped in later
    // frames unless it is put on screen again.
    static RemoveSelf* create() { return engine::create<RemoveSelf>(); }
    bool init() { return InstantAction::init(); }
    RemoveSelf* clone() const override { return create(); }
    void act() override;
};

// One after another. A long frame finishes each step in turn and goes on with the rest of the time.
class Sequence : public TimedAction
{
public:
    static Sequence* create(std::initializer_list<TimedAction*> steps)
    {
        return engine::create<Sequence>(std::vector<TimedAction*>(steps));
    }
    // Null entries are passed over, so a caller may leave a place empty for an optional step.
    static Sequence* create(const std::vector<TimedAction*>& steps)
    {
        return engine::create<Sequence>(steps);
    }
    bool init(const std::vector<TimedAction*>& steps);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void start(Node* target) override;
    float advance(float dt) override;
    // Seeks forward to the time of the progress (for easing a whole sequence).
    void update(float progress) override;
    void stop() override;
    // Replaces the flag of TimedAction, which the overridden advance does not set. A sequence
    // without steps is done from the beginning.
    bool isDone() const override { return m_current >= m_steps.size(); }

private:
    void startStep();
    std::vector<Ref<TimedAction>> m_steps;
    // The step now running; at m_steps.size() or beyond, the sequence has finished or was stopped.
    size_t m_current = 0;
    // Seconds played since start, which update compares with the time it seeks.
    float m_time = 0;
};

// All at once; done when the longest is.
class Spawn : public TimedAction
{
public:
    static Spawn* create(std::initializer_list<TimedAction*> parts)
    {
        return engine::create<Spawn>(std::vector<TimedAction*>(parts));
    }
    static Spawn* create(const std::vector<TimedAction*>& parts) { return engine::create<Spawn>(parts); }
    bool init(const std::vector<TimedAction*>& parts);
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void start(Node* target) override;
    float advance(float dt) override;
    void update(float progress) override;
    void stop() override;
    // Set when the spawn's own time reaches the longest duration, or by stop.
    bool isDone() const override { return m_finished; }

private:
    std::vector<Ref<TimedAction>> m_parts;
    // Seconds since start; decides both the end and how far update has to seek.
    float m_time = 0;
    bool m_finished = false;
};

// Runs the inner action `times` times, restarting it each time.
class Repeat : public TimedAction
{
public:
    static Repeat* create(TimedAction* inner, unsigned times) { return engine::create<Repeat>(inner, times); }
    // Answers false without an inner action, which is also how a clone fails when the inner action
    // has no copy.
    bool init(TimedAction* inner, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void start(Node* target) override;
    float advance(float dt) override;
    void update(float progress) override;
    void stop() override;
    // At or above, since a stop from within a round can leave the count one past m_times.
    bool isDone() const override { return m_done >= m_times; }

private:
    // One object serves all the rounds, so its start must reset it fully.
    Ref<TimedAction> m_inner;
    unsigned m_times = 1;
    // Rounds finished, a count that hides the private flag of the same name in TimedAction.
    unsigned m_done = 0;
    // Total time over all rounds, not the time within the current one.
    float m_time = 0;
};

// Runs the inner action again and again until stopped.
class RepeatForever : public Action
{
public:
    static RepeatForever* create(TimedAction* inner) { return engine::create<RepeatForever>(inner); }
    bool init(TimedAction* inner);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    // ActionManager drops an action once it is done, so this one stays until it is removed or its
    // node is destroyed.
    bool isDone() const override { return false; }
    void start(Node* target) override;
    // Answers 0, as it has no end after which time could be left over.
    float advance(float dt) override;
    void stop() override;

private:
    Ref<TimedAction> m_inner;
};

} // namespace engine
