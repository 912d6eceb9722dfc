// The pre-level gift: a closed box the player opens for 2 to 5 extra moves, after which the host is
// asked for its gift advertisement. Every way out starts the level.
#pragma once

#include "UI/Dialog/DialogFrame.h"

namespace engine
{
class SkeletonNode;
class Touch;
} // namespace engine

class LayerAdsGift : public DialogFrame
{
public:
    static LayerAdsGift* create() { return engine::create<LayerAdsGift>(); }
    bool init() override;

    void onGetPlayCallback(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnClose(engine::Node* sender, KVZButton::TouchEventType type);
    void openGetGift();
    void startGame();
    bool isOpened() const;
    // Every way out starts the level at once: the box never slides out, even when the frame asks.
    void outAnimate(engine::TimedAction* /*callFunc*/) override {}

protected:
    void initUI() override;
    void intoAnimate() override;
    void onClose() override { startGame(); }

private:
    bool touchBox(engine::Touch* touch);
    void onGiftButton();
    void endReveal(engine::Node* moves);

    engine::SkeletonNode* m_box = nullptr;
    KVZButton* m_giftButton = nullptr;
};
