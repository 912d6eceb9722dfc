/*
 * Builds the pause dialog in one of two layouts, chosen once in init() through m_nativeAd, which
 * then decides the pictures, the entry and the exit. The plain layout slides its panel in; the
 * native one grows its buttons one group after another. Both entries end in the same callback,
 * which may show the full-screen advertisement. Close and retry pass their follow-up work to
 * outAnimate() as an action, so the dialog is removed only when the exit has run, while quit hands
 * over to the level directly. The music and sound pictures are always read back from VoiceControl.
 */
#include "UI/Dialog/LayerPause.h"

#include "UI/Dialog/LevelEndDialog.h"
#include "UI/Game/SceneGame.h"
#include "UI/Map/SceneStage.h"

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"

namespace
{

constexpr const char* kPlacement = placementName(AdPlacement::Pause);
constexpr float kMoveSeconds = 0.4f;
constexpr float kAfterEntry = 0.3f;
constexpr uint8_t kBackdropAlpha = 150;
constexpr float kPanelRaise = 20;
constexpr float kNativeDrop = 290;
constexpr float kNativeButtonScale = 0.8f;
constexpr float kNativeGrowSeconds = 0.25f;
constexpr float kNativeExitDelay = 0.1f;

// Pictures of one layout.
struct Pictures
{
    const char* musicOn;
    const char* musicOff;
    const char* soundOn;
    const char* soundOff;
    const char* continueButton;
};
// Both sets fill the same fields, so the code picks a set once by m_nativeAd and needs no further
// test per button. initUI() and updateSoundMusicDisplay() must pick by the same rule, or a tap
// would swap in a picture of the other layout.
constexpr Pictures kNativePictures{"game_ad_music_on.png", "game_ad_music_off.png", "game_ad_sound_on.png",
                                   "game_ad_sound_off.png", "game_ad_button_play.png"};
constexpr Pictures kPlainPictures{"game_option_but_music_on.png", "game_option_but_music_off.png",
                                  "game_option_but_sound_on.png", "game_option_but_sound_off.png",
                                  "game_paused_but_play.png"};

} // namespace

bool CLayerPause::init()
{
    ++ControlPauseInterstitial;
    // Has to come before initDialog(), because m_nativeAd already selects the layout group in that
    // call.
    computeAdFlags(CDataSave::getInstance()->showAds_gamePause());
    return initDialog({"PauseLayer", m_nativeAd ? "pause_native" : "pause", kMoveSeconds, kMoveSeconds});
}

void CLayerPause::initUI()
{
    const Pictures& pictures = m_nativeAd ? kNativePictures : kPlainPictures;
    addDimBackdrop(kBackdropAlpha);
    requestFullScreenOnOpen(kPlacement);

    const engine::Vec2 at = VisibleRect::center() + engine::Vec2(0, kPanelRaise);
    // Whichever branch runs, m_panel must be set afterwards, as every button below is added to it.
    if (m_nativeAd)
    {
        m_panel = frameSprite("game_ad_box.png");
        m_panel->setPosition(at);
        addChild(m_panel);
        mark(m_panel, "bgPanel");
    }
    else
        addPanel("single/game_share_box_large.png", at);
    m_panel->setName("pause_bg");

    engine::Sprite* title = frameSprite("game_paused_icon_headline.png");
    m_panel->addChild(title);
    mark(title, "pauseSpr");

    // Both switches start with their "on" picture; updateSoundMusicDisplay() at the end of this
    // method replaces it where the setting is off.
    m_btnMusic = addButton(m_panel, pictures.musicOn, "m_btnMusic", &CLayerPause::onClickMusic);
    mark(m_btnMusic, "m_btnMusic");
    m_btnSound = addButton(m_panel, pictures.soundOn, "m_btnSound", &CLayerPause::onClickSound);
    mark(m_btnSound, "m_btnSound");
    m_btnRetry = addButton(m_panel, "game_ad_button_replay.png", "retry_btn", &CLayerPause::onClickBtnRetry);
    mark(m_btnRetry, "btnRetry");
    m_btnQuit = addButton(m_panel, "game_ad_button_home.png", "quit_btn", &CLayerPause::onClickBtnQuit);
    mark(m_btnQuit, "btnQuit");
    m_btnClose = addButton(m_panel, "game_share_button_x.png", "close_btn", &CLayerPause::onClickClose);
    // Hidden in the native layout, where the continue button remains as the way back to the level;
    // both buttons share onClickClose().
    m_btnClose->setVisible(!m_nativeAd);
    mark(m_btnClose, "close");
    m_btnContinue = addButton(m_panel, pictures.continueButton, "continue_btn", &CLayerPause::onClickClose);
    mark(m_btnContinue, "continue");

    requestNativeBox(kNativeDrop);
    applyLayout();
    updateSoundMusicDisplay();
}

