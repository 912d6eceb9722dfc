/*
 * Builds the settings panel, keeps the two sound switches in step with VoiceControl and leads on
 * to help, rating and restoring. The tap handlers act on release only, and onClose() passes that
 * same event to onClickClose(), so both ways of closing take one path. Help replaces this dialog
 * after its exit, whereas rating leaves it open. Restoring spans two calls: onClickRestore() puts
 * up the waiting layer, and handleMsgCallback() takes it down when a result message arrives
 * through the observer held from onEnter() to onExit().
 */
#include "UI/Dialog/LayerSetting.h"

#include "ButtonRelease.h"
#include "UI/Dialog/LayerHelp.h"
#include "UI/Map/UIWaitingLayer.h"
#include "ZollyMatchDirector.h"

#include "Engine/action/Actions.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"

#include <cstring>

namespace
{

constexpr float kMoveSeconds = 0.3f;
constexpr uint8_t kBackdropAlpha = 150;
constexpr uint8_t kVersionOpacity = 150;
constexpr float kVersionFontSize = 20;
// Dark ink, so that the half-transparent version reads on the panel's cream.
constexpr engine::Color3B kVersionInk{90, 42, 10};
constexpr int kHelpZOrder = 20;
// Over the dialog, which stands at 20 in its scene.
constexpr int kWaitingZOrder = 30;
const char* const kObserverName = "ObserverLayerSetting";
const char* const kVersionFont = "Arial-BoldMT";
// The package's own TrueType font, for a system that lacks the one above.
const char* const kFallbackFont = "font.ttf";

// The two pictures of one switch; updateSoundMusicDisplay() picks between them by the current
// setting.
struct Toggle
{
    const char* on;
    const char* off;
};
constexpr Toggle kMusicPictures{"game_option_but_music_on.png", "game_option_but_music_off.png"};
constexpr Toggle kSoundPictures{"game_option_but_sound_on.png", "game_option_but_sound_off.png"};

// Success and failure both count, since either one ends the waiting. Null gives false, and the
// text must match exactly.
bool isRestoreResult(const void* data)
{
    if (!data)
        return false;
    const char* text = static_cast<const char*>(data);
    return std::strcmp(text, "restoreSuccess") == 0 || std::strcmp(text, "restoreFailure") == 0;
}

} // namespace

bool CLayerSetting::init()
{
    return initDialog({"SettingLayer", "setting", kMoveSeconds, kMoveSeconds});
}

void CLayerSetting::initUI()
{
    const engine::Size visible = VisibleRect::getVisibleSize();
    addDimBackdrop(kBackdropAlpha);
    engine::Sprite* panel = addPanel("single/game_share_box_large.png", VisibleRect::center());
    mark(panel, "settingBg");

    engine::Sprite* headline = frameSprite("game_settings_icon_headline.png");
    panel->addChild(headline);
    mark(headline, "settingTitle");

    m_btnHelp = addButton(panel, "game_option_button_help.png", "game_option_button_help",
                          &CLayerSetting::onClickBtnHelp);
    mark(m_btnHelp, "settingHelp");
    m_btnRate = addButton(panel, "game_option_button_rate.png", "game_option_button_rate",
                          &CLayerSetting::onClickBtnRate);
    mark(m_btnRate, "m_btnRate");
    // The "on" picture is provisional here and in the sound button; the last call of initUI() sets
    // the one that matches the setting.
    m_btnMusic = addButton(panel, kMusicPictures.on, "m_btnMusic", &CLayerSetting::onClickMusic);
    mark(m_btnMusic, "m_btnMusic");
    m_btnSound = addButton(panel, kSoundPictures.on, "m_btnSound", &CLayerSetting::onClickSound);
    mark(m_btnSound, "m_btnSound");
    m_btnClose = frameButton("game_share_button_x.png");
    m_btnClose->setName("close_btn");
    m_btnClose->setPosition({visible.width * 0.85f, visible.height * 0.75f});
    m_btnClose->AddTouchEventListener(memberListener(this, &CLayerSetting::onClickClose));
    panel->addChild(m_btnClose);
    mark(m_btnClose, "settingClose");
    // Kept in a local because nothing outside initUI() refers to this button.
    KVZButton* restore =
        addButton(panel, "game_setting_but_restore.png", "restoreBtn", &CLayerSetting::onClickRestore);
    mark(restore, "restoreBtn");

    // A version code of 12 would read "Ver:12".
    const std::string version = "Ver:" + std::to_string(Common::UpdateCtrl::getInstance()->getVersionCode());
    auto* files = engine::FileUtils::getInstance();
    // Tests whether the font resolves to an existing file; otherwise the label uses the package's
    // font.
    const bool systemFont = files->isFileExist(files->fullPathForFilename(kVersionFont));
    // A label that can't be created is skipped, and the dialog opens without the version text.
    if (engine::Label* label = engine::Label::createWithTrueType(
            version, systemFont ? kVersionFont : kFallbackFont, kVersionFontSize))
    {
        label->setColor(kVersionInk);
        label->setOpacity(kVersionOpacity);
        panel->addChild(label);
        // Centred across the panel and 5% up from its bottom. The label carries no mark, so its
        // place is set here and not by a layout name.
        label->setNormalizedPosition({0.5f, 0.05f});
    }

    applyLayout();
    // Kept in the layout group, never shown: restoring has nothing to restore here.
    restore->setVisible(false);
    updateSoundMusicDisplay();
}

