// The level-failed dialog: level, score and, in its plain layout, a tick or a cross for each
// mission; replay and back to the map. It carries the "fail" advertisements.
#pragma once

#include "UI/Dialog/LevelEndDialog.h"

class GameLoseLayer : public LevelEndDialog
{
public:
    static GameLoseLayer* create(int level, int score) { return engine::create<GameLoseLayer>(level, score); }
    using LevelEndDialog::init;
    bool init(int level, int score);
    // The buttons pop in, then the dialog runs `action`.
    void intoAnimate(engine::TimedAction* action);

    void closeCallback(engine::Node* /*sender*/, KVZButton::TouchEventType type)
    {
        if (type == KVZButton::Released)
            onClose();
    }

    // The level's missions in a row on `node`, each ticked off; no screen shows it.
    void initTargetUI(engine::Node* node) { addTargetTicks(node, Play_LevelID); }

protected:
    void initUI() override;
    void intoAnimate() override;

private:
    void buildNativeHeader();
    void buildPlainBox();
    void addMissionSlots(engine::Node* targetPanel);

    KVZButton* m_backButton = nullptr;
};
