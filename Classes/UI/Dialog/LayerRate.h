// The rate prompt after some won levels: rate sends the player to the store; skip, the back key or
// the return from the store close it and open the level-complete dialog.
#pragma once

#include "UI/Dialog/DialogFrame.h"

#include <memory>

class LayerRate : public DialogFrame
{
public:
    static LayerRate* create() { return engine::create<LayerRate>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void rateBtnCallback(engine::Node* sender, KVZButton::TouchEventType type);
    void jumpBtnCallback(engine::Node* /*sender*/, KVZButton::TouchEventType type)
    {
        if (type == KVZButton::Released)
            closeLayer();
    }
    void closeLayer();
    void handleMsgCallback(Common::MsgType type, const std::string& name, void* data);
    bool hasRated() const { return m_rated; }
    KVZButton* getRateButton() const { return m_rateButton; }
    KVZButton* getSkipButton() const { return m_skipButton; }

protected:
    void initUI() override;
    void intoAnimate() override;
    void onClose() override { closeLayer(); }

private:
    std::unique_ptr<Common::Observer> m_observer;
    bool m_rated = false;
    KVZButton* m_rateButton = nullptr;
    KVZButton* m_skipButton = nullptr;
};
