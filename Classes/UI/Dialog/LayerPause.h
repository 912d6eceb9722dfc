// The pause dialog over a level: music and sound switches, continue, retry and quit to the map. In
// its native-advertisement layout the host shows an advertisement in a box and the buttons pop in.
#pragma once

#include "UI/Dialog/DialogFrame.h"

class CLayerPause : public DialogFrame
{
public:
    static CLayerPause* create() { return engine::create<CLayerPause>(); }
    bool init() override;

    void onClickMusic(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickSound(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickClose(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnRetry(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnQuit(engine::Node* sender, KVZButton::TouchEventType type);
    void updateSoundMusicDisplay();
    void outAnimate(engine::TimedAction* then) override;
    bool isNativeLayout() const { return m_nativeAd; }

protected:
    void initUI() override;
    void intoAnimate() override;
    void onClose() override { onClickClose(this, KVZButton::Released); }

private:
    void popInNative(std::function<void()> then);

    KVZButton* m_btnSound = nullptr;
    KVZButton* m_btnMusic = nullptr;
    KVZButton* m_btnRetry = nullptr;
    KVZButton* m_btnQuit = nullptr;
    KVZButton* m_btnClose = nullptr;
    KVZButton* m_btnContinue = nullptr;
};
