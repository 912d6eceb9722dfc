/*
 * Keeps the node tree, in which a parent holds references to its children and a child points back
 * with a plain pointer. Position, scale and rotation only mark the transform dirty, and it is
 * worked out when next read, while colour and opacity are pushed down to the descendants at once.
 * Entering and leaving pass from parent to children, and because those hooks may change the tree,
 * such walks go over a copy of the list. Timers, actions and listeners live with the director
 * under the node's address, so the destructor has to take them off. Drawing sorts the children
 * lazily and then walks the tree.
 */
#include "Engine/scene/Node.h"

#include "Engine/action/Action.h"
#include "Engine/action/ActionManager.h"
#include "Engine/base/Log.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{

constexpr const char* kUpdateKey = "engine.update";
// Source of the rising numbers that order children of equal z.
uint64_t g_arrivals = 0;
// Rises when a child is added, detached or given another z, so two equal readings mean none of
// these happened in between.
uint64_t g_treeChanges = 0;

float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// A copy of the children, so that hooks may change the list while it is walked.
std::vector<Ref<Node>> snapshot(const std::vector<Ref<Node>>& children)
{
    return children;
}

} // namespace

Node::Node() : m_arrival(++g_arrivals)
{
}

Node::~Node()
{
    // A child that someone else still references outlives this node and must not keep a pointer to
    // it.
    for (Ref<Node>& child : m_children)
        child->m_parent = nullptr;
    Director* director = Director::getInstance();
    director->getActionManager().forget(this);
    director->getScheduler().unscheduleAll(this);
    director->getEventDispatcher().removeListenersFor(this);
}

void Node::setPosition(Vec2 position)
{
    m_position = position;
    // A plain position ends the normalized one, which would otherwise overwrite it at the next
    // read.
    m_positionIsNormalized = false;
    markTransformDirty();
}

Vec2 Node::getPosition() const
{
    // Called for its side effect: it refreshes m_position from the parent's present size.
    if (m_positionIsNormalized)
        nodeToParentTransform();
    return m_position;
}

void Node::setNormalizedPosition(Vec2 fraction)
{
    m_normalizedPosition = fraction;
    m_positionIsNormalized = true;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor)
{
    m_anchor = anchor;
    markTransformDirty();
}

void Node::setContentSize(Size size)
{
    m_contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale)
{
    m_scaleX = m_scaleY = scale;
    markTransformDirty();
}

void Node::setScaleX(float scale)
{
    m_scaleX = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale)
{
    m_scaleY = scale;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    m_rotationX = m_rotationY = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees)
{
    // Changes only the angle of the node's x axis (a and b of the transform); m_rotationX, which
    // turns the y axis, stays.
    m_rotationY = degrees;
    markTransformDirty();
}

void Node::setColor(Color3B color)
{
    m_color = color;
    // A parent that does not cascade counts as white, which leaves the colour as it is.
    updateDisplayedColor(m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : Color3B::White);
}

void Node::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
    updateDisplayedOpacity(m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool on)
{
    m_cascadeColor = on;
    // Setting the same colour again sends the new rule down to the children.
    setColor(m_color);
}

void Node::setCascadeOpacityEnabled(bool on)
{
    m_cascadeOpacity = on;
    setOpacity(m_opacity);
}

void Node::updateDisplayedColor(Color3B parent)
{
    // Whole-number product, rounded down: 200 under a parent's 128 gives 100, and under 255 stays
    // 200.
    m_displayedColor = {static_cast<uint8_t>(m_color.r * parent.r / 255),
                        static_cast<uint8_t>(m_color.g * parent.g / 255),
                        static_cast<uint8_t>(m_color.b * parent.b / 255)};
    const Color3B passed = m_cascadeColor ? m_displayedColor : Color3B::White;
    for (Ref<Node>& child : m_children)
        child->updateDisplayedColor(passed);
}

void Node::updateDisplayedOpacity(uint8_t parent)
{
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * parent / 255);
    // The children's own opacity is kept apart from the displayed one, so raising the parent again
    // restores them exactly.
    const uint8_t passed = m_cascadeOpacity ? m_displayedOpacity : 255;
    for (Ref<Node>& child : m_children)
        child->updateDisplayedOpacity(passed);
}

