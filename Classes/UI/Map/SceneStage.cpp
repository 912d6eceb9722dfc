/*
 * Builds the map screen and runs it while it is on stage. init() makes the layer the current one,
 * lays out the background, scrolling map and top buttons, fades in from black and then picks a
 * popup from flags that it clears at once. onEnter() subscribes to messages, starts the music and
 * joins the back order; onExit() reverses that and empties the layer. The back button and
 * handleBackPress() meet in goBack(), which closes an open level grid before it leaves for home.
 * The energy display is refreshed by update() and by a message, both through updateEnergyNum().
 */
#include "UI/Map/SceneStage.h"

#include "ButtonRelease.h"
#include "SceneSwitch.h"
#include "UI/Dialog/LayerSetting.h"
#include "UI/Map/LayerScrollMap.h"

#include "Common/Helper/Time.h"

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/base/Clock.h"
#include "Engine/base/Log.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/io/UserDefault.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"

#include <cstring>

namespace
{

constexpr int kMapMusic = 1;
// Draw order inside this layer: background 0, scrolling map 3, buttons 5, fade 100 over them all.
// The settings value counts among the children of the running scene instead.
constexpr int kButtonZOrder = 5;
constexpr int kScrollMapZOrder = 3;
constexpr int kFadeZOrder = 100;
constexpr int kSettingsZOrder = 20;
constexpr float kFadeSeconds = 0.5f;
// Equal to the fade time, so a delayed popup opens as the black clears.
constexpr float kPopupDelay = 0.5f;
constexpr int kBadgeHideSeconds = 3600;
constexpr float kLabelScale = 0.5f;
const char* const kSceneName = "StageScene";
const char* const kObserverName = "ObserverStage";
const char* const kMoreGameTimeKey = "moreGameTime";
const char* const kBadgeName = "number";
const char* const kEnergyMessage = "updateEnergyNum";

void showIfPresent(engine::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void setLabel(engine::Label* label, const std::string& text, float scale)
{
    if (!label)
        return;
    label->setString(text);
    label->setScale(scale);
}

} // namespace

// Set in init() and cleared in onExit() and the destructor, but only while it still points to the
// layer in question. When one map replaces another, the new layer is built before the old one
// exits, and the check keeps the old one from wiping the new entry.
CSceneStage* CSceneStage::s_current = nullptr;
int CSceneStage::lastLevel = 1;
int CSceneStage::needPopLevel = 0;
bool CSceneStage::NeedPlayLevelUnlock = false;

engine::Scene* CSceneStage::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (auto* layer = create())
        scene->addChild(layer);
    return scene;
}

// Covers a layer that is destroyed without ever reaching onExit(), such as one never put on stage.
CSceneStage::~CSceneStage()
{
    if (s_current == this)
        s_current = nullptr;
}

bool CSceneStage::init()
{
    setName(kSceneName);
    if (!engine::Layer::init())
        return false;
    s_current = this;
    // This layer joins the list in onEnter(), after init(), so the clearing cannot drop it.
    LayerOrderCtrl::getInstance()->clear();

    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [](engine::KeyCode key)
    {
        engine::log("map key released, back is %d", static_cast<int>(engine::KeyCode::Back));
        if (key == engine::KeyCode::Back)
            LayerOrderCtrl::getInstance()->sendMsg(1);
    };
    engine::Director::getInstance()->getEventDispatcher().addListener(keys, this);

    // Zero means that no level was chosen for display, so the highest unlocked one is used. This
    // is settled before initMap(), so that the map finds the level filled in.
    if (DefaultShow_LevelID == 0)
        DefaultShow_LevelID = CDataSave::getInstance()->getCurrentMaxUnlockLevel();
    initUI();
    initMap();
    CUIEdit::updateEditableUI("stage", this);
    intoAnimate();
    chooseEntryPopup();
    // The flags work once: they are cleared after the choice, so the next entry does not repeat
    // the popup. Clearing them before chooseEntryPopup() would suppress it.
    PlayWithNoEnergy = false;
    NeedPlayLevelUnlock = false;
    NeedPlayDailyRewardPost = false;
    return true;
}

