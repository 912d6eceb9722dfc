// The scene-graph node: placement, drawing order, colour, children, actions and timers.
//
// Parents own their children (counted). Removing a node that nothing else keeps destroys it at
// once; a node whose own callback is running stays alive until that callback returns. A destroyed
// parent clears its children's parent pointers. Actions and timers of a node run only while the
// node is on screen (between onEnter and onExit); they wait, paused, while it is not.
#pragma once

#include "Engine/base/LiveCount.h"
#include "Engine/base/Object.h"
#include "Engine/base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{

class Action;
class Scene;
class Renderer;

class Node : public Object, public LiveCount<Node>
{
public:
    static Node* create() { return engine::create<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Identity.
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    // A free slot for the game; the engine never reads it.
    void setUserData(intptr_t data) { m_userData = data; }
    intptr_t getUserData() const { return m_userData; }

    // Placement. y is up; rotation is in degrees, clockwise. The rotation skews turn the x and the
    // y axis on their own: a y rotation skew of 180 mirrors the node left to right.
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, getPosition().y)); }
    void setPositionY(float y) { setPosition(Vec2(getPosition().x, y)); }
    Vec2 getPosition() const;
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    // Position as a fraction of the parent's content size, followed as that size or the parent
    // changes, until a plain position is set. A node without a parent sits at the origin.
    void setNormalizedPosition(Vec2 fraction);
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const
    {
        return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    }
    virtual void setContentSize(Size size);
    const Size& getContentSize() const { return m_contentSize; }
    // Uniform scale: both axes. Subclasses may override it; actions use the per-axis setters.
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotationX; }
    void setRotationSkewY(float degrees);
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Colour and opacity. A node passes its displayed colour and opacity down to its children
    // only when cascading is switched on for it.
    virtual void setColor(Color3B color);
    Color3B getColor() const { return m_color; }
    Color3B getDisplayedColor() const { return m_displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    void setCascadeColorEnabled(bool on);
    void setCascadeOpacityEnabled(bool on);

    // Drawing order among siblings: lower first, ties in order of adding; negative before the parent.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }

    // Children. Adding without a z keeps the child's own z-order. A child has one parent.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z, const std::string& name);
    // Direct children only.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    const std::vector<Ref<Node>>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // With cleanup, the subtree's actions and timers are stopped; without, they go on.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Stops the actions and timers of this node and of its subtree.
    virtual void cleanup();

    // On screen: under the running scene.
    bool isRunning() const { return m_running; }
    // Hooks; an override must call the node's own.
    virtual void onEnter();
    virtual void onExit();
    // Called once the node and its subtree have entered (after every child's onEnter).
    virtual void onEnterTransitionDidFinish() {}

    // Puts the children in drawing order.
    void sortChildrenIfNeeded();
    // Counts every change of any node's children or their order, so that what follows the
    // drawing order can tell when to look again.
    static uint64_t treeChanges();

    // Space conversions.
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // Actions, run while the node is on screen. The director keeps a running action until it ends.
    Action* runAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Timers, run while the node is on screen. scheduleUpdate calls update(dt) every frame.
    using TimerCallback = std::function<void(float dt)>;
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Repeats every interval seconds (0: every frame); a key already scheduled is replaced.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    // Runs once after delay seconds.
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Drawing. visit draws this node and its children in order; draw is the node's own picture.
    virtual void visit(Renderer& renderer, const Transform& parentTransform, bool parentDirty);
    virtual void draw(Renderer& /*renderer*/, const Transform& /*world*/) {}

protected:
    // Refreshes the displayed colour and opacity from the parent's and passes them on.
    virtual void updateDisplayedColor(Color3B parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    void markTransformDirty() { m_transformDirty = true; }

    Vec2 m_position;
    Vec2 m_normalizedPosition;
    bool m_positionIsNormalized = false;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotationX = 0, m_rotationY = 0;
    bool m_visible = true;
    Color3B m_color, m_displayedColor;
    uint8_t m_opacity = 255, m_displayedOpacity = 255;
    bool m_cascadeColor = false, m_cascadeOpacity = false;

private:
    friend class Director;
    friend class EventDispatcher;
    void detachChild(Node* child, bool cleanup);
    void finishEnter();
    void pauseTimersAndActions();
    void resumeTimersAndActions();

    std::string m_name;
    int m_tag = -1;
    intptr_t m_userData = 0;
    int m_localZOrder = 0;
    uint64_t m_arrival = 0;
    Node* m_parent = nullptr;
    std::vector<Ref<Node>> m_children;
    bool m_childrenUnsorted = false;
    bool m_running = false;
    bool m_transformDirty = true;
    mutable Transform m_toParent;
    Transform m_world;
};

} // namespace engine