void Node::setLocalZOrder(int z)
{
    if (z == m_localZOrder)
        return;
    m_localZOrder = z;
    if (m_parent)
    {
        // Only flagged here; the order changes at the parent's next visit, so many changes cost
        // one sort.
        m_parent->m_childrenUnsorted = true;
        ++g_treeChanges;
    }
}

uint64_t Node::treeChanges()
{
    return g_treeChanges;
}

void Node::addChild(Node* child)
{
    if (child)
        addChild(child, child->m_localZOrder);
}

void Node::addChild(Node* child, int z, int tag)
{
    // Set before the child is added, since a running parent calls its onEnter at once.
    if (child)
        child->m_tag = tag;
    addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name)
{
    if (child)
        child->m_name = name;
    addChild(child, z);
}

void Node::addChild(Node* child, int z)
{
    if (!child || child == this)
        return;
    // A node has one parent at a time: to move it, remove it from the old one first.
    if (child->m_parent)
    {
        log("error: node '%s' already has a parent; not added again", child->m_name.c_str());
        return;
    }
    m_children.emplace_back(child);
    child->m_parent = this;
    child->m_localZOrder = z;
    // A fresh number on each add, so a node removed and added again is drawn after its equals in
    // z.
    child->m_arrival = ++g_arrivals;
    child->markTransformDirty();
    m_childrenUnsorted = true;
    ++g_treeChanges;
    // Whatever the child showed under an earlier parent is replaced, through its whole subtree.
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::White);
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    if (m_running)
    {
        // onEnter may remove the child again; this reference keeps it alive for finishEnter, which
        // then does nothing because the child no longer runs.
        Ref<Node> keep(child);
        child->onEnter();
        child->finishEnter();
    }
}

void Node::finishEnter()
{
    if (!m_running)
        return;
    onEnterTransitionDidFinish();
    // The parent test skips a child that a sibling's hook has detached since the copy was made.
    for (Ref<Node>& child : snapshot(m_children))
        if (child->m_parent == this)
            child->finishEnter();
}

