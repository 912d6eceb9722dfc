// The levels of one chapter as pages of sixteen buttons with page dots; a tap on an unlocked level
// selects it and opens the level-start dialog. Beside it, the single level button with its number and
// stars, and the swinging player marker.
#pragma once

#include "ScreenServices.h"

#include "Engine/scene/Scene.h"

#include <vector>

namespace engine
{
class Label;
class PageView;
} // namespace engine

class LayerSelectLevel : public engine::Layer, public LayerOrderBase
{
public:
    static constexpr int kLevelsPerPage = 16;
    static constexpr int kColumns = 4;

    static LayerSelectLevel* create(int chapter) { return engine::create<LayerSelectLevel>(chapter); }
    using engine::Layer::init;
    bool init(int chapter);

    void pageViewEvent(engine::Node* sender, int type);
    void levelBtnCall(engine::Node* sender, KVZButton::TouchEventType type);

    int getLastLevel() const { return m_lastLevel; }
    engine::PageView* getPageView() const { return m_pageView; }
    // The button of a level shown in the grid, or null.
    KVZButton* findLevelButton(int level) const;

private:
    void addPage(int firstOnPage, float x0, engine::Size button, engine::Vec2 gap);
    void addLevelButton(engine::Node* page, int level, int slot, float x0, engine::Size button,
                        engine::Vec2 gap);
    void addPageDots(int pages);
    void lightDot(size_t page);

    int m_chapter = 0;
    int m_firstLevel = 0;
    int m_lastLevel = 0;
    engine::PageView* m_pageView = nullptr;
    std::vector<engine::Sprite*> m_pageDots;
};

// One level's button with its number and up to three stars: locked, passed, or the current level.
class LevelIcon : public engine::Node
{
public:
    enum State
    {
        Locked = 0,
        Passed = 1,
        Current = 2,
    };

    static LevelIcon* create(int level) { return engine::create<LevelIcon>(level); }
    using engine::Node::init;
    bool init(int level);

    void calState();
    void onBtnClick(engine::Node* sender, KVZButton::TouchEventType type);
    void changeToUnlock() {}
    // Kept for animated state changes; none is drawn.
    engine::TimedAction* getCompleteLevelAct() { return nullptr; }
    engine::TimedAction* getLockLevelAct() { return nullptr; }
    engine::TimedAction* getCurLevelAct() { return nullptr; }

    int getState() const { return m_state; }
    int getLevel() const { return m_level; }
    KVZButton* getButton() const { return m_button; }
    engine::Sprite* getStar(int index) const { return m_starSprites[index]; }

private:
    engine::Label* m_numberLabel = nullptr;
    KVZButton* m_button = nullptr;
    engine::Node* m_starHolder = nullptr;
    engine::Sprite* m_starSprites[3] = {};
    int m_state = Passed;
    int m_level = 1;
    int m_stars = 0;
};

// The player's marker, swinging back and forth with a pause between swings.
class PlayerIcon : public engine::Node
{
public:
    // The picture is not shown: the marker is the same for every player.
    static PlayerIcon* create(engine::Sprite* picture) { return engine::create<PlayerIcon>(picture); }
    using engine::Node::init;
    bool init(engine::Sprite* picture);

    engine::TimedAction* getSelfAct();
    void StartAct();
    void StopAct();

private:
    engine::Sprite* m_marker = nullptr;
};
