// A clipped window onto a larger container that the finger drags, with inertia and optional
// bounce. It watches touches without claiming them for itself, so a drag that begins on a button
// inside still scrolls; a tap or a small jitter does not scroll and sends no notification.
#pragma once

#include "Engine/input/EventListener.h"
#include "Engine/scene/Node.h"

namespace engine
{

class Touch;
class TouchListener;
class WheelListener;

enum class ScrollDirection
{
    Vertical,
    Horizontal,
    Both,
};

class ScrollView;

class ScrollViewDelegate
{
public:
    virtual ~ScrollViewDelegate() = default;
    // The container moved.
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

class ScrollView : public Node
{
public:
    // Movement, in design units, before a touch counts as a drag.
    static constexpr float kDragThreshold = 12.0f;

    // container null: an empty node.
    static ScrollView* create(Size viewSize, Node* container)
    {
        return engine::create<ScrollView>(viewSize, container);
    }
    using Node::init;
    bool init(Size viewSize, Node* container);

    void setViewSize(Size size);
    Size getViewSize() const { return m_viewSize; }
    Node* getContainer() const { return m_container; }
    void setDirection(ScrollDirection direction) { m_direction = direction; }
    void setBounceable(bool bounce) { m_bounce = bounce; }
    // Borrowed; the delegate must outlive the view or be cleared.
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }

    // The container's position; limited to the container's extent unless bouncing.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Recomputes the limits after the container's content size changed.
    void updateInset();
    // A wheel or trackpad turn, in design units (positive: the content moves up).
    void scrollBy(Vec2 delta);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Transform& parentTransform, bool parentDirty) override;

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void moveContainer(Vec2 offset);
    Vec2 clamp(Vec2 offset) const;
    Vec2 alongAxes(Vec2 delta) const;
    bool containsWorld(Vec2 world) const;

    Size m_viewSize;
    Node* m_container = nullptr;
    ScrollDirection m_direction = ScrollDirection::Both;
    bool m_bounce = true;
    ScrollViewDelegate* m_delegate = nullptr;
    Ref<TouchListener> m_listener;
    Ref<WheelListener> m_wheel;
    int m_touchId = -1;
    bool m_dragging = false;
    bool m_touching = false;
    Vec2 m_velocity;
    Vec2 m_animateTarget;
    bool m_animating = false;
};

} // namespace engine
