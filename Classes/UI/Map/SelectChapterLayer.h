// A chapter chooser: one island per chapter swings in and out on a wheel below the screen, page dots
// mark the chapter, a drag or an arrow turns to the next or previous one, the middle button turns
// chapter by chapter to that of the highest unlocked level, and a tap on an unlocked island opens
// its level grid on the map.
#pragma once

#include "ScreenServices.h"

#include "Engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine
{
class Touch;
}

class SelectChapterLayer : public engine::Layer
{
public:
    static constexpr int kChapters = 5;
    // Turning directions.
    enum Direction
    {
        TowardsPrevious = 1,
        TowardsNext = 2,
    };

    static SelectChapterLayer* create() { return engine::create<SelectChapterLayer>(); }
    bool init() override;

    static std::string getIslandFileName(int chapter);

    void initUI();
    void islandAppear();
    void islandRotateAppear(int direction);
    void islandRotateDisappear(int direction);
    void tryRotateIsland(int direction);
    void autoRotateUpdate(float dt);

    void onClickBtnLeft(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnMiddle(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnRight(engine::Node* sender, KVZButton::TouchEventType type);

    // Pop-ins kept for island captions and star panels; nothing calls them.
    void islandTextAppear(engine::Sprite* sprite);
    void starPanelAppear(engine::Sprite* sprite);
    void showChapterUnlock() {}

    int getCurrentChapter() const { return m_chapter; }
    engine::Sprite* getIsland(int chapter) const { return m_islands.at(chapter - 1); }

private:
    void initChapterUI();
    void initScrollDot();
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void tapIsland(engine::Touch* touch);
    bool ignoresTouches() const;
    engine::Sprite* currentIsland() const { return m_islands[m_chapter - 1]; }

    enum TouchState
    {
        Idle = 0,
        Pressed = 1,
        Dragging = 2,
    };

    std::vector<engine::Sprite*> m_islands;
    std::vector<engine::Sprite*> m_spareA; // nothing fills these
    std::vector<engine::Sprite*> m_spareB;
    std::vector<engine::Sprite*> m_dots;
    int m_chapter = 1;
    int m_autoTarget = 0;
    int m_touchState = Idle;
    engine::Vec2 m_touchPoint;
    int m_dragDirection = TowardsNext;
};
