// The level-complete dialog: level, score and the stars just won, with next level, replay and
// share; in its plain layout also a close button. It carries the "success" advertisements.
#pragma once

#include "UI/Dialog/DialogFrame.h"

class GameWinLayer : public DialogFrame
{
public:
    static GameWinLayer* create(int level, int stars, int score) { return engine::create<GameWinLayer>(level, stars, score); }
    bool init(int level, int stars, int score);
    // Always the close button, even while the buttons pop in.
    void handleBackPress() override { onClose(); }

    void initEffect();
    void nextLevelCallback();
    void replayCallback();
    void shareCallback();
    void closeBtnCallback() { onClose(); }

    bool isNativeLayout() const { return m_nativeAd; }

protected:
    void initUI() override;
    void intoAnimate() override;
    void onClose() override;

private:
    void buildNativeHeader();
    void buildPlainBox();

    int m_level = 0;
    int m_stars = 0;
    int m_score = 0;
    KVZButton* m_nextButton = nullptr;
    KVZButton* m_replayButton = nullptr;
    KVZButton* m_shareButton = nullptr;
    engine::Sprite* m_box = nullptr;
    engine::Node* m_scoreLabel = nullptr;
    engine::Node* m_levelLabel = nullptr;
};

// What the level-complete and level-failed dialogs do to play again: the gift box first when the
// host has a gift advertisement, else the level restarts in place.
void restartLevelWithGift();
