/*
 * Runs a dialog with two states, closed and opened, held in nothing but the name of the gift
 * button. A touch on the box or a press on the button leads to openGetGift, which draws and stores
 * the extra moves and starts the reveal. When the reveal ends, endReveal renames the button, and
 * from then on the same button calls startGame, as the close button does in either state.
 */
#include "UI/Dialog/LayerAdsGift.h"

#include "SceneSwitch.h"
#include "UI/Game/SceneGame.h"

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/base/Log.h"
#include "Engine/base/Random.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/input/Touch.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"
#include "Engine/skeleton/SkeletonNode.h"

#include <algorithm>

namespace
{

constexpr float kEntrySeconds = 0.3f;
constexpr float kEntryRaise = 150;
constexpr float kBoxScale = 0.5f;
// The caption's picture is drawn at the size it shows.
constexpr float kAdsMarkScale = 0.3f;
constexpr int kFewestMoves = 2;
// The widest addition to kFewestMoves. A draw of 0.6 gives 0.6 * 4 = 2.4, cut to 2, so 4 moves;
// the cap keeps a draw of exactly 1 from giving 6.
constexpr int kMoreMoves = 3;
// These names are the dialog's state as well as labels: touchBox, onGiftButton and isOpened
// compare against them, so renaming the button elsewhere would break the flow.
const char* const kGetName = "getBtn";
const char* const kPlayName = "playBtn";

} // namespace

bool LayerAdsGift::init()
{
    return initDialog({"LayerAdsGift", "LayerAdsGift", kEntrySeconds, kEntrySeconds});
}

void LayerAdsGift::initUI()
{
    // The frame's blocking listener also opens the box when the box itself is touched.
    auto* touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onBegan = [this](engine::Touch* touch) { return touchBox(touch); };
    // Registered before the panel, the box and the button exist. That works because the callback
    // reads them only when a touch arrives.
    engine::Director::getInstance()->getEventDispatcher().addListener(touches, this);

    addPictureBackdrop();
    engine::Sprite* panel = addPanel("single/game_share_box_medium.png", VisibleRect::center());
    panel->setName("game_popup_new_gift_bg");

    engine::Sprite* title = frameSprite("game_ad_txt_gift.png");
    panel->addChild(title);
    mark(title, "giftText");

    m_box = engine::SkeletonNode::create("zolly_yum_spine_box.json", "zolly_yum_spine_box_#0.atlas", 1.0f);
    if (m_box)
    {
        m_box->setAnimation(0, "breath", true);
        m_box->setSlotsToSetupPose();
        m_box->setScale(kBoxScale);
        panel->addChild(m_box);
        mark(m_box, "m_spineBody");
    }
    else
        mark(engine::Node::create(), "m_spineBody");

    engine::Sprite* adsMark = frameSprite("game_popup_new_ads_text.png");
    panel->addChild(adsMark);
    mark(adsMark, "adsMark");

    KVZButton* close = addButton(panel, "game_share_button_x.png", "close_btn", [this] { startGame(); });
    mark(close, "btnClose");
    m_giftButton = addButton(panel, "game_gift_button_receive.png", kGetName, [this] { onGiftButton(); });
    mark(m_giftButton, "getPlayBtn");

    applyLayout();
    // Set after applyLayout, so that this scale is the one that holds.
    adsMark->setScale(kAdsMarkScale);
}

void LayerAdsGift::intoAnimate()
{
    slideIn(VisibleRect::center() + engine::Vec2(0, kEntryRaise));
}

// Still false while the reveal plays, although the moves are already stored by then; endReveal
// makes it true.
bool LayerAdsGift::isOpened() const
{
    return m_giftButton->getName() == kPlayName;
}

// Returns true wherever the touch lands, so this swallowing listener claims it even when the box
// isn't hit. Without a box skeleton, only the button can open the gift.
bool LayerAdsGift::touchBox(engine::Touch* touch)
{
    if (!m_box)
        return true;
    // The box is a child of the panel, so its bounding box is in the panel's coordinates and the
    // touch must be converted to them first.
    const engine::Vec2 at = m_panel->convertToNodeSpace(touch->getLocation());
    if (m_box->getBoundingBox().contains(at))
    {
        engine::log("touch spine !!!");
        if (m_giftButton->getName() == kGetName && !isMoving())
            openGetGift();
    }
    return true;
}