Node* Node::getChildByName(const std::string& name) const
{
    // Direct children only. Among several of one name the first in the list wins, and the list's
    // order can change when it is sorted.
    for (const Ref<Node>& child : m_children)
        if (child->m_name == name)
            return child.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const
{
    for (const Ref<Node>& child : m_children)
        if (child->m_tag == tag)
            return child.get();
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child && child->m_parent == this)
        detachChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    // Each removal erases from m_children, so the loop needs the copy.
    for (Ref<Node>& child : snapshot(m_children))
        removeChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

// The reference held here outlives the erase, so the child is destroyed when this returns and
// nothing else keeps it.
void Node::detachChild(Node* child, bool cleanup)
{
    Ref<Node> keep(child);
    // The child leaves and is cleaned up while still attached, so its hooks can reach the parent.
    if (child->m_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // One of those hooks may have removed the child already, perhaps into another parent; the rest
    // is then done.
    if (child->m_parent != this)
        return;
    child->m_parent = nullptr;
    // Searched only now, because the hooks may have shifted the list.
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end())
        m_children.erase(it);
    ++g_treeChanges;
}

void Node::cleanup()
{
    // Skipped when a removal passes false: the node then keeps its timers, paused by onExit, and
    // onEnter resumes them if it is added again.
    stopAllActions();
    unscheduleAllCallbacks();
    for (Ref<Node>& child : snapshot(m_children))
        child->cleanup();
}

void Node::onEnter()
{
    // Set before the walk, so a child added by a hook enters through addChild; the m_running test
    // below keeps it from entering twice.
    m_running = true;
    resumeTimersAndActions();
    for (Ref<Node>& child : snapshot(m_children))
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
}

void Node::onExit()
{
    // Cleared first, so a child added while this node leaves is not entered.
    m_running = false;
    pauseTimersAndActions();
    for (Ref<Node>& child : snapshot(m_children))
        if (child->m_parent == this && child->m_running)
            child->onExit();
}

void Node::pauseTimersAndActions()
{
    Director::getInstance()->getScheduler().pauseTarget(this);
}

void Node::resumeTimersAndActions()
{
    Director::getInstance()->getScheduler().resumeTarget(this);
}

Transform Node::nodeToParentTransform() const
{
    if (m_positionIsNormalized)
    {
        // A fraction of (0.5, 0.25) in a parent of 1080 by 1920 gives (540, 480); without a parent
        // it gives the origin. It is worked out at each read, so a resized parent moves the node
        // without having to tell it.
        const Size parent = m_parent ? m_parent->getContentSize() : Size();
        const Vec2 position(m_normalizedPosition.x * parent.width, m_normalizedPosition.y * parent.height);
        if (position != m_position)
        {
            const_cast<Node*>(this)->m_position = position;
            const_cast<Node*>(this)->m_transformDirty = true;
        }
    }
    if (!m_transformDirty)
        return m_toParent;
    // Negated so that positive degrees turn clockwise with y up: at 90 the x axis points down.
    const float rx = -radians(m_rotationX);
    const float ry = -radians(m_rotationY);
    Transform t;
    t.a = std::cos(ry) * m_scaleX;
    t.b = std::sin(ry) * m_scaleX;
    t.c = -std::sin(rx) * m_scaleY;
    t.d = std::cos(rx) * m_scaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    // Shifts the node so that its anchor lands on its position. With the anchor at (50, 20),
    // position (100, 100) and scale 2, the shift is (0, 60), and the anchor maps to (100, 100).
    t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
    m_toParent = t;
    const_cast<Node*>(this)->m_transformDirty = false;
    return t;
}

Transform Node::nodeToWorldTransform() const
{
    Transform t = nodeToParentTransform();
    // Each ancestor multiplies on the left, so the node's own transform applies first. It does not
    // use m_world, which is only as fresh as the last visit.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const
{
    return nodeToParentTransform().apply(Rect(Vec2(), m_contentSize));
}

Action* Node::runAction(Action* action)
{
    if (action)
        Director::getInstance()->getActionManager().add(action, this);
    return action;
}

void Node::stopActionByTag(int tag)
{
    Director::getInstance()->getActionManager().removeByTag(this, tag);
}

void Node::stopAllActions()
{
    Director::getInstance()->getActionManager().removeAll(this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager().getByTag(this, tag);
}

size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance()->getActionManager().countFor(this);
}

void Node::scheduleUpdate()
{
    // Capturing `this` is sound because the destructor unschedules the node's timers. The fixed
    // key lets unscheduleUpdate find this one.
    schedule([this](float dt) { update(dt); }, 0, kUpdateKey);
}

void Node::unscheduleUpdate()
{
    unschedule(kUpdateKey);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key)
{
    Scheduler& scheduler = Director::getInstance()->getScheduler();
    scheduler.schedule(this, key, std::move(callback), interval, true);
    // A node outside the running scene keeps its timers paused until onEnter resumes them.
    if (!m_running)
        scheduler.pauseTarget(this);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key)
{
    Scheduler& scheduler = Director::getInstance()->getScheduler();
    // The delay goes in as the interval; the final false makes the timer fire once.
    scheduler.schedule(this, key, std::move(callback), delay, false);
    if (!m_running)
        scheduler.pauseTarget(this);
}

void Node::unschedule(const std::string& key)
{
    Director::getInstance()->getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const
{
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks()
{
    Director::getInstance()->getScheduler().unscheduleAll(this);
}

void Node::sortChildrenIfNeeded()
{
    if (!m_childrenUnsorted)
        return;
    // By z, then by arrival: a child of z -1 that arrived 12th comes before two of z 0 that
    // arrived 5th and 9th.
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const Ref<Node>& l, const Ref<Node>& r)
                     {
                         return l->m_localZOrder != r->m_localZOrder ? l->m_localZOrder < r->m_localZOrder
                                                                     : l->m_arrival < r->m_arrival;
                     });
    m_childrenUnsorted = false;
}

void Node::visit(Renderer& renderer, const Transform& parentTransform, bool)
{
    // A hidden node hides its whole subtree, and the m_world of each node in it stays as last
    // drawn.
    if (!m_visible)
        return;
    m_world = parentTransform * nodeToParentTransform();
    sortChildrenIfNeeded();
    // The live list, not a copy: a draw or visit that added or removed children here would shift
    // the indices.
    const std::vector<Ref<Node>>& children = m_children;
    size_t i = 0;
    // Relies on the sort above, as it stops at the first child of z 0 or more. Children of z -1, 0
    // and 2 give the order -1, this node, 0, 2, so later ones cover earlier ones.
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i)
        children[i]->visit(renderer, m_world, true);
    draw(renderer, m_world);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, m_world, true);
}

} // namespace engine
