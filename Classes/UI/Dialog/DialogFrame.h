// The one frame of every modal dialog: it blocks touches to everything below, lays its marked
// nodes out from the layout file, slides its panel in and out behind a temporary touch guard,
// joins the back-key stack while on screen, and, for the dialogs that carry advertisements, holds
// the rule for native and full-screen placements. A dialog gives only its own values and content.
#pragma once

#include "ButtonRelease.h"
#include "ScreenServices.h"

#include "Engine/render/Label.h"
#include "Engine/scene/Scene.h"

#include <functional>
#include <vector>

namespace engine
{
class TimedAction;
}

class DialogFrame : public StatisticsLayer, public LayerOrderBase
{
public:
    void onEnter() override;
    void onExit() override;
    // Ignored while the panel moves; otherwise the same as the close button.
    void handleBackPress() override;

    // The exit: the panel leaves through the top edge, then `then` runs. A dialog with an exit of its
    // own, or none, overrides it.
    virtual void outAnimate(engine::TimedAction* then);
    engine::Node* getPanel() const { return m_panel; }

protected:
    struct Values
    {
        const char* name;        // node name, also what analytics receives
        const char* layoutGroup; // group of the layout file
        float entrySeconds;
        float exitSeconds;
        float exitHeightFactor = 0.5f; // how far above the top edge the panel ends, in panel heights
    };

    // The frame's creation steps around the dialog's own content: name, touch blocking, initUI(),
    // intoAnimate().
    bool initDialog(const Values& values);
    virtual void initUI() = 0;
    // By default the panel slides in to where the layout put it.
    virtual void intoAnimate();
    virtual void onClose() = 0;

    void addDimBackdrop(uint8_t alpha);
    void addPictureBackdrop();
    // The panel, a loose picture at `at`; a bare node when the picture is missing.
    engine::Sprite* addPanel(const char* picture, engine::Vec2 at);
    KVZButton* addButton(engine::Node* parent, const char* frame, const char* nodeName,
                         std::function<void()> onRelease, int z = 0);
    // A button whose listener is a member of the dialog, given the sender and the touch type.
    template <class Dialog>
    KVZButton* addButton(engine::Node* parent, const char* frame, const char* nodeName,
                         void (Dialog::*listener)(engine::Node*, KVZButton::TouchEventType), int z = 0)
    {
        KVZButton* button = placeButton(parent, frame, nodeName, z);
        button->AddTouchEventListener(memberListener(static_cast<Dialog*>(this), listener));
        return button;
    }
    KVZButton* placeButton(engine::Node* parent, const char* frame, const char* nodeName, int z);
    void mark(engine::Node* node, const char* layoutName);
    void applyLayout();

    // The entry move: the panel starts just above the top edge (or below the bottom edge).
    void slideIn(engine::Vec2 destination, bool fromBelow = false);
    bool isMoving() const;
    // A slide-out followed by removing the dialog.
    void closeBySliding();
    engine::Vec2 topEdge() const;

    // The buttons start at scale 0 and grow in turn, 0.2 s apart from firstDelay; `then` runs 0.3 s
    // after the last.
    void popInButtons(const std::vector<KVZButton*>& buttons, float firstDelay, std::function<void()> then);

    // The advertisement rule of the level-complete, level-failed and pause dialogs.
    void computeAdFlags(bool fullScreenGate);
    void requestFullScreenOnOpen(const char* placement) const;
    void requestNativeBox(float drop) const;
    void requestFullScreenAfterEntry(const char* placement, float delay);
    void hideNativeOnExit() const;
    bool m_fullScreenAd = false;
    bool m_nativeAd = false;

    engine::Sprite* m_panel = nullptr;
    Values m_values{};
};

// The panel moves of every dialog, also of the continue offer, which stands outside the frame: the
// panel slides from just above the top edge (or below the bottom edge) to `destination`, or leaves
// through the top edge and then runs `then`; a touch guard on the dialog blocks its buttons while
// the panel moves, and stays once it has left.
void slidePanelIn(engine::Node* dialog, engine::Node* panel, engine::Vec2 destination, float seconds,
                  bool fromBelow = false);
void slidePanelOut(engine::Node* dialog, engine::Node* panel, engine::Vec2 exitPoint, float seconds,
                   engine::TimedAction* then);
// The point just above the top edge where a panel of that height is out of sight.
engine::Vec2 aboveTopEdge(const engine::Node* panel, float heightFactor = 0.5f);

// The sprite of a sheet frame; an empty sprite in its place when the frame is missing, so that
// layout marks and children keep their order.
engine::Sprite* frameSprite(const std::string& name);

// A bitmap-font label; like a missing frame, a missing font gets a stand-in: a label that keeps
// the text and draws nothing, so that layout marks and later settings still find their node.
engine::Label* fontLabel(const std::string& font, const std::string& text,
                         engine::TextAlign align = engine::TextAlign::Left);

// The target icon of a mission type. Of the types without an icon name of their own, 8 shows its
// collectible and 11 a chocolate; any other type without one shows a plain goal badge.
engine::Sprite* missionIconSprite(int type);

// The x of each of `count` mission icons in a row centred on an area `areaWidth` wide: one and a
// half icon widths apart, measured on the icon of mission type 1.
std::vector<float> missionRowXs(float areaWidth, size_t count);

// Runs a function once, `seconds` from now, on the node.
void runAfter(engine::Node* node, float seconds, std::function<void()> function);
