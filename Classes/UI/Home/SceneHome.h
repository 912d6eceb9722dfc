// The home screen: background, breathing title logo, a start button that opens the map and a
// settings button. The back key asks the host for its quit dialog.
#pragma once

#include "ScreenServices.h"

#include "Engine/input/KeyCode.h"
#include "Engine/scene/Scene.h"

class CSceneHome : public engine::Layer, public LayerOrderBase
{
public:
    static engine::Scene* createScene();
    static CSceneHome* create() { return engine::create<CSceneHome>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void handleBackPress() override;

    void initUI();
    void onClickBtnStart(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnFacebook(engine::Node* sender, KVZButton::TouchEventType type);
    void initGameData() {}
    void onFbLogin(void* /*data*/) {}

private:
    void onKeyReleased(engine::KeyCode key);

    KVZButton* m_btnStart = nullptr;
    KVZButton* m_btnSetting = nullptr;
};
