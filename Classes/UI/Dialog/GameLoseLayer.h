// The level-failed dialog: level, score and, in its plain layout, a tick or a cross for each
// mission; replay and back to the map. It carries the "fail" advertisements.
#pragma once

#include "UI/Dialog/DialogFrame.h"

class GameLoseLayer : public DialogFrame
{
public:
    static GameLoseLayer* create(int level, int score) { return engine::create<GameLoseLayer>(level, score); }
    bool init(int level, int score);

    void replayCallback();
    void closeCallback() { onClose(); }
    bool isNativeLayout() const { return m_nativeAd; }

protected:
    void initUI() override;
    void intoAnimate() override;
    void onClose() override;

private:
    void buildNativeHeader();
    void buildPlainBox();
    void addMissionSlots(engine::Node* targetPanel);

    int m_level = 0;
    int m_score = 0;
    engine::Sprite* m_box = nullptr;
    KVZButton* m_backButton = nullptr;
    KVZButton* m_replayButton = nullptr;
};
