// The level-start dialog over the map: level number, move limit, the level's targets and the stars
// already earned; start opens the gift box when the host has a gift advertisement, else the level.
#pragma once

#include "UI/Dialog/DialogFrame.h"

namespace engine
{
class Label;
class ColorLayer;
} // namespace engine
class ThreeStarNode;

class ReadyLayer : public DialogFrame
{
public:
    static ReadyLayer* create() { return engine::create<ReadyLayer>(); }
    bool init() override;

    void onCloseClick(engine::Node* sender, KVZButton::TouchEventType type);
    void onStartClick(engine::Node* sender, KVZButton::TouchEventType type);
    void enterGame();
    void outAct();

    int getLevel() const { return m_level; }
    int getStars() const { return m_stars; }
    KVZButton* getStartButton() const { return m_startButton; }
    KVZButton* getCloseButton() const { return m_closeButton; }

protected:
    void initUI() override;
    void intoAnimate() override;
    void onClose() override;

private:
    void addTargets(engine::Node* targetPanel);
    void startLevel();
    void leaveForGift(engine::Node* parent, int z);
    engine::Vec2 abovePosition() const;

    engine::Label* m_levelLabel = nullptr;
    engine::Label* m_movesLabel = nullptr;
    KVZButton* m_closeButton = nullptr;
    KVZButton* m_startButton = nullptr;
    int m_stars = 0;
    int m_level = 1;
    ThreeStarNode* m_starDisplay = nullptr;
};