// Creates, adds and marks one button. A null nodeName leaves the node's name unset; layoutName is
// the name used for the mark. Each call adds a mark, so adding, dropping or moving a call shifts
// the records that follow.
KVZButton* CSceneStage::addTopButton(const char* picture, const char* nodeName, const char* layoutName)
{
    KVZButton* button = frameButton(picture);
    if (nodeName)
        button->setName(nodeName);
    addChild(button, kButtonZOrder);
    CUIEdit::markEditableNode(button, layoutName, false);
    return button;
}

void CSceneStage::initUI()
{
    // The marking order (back, options, more games, star box) is the order of the "stage" records.
    KVZButton* back = addTopButton("game_map_icon_return.png", "backButton", "backButton");
    back->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                { onClickBtnBack(sender, type); });

    m_btnOpt = addTopButton("game_map_icon_return.png", "m_btnOpt", "btnOpt");
    m_btnOpt->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                    { onClickBtnOpt(sender, type); });
    // Hidden after marking instead of left out, so that the later records keep their places. The
    // same holds for the more-games button when the switch is 0.
    m_btnOpt->setVisible(false);

    m_btnTuiguang = addTopButton("more.png", "m_btnTuiguang", "m_btnTuiguang");
    m_btnTuiguang->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                         { onClickBtnTuiguang(sender, type); });
    addMoreGamesBadge(m_btnTuiguang);
    if (ADCall::getDevAdSwitch() == 0)
        m_btnTuiguang->setVisible(false);

    KVZButton* starBox = addTopButton("game_map_level_starbox.png", nullptr, "btnAddGold");
    starBox->SetEnable(false);
    addStarTotal(starBox);
}

// Shows the badge unless it was tapped within the last hour; a stored 0 means never tapped. With a
// tap at second 1000, a map built at 4599 has no badge (3599 < 3600), and one built at 4600 has it
// again.
void CSceneStage::addMoreGamesBadge(KVZButton* button)
{
    const int tapped = engine::UserDefault::getInstance()->getIntegerForKey(kMoreGameTimeKey, 0);
    const int64_t now = engine::Clock::nowSeconds();
    if (tapped != 0 && now - tapped < kBadgeHideSeconds)
        return;
    auto* badge = engine::Sprite::createFromFrame("more_01.png");
    if (!badge)
        return;
    const engine::Size size = button->getContentSize();
    badge->setPosition({size.width * 0.8f, size.height * 0.9f});
    badge->setName(kBadgeName);
    button->addChild(badge);
}

void CSceneStage::addStarTotal(KVZButton* starBox)
{
    auto* save = CDataSave::getInstance();
    // Stars earned against the most that the unlocked levels can give, three for each: 45 stars
    // with level 20 as the highest unlocked reads "45/60".
    const std::string text =
        std::to_string(save->getTotalStar()) + "/" + std::to_string(save->getCurrentMaxUnlockLevel() * 3);
    m_starTotal = engine::Label::createWithBitmapFont("game_font_mapstar.fnt", text, engine::TextAlign::Left);
    if (!m_starTotal)
        return;
    m_starTotal->setAnchorPoint({0.5f, 0.5f});
    m_starTotal->setScale(kLabelScale);
    starBox->addChild(m_starTotal);
    m_starTotal->setNormalizedPosition({0.59f, 0.5f});
}

void CSceneStage::initMap()
{
    if (auto* background = Common::SpriteFactory::GetInstance()->CreateAuto("single/game_map_bg.png"))
    {
        background->setPosition(VisibleRect::center());
        addChild(background, 0);
    }
    if (auto* map = LayerScrollMap::create())
        addChild(map, kScrollMapZOrder);
}

// The black layer starts opaque and ends fully transparent. It is not removed after the fade but
// stays a child until onExit().
void CSceneStage::intoAnimate()
{
    auto* black = engine::ColorLayer::create({0, 0, 0, 255});
    addChild(black, kFadeZOrder);
    black->runAction(engine::FadeOut::create(kFadeSeconds));
}

