// The level-complete dialog: level, score and the stars just won, with next level, replay and
// share; in its plain layout also a close button. It carries the "success" advertisements.
#pragma once

#include "UI/Dialog/LevelEndDialog.h"

class GameWinLayer : public LevelEndDialog
{
public:
    static GameWinLayer* create(int level, int stars, int score)
    {
        return engine::create<GameWinLayer>(level, stars, score);
    }
    using LevelEndDialog::init;
    bool init(int level, int stars, int score);
    // Always the close button, even while the buttons pop in.
    void handleBackPress() override { closeBtnCallback(this, KVZButton::Released); }

    void initEffect();
    // The buttons pop in, then the dialog runs `action`.
    void intoAnimate(engine::TimedAction* action);
    void nextLevelCallback(engine::Node* sender, KVZButton::TouchEventType type);
    void shareCallback(engine::Node* sender, KVZButton::TouchEventType type);
    void closeBtnCallback(engine::Node* sender, KVZButton::TouchEventType type);

    // The level's missions in a row on `node`, each ticked off; no screen shows it.
    void initTargetUI(engine::Node* node) { addTargetTicks(node, m_level); }

protected:
    void initUI() override;
    void intoAnimate() override;

private:
    void buildNativeHeader();
    void buildPlainBox();

    int m_stars = 0;
    KVZButton* m_nextButton = nullptr;
    KVZButton* m_shareButton = nullptr;
    engine::Node* m_scoreLabel = nullptr;
    engine::Node* m_levelLabel = nullptr;
};
