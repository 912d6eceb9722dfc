#pragma once
// The heads-up display of a running level: level number, moves left, the score with its radial
// star meter, one box per mission target, and the pause button. It asks the match engine for
// everything it shows, and frees the engine's level when it goes.
#include "UI/Game/ScoreMeter.h"

#include "DevelopmentKit/Layer/StatisticsLayer.h"
#include "Engine/base/Types.h"

#include <map>
#include <memory>
#include <vector>

namespace engine
{
class Label;
class ProgressTimer;
class Sprite;
} // namespace engine
class KVZButton;

class UIGameLayer : public StatisticsLayer
{
public:
    static UIGameLayer* create();
    // The display on screen; nothing calls it.
    static UIGameLayer* getInstance();

    ~UIGameLayer() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;

    KVZButton* getPauseBtn() const { return pauseBtn; }
    void updateScoreUI();
    void updateRemainStep();
    void updateUIEachFrame();
    void updateTargetUI(int type);
    void increaseMissionComplete(int type, int n);
    void checkMissionCompleteUI();
    engine::Vec2 getMissionIconPosition(int type) const;
    engine::Vec2 getPositonWitStepLabel() const;
    engine::Vec2 getMissionEndPos(int type) const;
    void onClickPause(engine::Node* sender, int type);

private:
    void buildMeter();
    void buildTargets();
    void setCountLabel(engine::Label* label, int needed, int collected);

    engine::Sprite* scorePanel = nullptr;
    engine::Sprite* starPanel = nullptr;
    engine::Sprite* movesPanel = nullptr;
    KVZButton* pauseBtn = nullptr;
    engine::Label* movesLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::ProgressTimer* scoreMeter = nullptr;
    std::vector<engine::Node*> starGlows;
    std::map<int, engine::Label*> targetLabels;
    std::map<int, engine::Node*> targetEndNodes;
    std::map<int, engine::Vec2> targetIconPositions;
    engine::Vec2 meterCentre;
    std::unique_ptr<ScoreMeter> meter;
};
