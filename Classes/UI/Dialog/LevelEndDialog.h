// What the level-complete and level-failed dialogs share: the level and score they show, the box of
// their plain layout, the headline of their native-advertisement layout, replaying and going back
// to the map, and the full-screen advertisement once their buttons are in.
#pragma once

#include "UI/Dialog/DialogFrame.h"

#include <vector>

class LevelEndDialog : public DialogFrame
{
public:
    void replayCallback(engine::Node* sender, KVZButton::TouchEventType type);
    bool isNativeLayout() const { return m_nativeAd; }

protected:
    // The frame's creation under the advertisement rule, which picks the layout group: the native
    // one or the plain one. `fullScreenGate` is the save's switch for this dialog's advertisements.
    bool initLevelEnd(int level, int score, bool fullScreenGate, const char* name, const char* nativeLayout,
                      const char* plainLayout);
    // Back to the map.
    void onClose() override;

    // The map's picture behind everything (a bare node where it is missing), marked
    // `backgroundMark`, and the headline box with the `headline` frame at `headlineHeight` of it.
    void addNativeHeadline(const char* backgroundMark, const char* headline, float headlineHeight);
    // What runs once the buttons are in: the full-screen advertisement at `placement`, when this
    // dialog carries one.
    engine::TimedAction* advertiseAction(const char* placement);
    // The buttons pop in; then the dialog runs `action`.
    void popInThen(const std::vector<KVZButton*>& buttons, float firstDelay, engine::TimedAction* action);
    // The missions of `level` in a row on `node`, each icon in its box with a tick on it.
    static void addTargetTicks(engine::Node* node, int level);

    int m_level = 0;
    int m_score = 0;
    engine::Sprite* m_box = nullptr;
    KVZButton* m_replayButton = nullptr;
};

// What the level-end and pause dialogs do to play again: the gift box first when the host has a
// gift advertisement, else the level restarts in place.
void restartLevelWithGift();
