// The widget family that screens can be built from by data: a touchable node with one touch
// callback for all four touch kinds, positioning by points or by fractions of the parent, and a
// description naming its kind. Pictures come from loose files or from the sprite-frame cache.
#pragma once

#include "Engine/input/EventListener.h"
#include "Engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine
{

class Sprite;
class Touch;
class TouchListener;

namespace ui
{

enum class TextureResType
{
    Local,
    Plist,
};

enum class PositionType
{
    Absolute,
    Percent,
};

class Widget : public Node
{
public:
    enum class TouchEventType
    {
        Began,
        Moved,
        Ended,
        Canceled,
    };
    using TouchCallback = std::function<void(Object* sender, TouchEventType type)>;

    static Widget* create() { return engine::create<Widget>(); }
    ~Widget() override;
    bool init() override;
    virtual std::string getDescription() const { return "Widget"; }

    // Switches touches on; the callback hears began, moved, ended and cancelled.
    void addTouchEventListener(TouchCallback callback);
    bool hasTouchEventListener() const { return static_cast<bool>(m_touchCallback); }
    void setTouchEnabled(bool enabled);
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isHighlighted() const { return m_highlighted; }

    void setPositionType(PositionType type);
    // Fractions of the parent's content size, used while the type is Percent.
    void setPositionPercent(Vec2 percent);
    void onEnter() override;

    // A picture of the given kind, or null with a logged error.
    static Sprite* makePicture(const std::string& name, TextureResType type);

protected:
    // The widget's own reaction to a touch, before the callback hears it.
    virtual void onPressStateChanged() {}
    virtual void onTouchMovedInside(Touch* /*touch*/) {}
    virtual void onTouchEndedInside(Touch* /*touch*/) {}
    virtual void onEnabledChanged() {}
    bool hitTest(Vec2 world) const;
    // Replaces the picture held in slot (a child) by a new one, centred in the widget.
    void replacePicture(Sprite*& slot, Sprite* picture, int z = 0);
    void report(TouchEventType type);

private:
    void applyPercent();

    TouchCallback m_touchCallback;
    Ref<TouchListener> m_listener;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    PositionType m_positionType = PositionType::Absolute;
    Vec2 m_percent;
};

// A container; it may fill itself with a colour.
class Layout : public Widget
{
public:
    static Layout* create() { return engine::create<Layout>(); }
    std::string getDescription() const override { return "Layout"; }
};

// Lays its children out left to right, bottom-aligned, when it enters or is asked to.
class HBox : public Layout
{
public:
    static HBox* create() { return engine::create<HBox>(); }
    std::string getDescription() const override { return "HBox"; }
    void doLayout();
    void onEnter() override;
};

} // namespace ui
} // namespace engine