void CLayerPause::updateSoundMusicDisplay()
{
    const Pictures& pictures = m_nativeAd ? kNativePictures : kPlainPictures;
    m_btnMusic->changeNormalButtonFrame(VoiceControl::shared()->getMusicEnable() ? pictures.musicOn
                                                                                 : pictures.musicOff);
    m_btnSound->changeNormalButtonFrame(VoiceControl::shared()->getEffectEnable() ? pictures.soundOn
                                                                                  : pictures.soundOff);
}

void CLayerPause::intoAnimate()
{
    auto afterEntry = [this]
    {
        // The flag is tested when the callback runs, after the entry, not when it is scheduled.
        if (m_fullScreenAd)
            ADCall::showFullScreenADDirectly(1, kPlacement);
    };
    if (m_nativeAd)
        return popInNative(afterEntry);
    const engine::Vec2 target = m_panel->getPosition();
    slideIn(target);
    // The wait covers the slide and a short rest: 0.4 + 0.3 gives 0.7 seconds.
    runAfter(this, kMoveSeconds + kAfterEntry, afterEntry);
}

// Each button starts at scale 0 and disabled, waits for its own delay, grows for 0.25 seconds to
// 0.8 and is enabled only then. The close button is left out because this layout hides it.
void CLayerPause::popInNative(std::function<void()> then)
{
    // Continue first; music and quit together; sound and retry together.
    const std::pair<KVZButton*, float> order[] = {
        {m_btnContinue, 0}, {m_btnMusic, 0.2f}, {m_btnSound, 0.4f}, {m_btnQuit, 0.2f}, {m_btnRetry, 0.4f},
    };
    for (const auto& [button, delay] : order)
    {
        button->setScale(0);
        button->setBounceEnable(false);
        button->SetEnable(false);
        // The lambda takes its own copy of the button pointer, since it runs long after the local
        // `order` array has gone.
        button->runAction(engine::Sequence::create({
            engine::Delay::create(delay),
            engine::ScaleTo::create(kNativeGrowSeconds, kNativeButtonScale),
            engine::Call::create(
                [button = button]
                {
                    button->setBounceEnable(true);
                    button->setScale(kNativeButtonScale);
                    button->SetEnable(true);
                }),
        }));
    }
    // The 0.4 repeats the longest delay in `order` and must change with it. The last buttons
    // finish at 0.4 + 0.25 = 0.65 seconds, and `then` follows at 0.95.
    runAfter(this, 0.4f + kNativeGrowSeconds + kAfterEntry, std::move(then));
}

void CLayerPause::outAnimate(engine::TimedAction* then)
{
    if (!m_nativeAd)
        return DialogFrame::outAnimate(then);
    // The native exit has no slide: it waits 0.1 seconds, hides the advertisement and then runs
    // the caller's action.
    runAction(engine::Sequence::create({
        engine::Delay::create(kNativeExitDelay),
        engine::Call::create([] { ADCall::hideNativeAd(); }),
        then,
    }));
    // Raised right away, not as a step of the sequence, so it is already up during the wait before
    // `then`.
    raiseTouchGuard(this);
}

void CLayerPause::onClickMusic(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    VoiceControl::shared()->setMusicEnable(!VoiceControl::shared()->getMusicEnable());
    updateSoundMusicDisplay();
}

void CLayerPause::onClickSound(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    VoiceControl::shared()->setEffectEnable(!VoiceControl::shared()->getEffectEnable());
    updateSoundMusicDisplay();
}

void CLayerPause::onClickClose(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    outAnimate(engine::Call::create(
        [this]
        {
            // Removal may destroy this dialog, so the steps after it go through singletons and
            // must not use members.
            removeFromParent();
            if (CDataSave::getInstance()->showAds_banner())
                ADCall::showBanner();
            if (CSceneGame* level = CSceneGame::getInstance())
                level->gameCanclePause();
        }));
}

void CLayerPause::onClickBtnRetry(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    hideNativeOnExit();
    outAnimate(engine::Call::create(
        [this]
        {
            // The dialog goes first; restartLevelWithGift() is a free function that needs nothing
            // from it.
            removeFromParent();
            restartLevelWithGift();
        }));
}

void CLayerPause::onClickBtnQuit(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    hideNativeOnExit();
    // Set before the jump to the map. Unlike retry, quit plays no exit animation and does not
    // remove the dialog itself.
    CSceneStage::needPopLevel = 0;
    if (CSceneGame* level = CSceneGame::getInstance())
        level->jumpToStageLevelSelect();
}
