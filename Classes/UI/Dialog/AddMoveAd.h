// The continue offer after a lost level: five more moves for watching a rewarded video. It stands
// outside the dialog frame's back-key stack and analytics, and shares only its panel moves.
#pragma once

#include "ScreenServices.h"

#include "Engine/scene/Scene.h"

namespace engine
{
class TimedAction;
}

class AddMoveAd : public engine::Layer
{
public:
    static AddMoveAd* create() { return engine::create<AddMoveAd>(); }
    bool init() override;

    void initUI();
    void intoAnimate();
    void outAnimate(engine::TimedAction* then);
    void onStartClick(engine::Node* sender, KVZButton::TouchEventType type);
    void onCloseClick(engine::Node* sender, KVZButton::TouchEventType type);
    void outAct();
    KVZButton* getCloseButton() const { return m_closeButton; }
    KVZButton* getStartButton() const { return m_startButton; }

private:
    KVZButton* m_closeButton = nullptr;
    KVZButton* m_startButton = nullptr;
    engine::Sprite* m_box = nullptr;
    engine::Sprite* m_text = nullptr;
    engine::ColorLayer* m_backdrop = nullptr;
};