// At most one branch runs, in this order of priority. If the energy and the check-in flags are
// both set, only the energy shop opens, and init() then clears the other flag too, so the check-in
// is not put off to a later entry.
void CSceneStage::chooseEntryPopup()
{
    // Nothing sets either flag in this build, so neither popup opens on entry.
    if (PlayWithNoEnergy)
        delayHandle(engine::Call::create([this] { showAddEnergyLayer(); }), true, kPopupDelay);
    else if (NeedPlayLevelUnlock)
        showLevelUnlock();
    else if (NeedPlayDailyRewardPost && CDataSave::getInstance()->getCheckInEnable())
        delayHandle(engine::Call::create([this] { showCheckInLayer(); }), true, kPopupDelay);
}

// Runs the action after a pause, carried by an empty sprite of its own so that several delays can
// run side by side. With swallow, the touch guard goes up at once and comes down only after the
// action, so the action must be one that ends.
void CSceneStage::delayHandle(engine::TimedAction* action, bool swallow, float seconds)
{
    auto* timer = engine::Sprite::create();
    if (swallow)
        raiseTouchGuard(this);
    auto* finish = engine::Call::create(
        [this, timer, swallow]
        {
            timer->removeFromParent();
            if (swallow)
                liftTouchGuard(this);
        });
    timer->runAction(engine::Sequence::create({engine::Delay::create(seconds), action, finish}));
    addChild(timer);
}

void CSceneStage::onEnter()
{
    engine::Layer::onEnter();
    // The subscription lasts from onEnter() to onExit(), so the callback, which holds this layer,
    // is not called for a layer off stage.
    m_observer = std::make_unique<Common::Observer>(kObserverName,
                                                    [this](Common::MsgType kind, std::string name, void* data)
                                                    { handleMsgCallback(kind, name, data); });
    QJStatistics::SceneEnter(kSceneName);
    VoiceControl::shared()->playMusic(kMapMusic);
    LayerOrderCtrl::getInstance()->push(this);
    if (CDataSave::getInstance()->showAds_banner())
        ADCall::showBanner();
}

void CSceneStage::onExit()
{
    // Goes first, so that no message can reach the labels while they are being removed.
    m_observer.reset();
    engine::Layer::onExit();
    // The pointers below do not own their nodes, so they are cleared along with the children. An
    // exited layer stays empty, because onEnter() does not rebuild what init() made; showing the
    // map again takes a new createScene().
    removeAllChildren();
    m_btnOpt = m_btnTuiguang = nullptr;
    m_starTotal = nullptr;
    QJStatistics::SceneExit(kSceneName);
    VoiceControl::shared()->pauseMusic();
    if (s_current == this)
        s_current = nullptr;
    LayerOrderCtrl::getInstance()->remove(this);
}

void CSceneStage::update(float /*dt*/)
{
    updateEnergyNum();
}

void CSceneStage::handleMsgCallback(Common::MsgType /*kind*/, const std::string& /*name*/, void* data)
{
    // The payload is read as a C string, so a sender must pass either null or null-terminated
    // text. Kind and name play no part in the choice.
    if (data && std::strcmp(static_cast<const char*>(data), kEnergyMessage) == 0)
        updateEnergyNum();
}

void CSceneStage::onClickBtnBack(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        goBack();
}

void CSceneStage::handleBackPress()
{
    goBack();
}

// Back works in two stages: with a level grid open, it removes the grid and shows the covered map
// again; only without one does it change the scene. m_levelGrid must be reset here, or the next
// press would try to close the same grid again.
void CSceneStage::goBack()
{
    if (m_levelGrid)
    {
        removeChild(m_levelGrid);
        m_levelGrid = nullptr;
        showIfPresent(m_coveredNode, true);
        return;
    }
    engine::Director::getInstance()->replaceScene(GoToHomeScene());
}