void CLayerSetting::updateSoundMusicDisplay()
{
    m_btnMusic->changeNormalButtonFrame(VoiceControl::shared()->getMusicEnable() ? kMusicPictures.on
                                                                                 : kMusicPictures.off);
    m_btnSound->changeNormalButtonFrame(VoiceControl::shared()->getEffectEnable() ? kSoundPictures.on
                                                                                  : kSoundPictures.off);
}

void CLayerSetting::onClickMusic(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    // Flips the stored setting first; the refresh then reads it back, so the picture shows what
    // VoiceControl holds and not what the tap assumed. onClickSound() works the same way.
    VoiceControl::shared()->setMusicEnable(!VoiceControl::shared()->getMusicEnable());
    updateSoundMusicDisplay();
}

void CLayerSetting::onClickSound(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    VoiceControl::shared()->setEffectEnable(!VoiceControl::shared()->getEffectEnable());
    updateSoundMusicDisplay();
}

void CLayerSetting::onClickBtnHelp(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    // The swap happens in the action given to outAnimate(), so help appears only after this
    // dialog's exit.
    outAnimate(engine::Call::create(
        [this]
        {
            // Help is added to the running scene and not to this dialog, so it stays when the
            // dialog is removed on the next step. If help can't be created, the settings still
            // close.
            if (auto* help = LayerHelp::create())
                engine::Director::getInstance()->getRunningScene()->addChild(help, kHelpZOrder);
            removeFromParent();
        }));
}

void CLayerSetting::onClickBtnRate(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    ZollyMatchDirector::getInstance()->gotoRate();
}

void CLayerSetting::onClickRestore(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    // Without a purchase manager no result would ever come to take the waiting layer down.
    ZollyIapManager* store = ZollyIapManager::getInstance();
    if (!store)
        return;
    // The waiting layer goes up before restore() is called, so that even a result reported at once
    // would find it there to dismiss.
    UIWaitingLayer::showOver(engine::Director::getInstance()->getRunningScene(), kWaitingZOrder);
    store->restore();
}

void CLayerSetting::onClickClose(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        closeBySliding();
}

void CLayerSetting::onEnter()
{
    DialogFrame::onEnter();
    // Created after the base class has entered. The callback captures `this`, which is why
    // onExit() drops the observer again.
    m_observer = std::make_unique<Common::Observer>(kObserverName,
                                                    [this](Common::MsgType kind, std::string name, void* data)
                                                    { handleMsgCallback(kind, name, data); });
}

void CLayerSetting::onExit()
{
    DialogFrame::onExit();
    m_observer.reset();
}

void CLayerSetting::handleMsgCallback(Common::MsgType /*kind*/, const std::string& /*name*/, void* data)
{
    // Other messages reach this callback too and must leave the waiting layer alone.
    if (isRestoreResult(data))
        UIWaitingLayer::dismiss();
}
