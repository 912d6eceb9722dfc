/*
 * Builds the continue offer as a panel over a dimmed backdrop and turns its two buttons into two
 * ways out. init() blocks touches below, builds and lays out the nodes, then starts the slide-in.
 * Both buttons slide the panel out and pass the next step as the closing action: continue removes
 * the layer and broadcasts the reborn message, while close asks the running level for its fail
 * layer.
 */
#include "UI/Dialog/AddMoveAd.h"

#include "ButtonRelease.h"
#include "UI/Dialog/DialogFrame.h"
#include "UI/Game/SceneGame.h"

#include "Engine/action/Actions.h"

namespace
{
constexpr float kMoveSeconds = 0.4f;
constexpr uint8_t kBackdropAlpha = 150;
const char* const kRebornMessage = "gameReborn";
} // namespace

bool AddMoveAd::init()
{
    if (!engine::Layer::init())
        return false;
    ZollyMatchCommon::addTouchSwallow(this);
    initUI();
    return true;
}

void AddMoveAd::initUI()
{
    m_backdrop = engine::ColorLayer::create({0, 0, 0, kBackdropAlpha});
    addChild(m_backdrop);
    m_box = Common::SpriteFactory::GetInstance()->CreateAuto("single/game_share_box_medium.png");
    if (!m_box)
        m_box = engine::Sprite::create();
    addChild(m_box);
    const engine::Size size = m_box->getContentSize();

    m_text = frameSprite("game_screen_onlyfive_txt.png");
    m_text->setPosition({size.width * 0.5f, size.height * 0.5f});
    m_box->addChild(m_text);
    CUIEdit::markEditableNode(m_text, "_txt", false);

    m_closeButton = frameButton("game_share_button_x.png");
    m_closeButton->setPosition({size.width * 0.92f, size.height * 0.65f});
    m_closeButton->AddTouchEventListener(memberListener(this, &AddMoveAd::onCloseClick));
    m_box->addChild(m_closeButton);
    CUIEdit::markEditableNode(m_closeButton, "_closeButton", false);

    m_startButton = frameButton("game_screen_button_continue.png");
    m_startButton->setPosition({size.width * 0.5f, size.height * 0.25f});
    m_startButton->AddTouchEventListener(memberListener(this, &AddMoveAd::onStartClick));
    m_box->addChild(m_startButton);
    CUIEdit::markEditableNode(m_startButton, "_startButton", false);

    // Runs after the last mark, since the layout pass works on marked nodes, and before the entry,
    // which sets the box's position itself.
    CUIEdit::updateEditableUI("AddMoveAd", this);
    intoAnimate();
}

void AddMoveAd::intoAnimate()
{
    slidePanelIn(this, m_box, VisibleRect::center(), kMoveSeconds);
}

void AddMoveAd::outAnimate(engine::TimedAction* then)
{
    slidePanelOut(this, m_box, aboveTopEdge(m_box), kMoveSeconds, then);
}

void AddMoveAd::onStartClick(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    // The moves come when the panel has left, whatever becomes of the video.
    outAnimate(engine::Call::create(
        [this]
        {
            // Once the layer is removed, the action uses no member of it, just the file-level
            // message name.
            removeFromParent();
            Common::NotificationCenter::getInstance()->broadcast(kRebornMessage);
        }));
    ADCall::playVideo();
}

void AddMoveAd::onCloseClick(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    outAnimate(engine::Call::create(
        [this]
        {
            // The level may already be gone, so the pointer is checked before it is asked for the
            // fail layer.
            if (CSceneGame* level = CSceneGame::getInstance())
                level->showFailLayer();
            removeFromParent();
        }));
}

void AddMoveAd::outAct()
{
    m_box->runAction(engine::Sequence::create({
        GameEffectUpOut::create(kMoveSeconds,
                                VisibleRect::center() + engine::Vec2(0, m_box->getContentSize().height)),
        engine::Call::create([this] { removeFromParent(); }),
    }));
}
