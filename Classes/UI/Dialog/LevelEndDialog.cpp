/*
 * Supplies the steps from which level-end dialogs are put together: creation with a layout choice,
 * headline, button entry, advertisement, target row and the two exits. popInThen() is meant to be
 * given an action such as the one from advertiseAction(), which runs once the buttons are in.
 * Replay goes through restartLevelWithGift(), a free function, so it can still run after the
 * dialog has been removed.
 */
#include "UI/Dialog/LevelEndDialog.h"

#include "UI/Game/SceneGame.h"

#include "Engine/action/Actions.h"

namespace
{
constexpr float kTargetRowHeight = 240;
constexpr float kTargetIconScale = 0.9f;
} // namespace

void restartLevelWithGift()
{
    CSceneGame* level = CSceneGame::getInstance();
    if (!level)
        return;
    // Any non-zero answer counts as available. Without a level nothing happens at all.
    if (ADCall::isGiftAdAvailable() != 0)
        level->showGiftLayer();
    else
        level->replayGame();
}

bool LevelEndDialog::initLevelEnd(int level, int score, bool fullScreenGate, const char* name,
                                  const char* nativeLayout, const char* plainLayout)
{
    // Level and score are stored before initDialog(), so they are ready for whatever it builds.
    m_level = level;
    m_score = score;
    ++ControlOverInterstitial;
    computeAdFlags(fullScreenGate);
    return initDialog({name, m_nativeAd ? nativeLayout : plainLayout, 0, 0});
}

void LevelEndDialog::addNativeHeadline(const char* backgroundMark, const char* headline, float headlineHeight)
{
    // Without the picture a bare node takes the mark, so `backgroundMark` is given out in both
    // cases.
    if (auto* background = Common::SpriteFactory::GetInstance()->CreateAuto("single/game_map_bg.png"))
    {
        addChild(background);
        mark(background, backgroundMark);
    }
    else
        mark(engine::Node::create(), backgroundMark);
    engine::Sprite* headlineBox = frameSprite("game_ad_icon_titlebox.png");
    addChild(headlineBox);
    mark(headlineBox, "headlineBox");
    engine::Sprite* words = frameSprite(headline);
    headlineBox->addChild(words);
    words->setNormalizedPosition({0.5f, headlineHeight});
}

engine::TimedAction* LevelEndDialog::advertiseAction(const char* placement)
{
    // The lambda keeps the `placement` pointer and not a copy of the text, so the string must live
    // until the action runs; a constant does.
    return engine::Call::create(
        [this, placement]
        {
            if (m_fullScreenAd)
                ADCall::showFullScreenADDirectly(1, placement);
        });
}

void LevelEndDialog::popInThen(const std::vector<KVZButton*>& buttons, float firstDelay,
                               engine::TimedAction* action)
{
    // The Ref keeps the action alive while the buttons pop in, which outlasts this call. A null
    // action is accepted and simply runs nothing.
    popInButtons(buttons, firstDelay,
                 [this, kept = engine::Ref<engine::TimedAction>(action)]
                 {
                     if (kept)
                         runAction(kept.get());
                 });
}

void LevelEndDialog::replayCallback(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    hideNativeOnExit();
    // From here on the members must not be used, as removal may destroy the dialog.
    removeFromParent();
    restartLevelWithGift();
}

void LevelEndDialog::onClose()
{
    hideNativeOnExit();
    if (CSceneGame* level = CSceneGame::getInstance())
        level->jumpToStageLevelSelect();
}

void LevelEndDialog::addTargetTicks(engine::Node* node, int level)
{
    const SStageConfig* config = CDataGame::getInstance()->getStageConfig(level);
    // A missing node or an unknown level adds no row.
    if (!node || !config)
        return;
    const std::map<int, int> targets = config->missionTarget;
    // Asks for one x per target; `i` then walks this list in step with the map, which goes in
    // ascending order of type.
    const std::vector<float> xs = missionRowXs(node->getContentSize().width, targets.size());
    size_t i = 0;
    for (const auto& [type, count] : targets)
    {
        engine::Sprite* box = frameSprite("game_levelup_icon_box.png");
        box->setPosition({xs[i++], kTargetRowHeight});
        node->addChild(box);
        engine::Sprite* icon = missionIconSprite(type);
        icon->setPosition({box->getContentSize().width * 0.5f, box->getContentSize().height * 0.5f});
        icon->setScale(kTargetIconScale);
        box->addChild(icon);
        engine::Sprite* tick = frameSprite("game_completed_icon_gou.png");
        // Half its own height below the icon's lower edge: a centred tick 30 high sits at -15 and
        // spans -30 to 0, just touching the icon.
        tick->setPosition({icon->getContentSize().width * 0.5f, -tick->getContentSize().height * 0.5f});
        icon->addChild(tick);
    }
}
