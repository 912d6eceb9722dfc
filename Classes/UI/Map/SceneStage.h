// The map scene's layer: background, the scrolling level map, the top buttons (back, options,
// more games, star total), the fade from black on entry, at most one popup shortly after entering,
// and the back key, which leads home.
#pragma once

#include "ScreenServices.h"

#include "Engine/input/EventListener.h"
#include "Engine/scene/Scene.h"
#include "Engine/widget/ScrollView.h"

#include <memory>
#include <vector>

namespace engine
{
class Label;
class TimedAction;
} // namespace engine

class CSceneStage : public engine::Layer, public LayerOrderBase, public engine::ScrollViewDelegate
{
public:
    static engine::Scene* createScene();
    static CSceneStage* create() { return engine::create<CSceneStage>(); }
    // The map layer on screen, or null.
    static CSceneStage* getInstance() { return s_current; }

    static int lastLevel;
    static int needPopLevel;
    static bool NeedPlayLevelUnlock;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void handleBackPress() override;
    void scrollViewDidScroll(engine::ScrollView*) override {}

    void delayHandle(engine::TimedAction* action, bool swallow, float seconds);
    void showLevelUnlock() {}
    // Openers of the energy shop, the check-in and a chapter's level grid; no button of the map
    // leads to them.
    void showAddEnergyLayer();
    void showCheckInLayer();
    void showLevelSelect();
    void onClickBtnAddEnergy(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickCheckIn(engine::Node* sender, KVZButton::TouchEventType type);
    // Listeners of an invite and a gold button the map does not have: they do nothing.
    void onClickInviteFriend(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnAddGold(engine::Node* sender, KVZButton::TouchEventType type);
    void updateEnergyNum();
    void handleMsgCallback(Common::MsgType kind, const std::string& name, void* data);

    void onClickBtnBack(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnOpt(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnTuiguang(engine::Node* sender, KVZButton::TouchEventType type);

    engine::Vec2 getPosWithFixedLevel(int) const { return {}; }
    void updateBackForwardBgPos() {}
    void topIntoAnimate();
    void hideTopButton();
    void hideTopButtonWithAnimate();

    ~CSceneStage() override;

private:
    void initUI();
    void initMap();
    void intoAnimate();
    void chooseEntryPopup();
    KVZButton* addTopButton(const char* picture, const char* nodeName, const char* layoutName);
    void addMoreGamesBadge(KVZButton* button);
    void addStarTotal(KVZButton* starBox);
    void goBack();
    void showEnergyState(bool permanent, bool unlimited);

    static CSceneStage* s_current;

    KVZButton* m_btnOpt = nullptr;
    KVZButton* m_btnTuiguang = nullptr;
    engine::Label* m_starTotal = nullptr;
    // Hidden while a chapter level grid covers the map; this build opens no grid.
    engine::Node* m_coveredNode = nullptr;
    engine::Node* m_levelGrid = nullptr;
    // The energy panel: the map builds none of these, and updateEnergyNum skips what is absent.
    engine::Node* m_energyCountGroup = nullptr;
    engine::Label* m_energyCountLabel = nullptr;
    engine::Label* m_recoverTimerLabel = nullptr;
    engine::Node* m_unlimitedGroup = nullptr;
    engine::Label* m_unlimitedTimerLabel = nullptr;
    engine::Node* m_permanentNode = nullptr;
    std::vector<engine::Node*> m_topButtons;
    std::unique_ptr<Common::Observer> m_observer;
};