void CSceneStage::onClickBtnOpt(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    // Added to the running scene and not to this layer, so it is drawn above the whole map layer
    // and is not among the children that onExit() removes.
    if (auto* dialog = CLayerSetting::create())
        engine::Director::getInstance()->getRunningScene()->addChild(dialog, kSettingsZOrder);
}

void CSceneStage::onClickBtnTuiguang(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    engine::Node* badge = m_btnTuiguang ? m_btnTuiguang->getChildByName(kBadgeName) : nullptr;
    // Only a visible badge records the time, so further taps do not prolong the hour. The call at
    // the end runs on every release, badge or not.
    if (badge && badge->isVisible())
    {
        badge->setVisible(false);
        engine::UserDefault::getInstance()->setIntegerForKey(kMoreGameTimeKey,
                                                             static_cast<int>(engine::Clock::nowSeconds()));
    }
    ADCall::decAdClick();
}

// Picks one of the three displays, with permanent ahead of unlimited: (true, true) shows the
// permanent node alone, (false, false) the plain count.
void CSceneStage::showEnergyState(bool permanent, bool unlimited)
{
    showIfPresent(m_permanentNode, permanent);
    showIfPresent(m_unlimitedGroup, !permanent && unlimited);
    showIfPresent(m_energyCountGroup, !permanent && !unlimited);
}

// Permanent energy is tested first, then unlimited, then the count, and the first two return early
// after hiding the recovery timer. With a limit of 5, an energy of 3 reads "3/5" with the timer
// shown; at 5 or above the timer is hidden, since nothing is left to recover.
void CSceneStage::updateEnergyNum()
{
    auto* save = CDataSave::getInstance();
    const int energy = save->getPlayerEnergy();
    if (save->checkPermanentEnergy())
    {
        showEnergyState(true, false);
        showIfPresent(m_recoverTimerLabel, false);
        return;
    }
    if (save->checkEnergyUnLimit())
    {
        showEnergyState(false, true);
        showIfPresent(m_recoverTimerLabel, false);
        setLabel(m_unlimitedTimerLabel, Common::Time::NormalizeTimeString(Energy_UnLimitRemain, "H"),
                 0.5f * 0.5f);
        return;
    }
    showEnergyState(false, false);
    setLabel(m_energyCountLabel, std::to_string(energy) + "/" + std::to_string(Energy_MaxLimit),
             0.5f * 0.65f);
    const bool recovering = energy < Energy_MaxLimit;
    showIfPresent(m_recoverTimerLabel, recovering);
    if (recovering)
        setLabel(m_recoverTimerLabel, Common::Time::NormalizeTimeString(Energy_RecoverRemain, "M"),
                 0.5f * 0.5f);
}

void CSceneStage::topIntoAnimate()
{
    for (engine::Node* node : m_topButtons)
    {
        auto* button = dynamic_cast<KVZButton*>(node);
        node->setVisible(true);
        // Bounce is off while the button grows, so that it does not compete for the scale; the
        // closing call turns it on again and sets the scale to exactly 1.
        if (button)
            button->setBounceEnable(false);
        node->setScale(0);
        node->runAction(engine::Sequence::create({
            engine::Eased::create(engine::ScaleTo::create(0.2f, 1.0f), engine::Easing::SineIn),
            engine::Call::create(
                [node, button]
                {
                    if (button)
                        button->setBounceEnable(true);
                    node->setScale(1.0f);
                }),
        }));
    }
}

// Shrinks the buttons in 0.2 seconds and hides them after that. Bounce stays off afterwards, and
// topIntoAnimate() is what restores it along with the scale.
void CSceneStage::hideTopButtonWithAnimate()
{
    for (engine::Node* node : m_topButtons)
    {
        if (auto* button = dynamic_cast<KVZButton*>(node))
            button->setBounceEnable(false);
        node->runAction(engine::Sequence::create({
            engine::Eased::create(engine::ScaleTo::create(0.2f, 0.0f), engine::Easing::SineIn),
            engine::Hide::create(),
        }));
    }
}

void CSceneStage::hideTopButton()
{
    for (engine::Node* node : m_topButtons)
        node->setVisible(false);
}