void LayerAdsGift::onGetPlayCallback(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        onGiftButton();
}

void LayerAdsGift::onClickBtnClose(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        startGame();
}

void LayerAdsGift::onGiftButton()
{
    if (m_giftButton->getName() == kGetName)
        openGetGift();
    else if (m_giftButton->getName() == kPlayName)
        startGame();
}

void LayerAdsGift::openGetGift()
{
    QJStatistics::EventWithLevel("OpenAdsGift", Play_LevelID, 1,
                                 Common::UpdateCtrl::getInstance()->getLastVersionCode());
    if (m_box)
    {
        m_box->setToSetupPose();
        m_box->setAnimation(0, "open", false);
    }
    engine::Sprite* moves = frameSprite("game_popup_new_moves.png");
    m_panel->addChild(moves);
    // 2, 3, 4 or 5, each as likely.
    const int extra =
        kFewestMoves + std::min(kMoreMoves, static_cast<int>(engine::Random::unit() * (kMoreMoves + 1)));
    // Stored before the reveal begins, so the gift doesn't depend on the animation running to its
    // end.
    CDataSave::getInstance()->setAddStep(extra);
    std::string text = "x";
    text += std::to_string(extra);
    if (auto* label =
            engine::Label::createWithBitmapFont("game_font_whitecoffe.fnt", text, engine::TextAlign::Left))
    {
        label->setScale(0.4f);
        label->setPosition({label->getContentSize().width * 0.63f, label->getContentSize().height * 0.05f});
        moves->addChild(label);
    }
    const engine::Size size = m_panel->getContentSize();
    moves->setPosition({size.width * 0.5f, size.height * 0.65f});
    moves->setVisible(false);
    // The picture stays hidden for 0.8 s while the box opens, then jumps to a point 200 lower in
    // 0.35 s. The two scalings, 0.15 + 0.2 s, fill that same time. After a pause of 0.3 s,
    // endReveal runs, about 1.45 s after the start.
    moves->runAction(engine::Sequence::create({
        engine::Delay::create(0.8f),
        engine::Show::create(),
        engine::Spawn::create({
            engine::Eased::create(
                engine::JumpTo::create(0.35f, moves->getPosition() - engine::Vec2(0, 200), 200, 1),
                engine::Easing::SineIn),
            engine::Sequence::create(
                {engine::ScaleTo::create(0.15f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f)}),
        }),
        engine::Delay::create(0.3f),
        engine::Call::create([this, moves] { endReveal(moves); }),
    }));
    // The button keeps its first name during the reveal, so its name alone would allow a second
    // opening. The guard covers that time, and endReveal must lift it.
    raiseTouchGuard(this);
}

void LayerAdsGift::endReveal(engine::Node* moves)
{
    if (m_box)
        m_box->runAction(engine::FadeOut::create(0.3f));
    m_giftButton->changeNormalButtonFrame("game_gift_button_play.png");
    m_giftButton->setName(kPlayName);
    ADCall::showGiftAd();
    liftTouchGuard(this);
    // Clears the reveal before the endless pulse between 1.0 and 1.1 starts on the same node.
    moves->stopAllActions();
    moves->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.6f, 1.1f), engine::ScaleTo::create(0.6f, 1.0f)})));
}

void LayerAdsGift::startGame()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running && running->getName() == "GameScene")
    {
        // This may destroy the dialog, so the lines after it use only the game scene's instance
        // and no member of this class.
        removeFromParent();
        if (CSceneGame* level = CSceneGame::getInstance())
            level->replayGame();
        return;
    }
    // Outside the game scene there is no level to replay, so a new game scene takes over, and the
    // dialog isn't removed separately.
    engine::Director::getInstance()->replaceScene(GoToGameScene());
}
