/*
 * Sets up the home screen in two stages: init does the work needed once per layer, while onEnter
 * builds the widgets and onExit removes them again, so a layer entered a second time starts from
 * an empty tree. Between the two the layer is registered with the layer order control, and the
 * back key travels through that control rather than straight to handleBackPress. Both buttons act
 * on release alone: one replaces the scene with the map, the other lays the settings dialog over
 * the running scene.
 */
#include "UI/Home/SceneHome.h"

#include "SceneSwitch.h"
#include "UI/Dialog/LayerSetting.h"
#include "UI/Map/SceneStage.h"

#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/scene/Director.h"

namespace
{
constexpr int kHomeMusic = 0;
constexpr int kSettingsZOrder = 20;
const char* const kSceneName = "HomeScene";
} // namespace

engine::Scene* CSceneHome::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (auto* layer = create())
        scene->addChild(layer);
    return scene;
}

bool CSceneHome::init()
{
    setName("SceneHome");
    if (!engine::Layer::init())
        return false;
    // The order list is emptied here, before onEnter pushes this layer; clearing it later would
    // drop the layer's own entry.
    LayerOrderCtrl::getInstance()->clear();
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::Director::getInstance()->getEventDispatcher().addListener(keys, this);
    CSceneStage::lastLevel = CDataSave::getInstance()->getCurrentMaxUnlockLevel();
    return true;
}

void CSceneHome::onEnter()
{
    engine::Layer::onEnter();
    VoiceControl::shared()->playMusic(kHomeMusic);
    initUI();
    QJStatistics::SceneEnter(kSceneName);
    LayerOrderCtrl::getInstance()->push(this);
}

void CSceneHome::onExit()
{
    // Reverses onEnter. The two button pointers are plain observers of children, so they are
    // nulled once removeAllChildren has let the widgets go; without that removal the next initUI
    // would add a second set.
    engine::Layer::onExit();
    removeAllChildren();
    m_btnStart = m_btnSetting = nullptr;
    QJStatistics::SceneExit(kSceneName);
    VoiceControl::shared()->pauseMusic();
    LayerOrderCtrl::getInstance()->remove(this);
}

void CSceneHome::initUI()
{
    if (auto* background = Common::SpriteFactory::GetInstance()->CreateAuto("single/game_map_bg.png"))
    {
        background->setPosition(VisibleRect::center());
        addChild(background, 0);
    }

    auto* logo = ElasticSprite::createWithSpriteFrameName("game_home_logo.png");
    addChild(logo, 0);
    CUIEdit::markEditableNode(logo, "titleLogo", false);

    m_btnStart = KVZButton::create("game_home_start_btn.png", "", "", true);
    m_btnStart->setName("start_game_btn");
    m_btnStart->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                      { onClickBtnStart(sender, type); });
    addChild(m_btnStart, 0);
    CUIEdit::markEditableNode(m_btnStart, "btnStart", false);

    m_btnSetting = KVZButton::create("game_home_setting_btn.png", "", "", true);
    m_btnSetting->setName("game_home_facebook_btn");
    m_btnSetting->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                        { onClickBtnFacebook(sender, type); });
    addChild(m_btnSetting, 0);
    CUIEdit::markEditableNode(m_btnSetting, "btnFacebook", false);

    // Comes last because it works on the nodes marked above, which must already be built and
    // attached.
    CUIEdit::updateEditableUI("home", this);
}

void CSceneHome::onClickBtnStart(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    // Zero names no level: the scrolling map replaces it with the highest unlocked one and opens
    // there.
    DefaultShow_LevelID = 0;
    Show_LevelSelectLayer = false;
    engine::Director::getInstance()->replaceScene(GoToMapScene());
}

// Opens the settings dialog, whatever the handler's name suggests. The dialog joins the running
// scene instead of this layer, so the widgets' z-orders do not compete with its own.
void CSceneHome::onClickBtnFacebook(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    if (auto* dialog = CLayerSetting::create())
        engine::Director::getInstance()->getRunningScene()->addChild(dialog, kSettingsZOrder);
}

void CSceneHome::onKeyReleased(engine::KeyCode key)
{
    if (key == engine::KeyCode::Back)
        LayerOrderCtrl::getInstance()->sendMsg(1);
}

void CSceneHome::handleBackPress()
{
    Common::SystemFeature::GameExit();
}
