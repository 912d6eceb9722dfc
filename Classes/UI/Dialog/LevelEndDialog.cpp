#include "UI/Dialog/LevelEndDialog.h"

#include "UI/Game/SceneGame.h"

void restartLevelWithGift()
{
    CSceneGame* level = CSceneGame::getInstance();
    if (!level)
        return;
    if (ADCall::isGiftAdAvailable() != 0)
        level->showGiftLayer();
    else
        level->replayGame();
}

bool LevelEndDialog::initLevelEnd(int level, int score, bool fullScreenGate, const char* name, const char* nativeLayout,
                                  const char* plainLayout)
{
    m_level = level;
    m_score = score;
    ++ControlOverInterstitial;
    computeAdFlags(fullScreenGate);
    return initDialog({name, m_nativeAd ? nativeLayout : plainLayout, 0, 0});
}

void LevelEndDialog::addNativeHeadline(const char* backgroundMark, const char* headline, float headlineHeight)
{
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

void LevelEndDialog::popInThenAdvertise(const std::vector<KVZButton*>& buttons, float firstDelay, const char* placement)
{
    popInButtons(buttons, firstDelay, [this, placement] {
        if (m_fullScreenAd)
            ADCall::showFullScreenADDirectly(1, placement);
    });
}

void LevelEndDialog::replayCallback()
{
    hideNativeOnExit();
    removeFromParent();
    restartLevelWithGift();
}

void LevelEndDialog::onClose()
{
    hideNativeOnExit();
    if (CSceneGame* level = CSceneGame::getInstance())
        level->jumpToStageLevelSelect();
}
