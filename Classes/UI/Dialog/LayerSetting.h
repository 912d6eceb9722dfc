// The settings dialog: music and sound toggles, help, the store's rating page and the data
// version. It also takes down the waiting layer when the host reports a restore result.
#pragma once

#include "UI/Dialog/DialogFrame.h"

#include <memory>

class CLayerSetting : public DialogFrame
{
public:
    static CLayerSetting* create() { return engine::create<CLayerSetting>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateSoundMusicDisplay();
    void handleMsgCallback(Common::MsgType kind, const std::string& name, void* data);

    void onClickBtnHelp(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnRate(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickMusic(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickSound(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickClose(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickRestore(engine::Node* sender, KVZButton::TouchEventType type);
    // Bound to no button.
    void onClickBtnGameCenter(engine::Node* /*sender*/, KVZButton::TouchEventType /*type*/) {}
    void onClickBtnFacebook(engine::Node* /*sender*/, KVZButton::TouchEventType /*type*/) {}

protected:
    void initUI() override;
    void onClose() override { onClickClose(this, KVZButton::Released); }

private:
    KVZButton* m_btnHelp = nullptr;
    KVZButton* m_btnRate = nullptr;
    KVZButton* m_btnClose = nullptr;
    KVZButton* m_btnMusic = nullptr;
    KVZButton* m_btnSound = nullptr;
    std::unique_ptr<Common::Observer> m_observer;
};
