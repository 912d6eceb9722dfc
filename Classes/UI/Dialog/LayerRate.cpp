/*
 * Shows the rate prompt and makes its ways out meet in closeLayer(), which opens the win dialog
 * and removes the prompt. Pressing rate does not close it: that only sets m_rated and calls
 * gotoRate(), and the prompt waits for the message that the application is back in the foreground.
 * The observer delivering that message exists only between onEnter() and onExit().
 */
#include "UI/Dialog/LayerRate.h"

#include "UI/Game/SceneGame.h"
#include "ZollyMatchDirector.h"

#include "Engine/action/Actions.h"

#include <cstring>

namespace
{
constexpr float kEntrySeconds = 0.48f;
constexpr uint8_t kBackdropAlpha = 150;
constexpr float kCloseDelay = 0.01f;
const char* const kForegroundMessage = "applicationWillEnterForeground";
} // namespace

bool LayerRate::init()
{
    return initDialog({"rateLayer", "LayerRate", kEntrySeconds, 0});
}

void LayerRate::initUI()
{
    addDimBackdrop(kBackdropAlpha);
    m_panel = frameSprite("game_rate_bg.png");
    m_panel->setPosition(VisibleRect::center());
    addChild(m_panel);
    const engine::Size size = m_panel->getContentSize();

    m_skipButton = addButton(m_panel, "game_share_button_x.png", nullptr, &LayerRate::jumpBtnCallback);
    m_skipButton->setPosition({size.width * 0.93f, size.height * 0.75f});
    mark(m_skipButton, "jumpBtn");
    m_rateButton = addButton(m_panel, "game_rate_btn.png", nullptr, &LayerRate::rateBtnCallback);
    m_rateButton->setPosition({size.width * 0.5f, size.height * 0.15f});
    mark(m_rateButton, "rateBtn");
    applyLayout();
}

void LayerRate::intoAnimate()
{
    slideIn(m_panel->getPosition(), true);
}

void LayerRate::rateBtnCallback(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    // Set before leaving for the store, because handleMsgCallback() ignores the foreground message
    // until this is true.
    m_rated = true;
    ZollyMatchDirector::getInstance()->gotoRate();
}

void LayerRate::closeLayer()
{
    raiseTouchGuard(this);
    scheduleOnce(
        [this](float)
        {
            // The win dialog is asked for first and removal comes last, since removal may destroy
            // this layer. Without a running level the prompt just goes away.
            if (CSceneGame* level = CSceneGame::getInstance())
                level->showWinLayer();
            removeFromParent();
        },
        kCloseDelay, "closeRateLayer");
}

void LayerRate::onEnter()
{
    DialogFrame::onEnter();
    m_observer = std::make_unique<Common::Observer>("LayerRate",
                                                    [this](Common::MsgType type, std::string name, void* data)
                                                    { handleMsgCallback(type, name, data); });
}

void LayerRate::onExit()
{
    DialogFrame::onExit();
    // The observer's callback holds `this`, so it is dropped as soon as the layer leaves the
    // scene.
    m_observer.reset();
}

void LayerRate::handleMsgCallback(Common::MsgType /*type*/, const std::string& /*name*/, void* data)
{
    // Null data is ruled out before the comparison.
    if (m_rated && data && std::strcmp(static_cast<const char*>(data), kForegroundMessage) == 0)
        closeLayer();
}
