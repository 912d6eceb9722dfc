// The vertically scrolling level map: copies of one route picture stacked from the bottom, 14
// level buttons on each with number and stars, locks above the highest unlocked level, clouds on
// top. It opens scrolled to the level to show; a tap on an unlocked level opens the level-start
// dialog, a drag never does.
#pragma once

#include "ScreenServices.h"

#include "Engine/input/EventListener.h"
#include "Engine/scene/Scene.h"
#include "Engine/widget/ScrollView.h"

#include <vector>

class LayerScrollMap : public engine::Layer, public engine::ScrollViewDelegate
{
public:
    static LayerScrollMap* create() { return engine::create<LayerScrollMap>(); }
    bool init() override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    // The 14 button positions on one route tile, from its bottom-left corner.
    static std::vector<engine::Vec2> getLevelBtnPosWithID();
    // The position in the map container of the level's button; the zero point when there is none.
    engine::Vec2 getPosWithFixedLevel(int level) const;
    void selectLevelCallback(engine::Node* sender, KVZButton::TouchEventType type);

    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    void initUI();
    engine::Sprite* addRouteTile(engine::Node* container, float x, float y);
    void addLevelButton(engine::Node* container, int level, engine::Vec2 at, int unlocked);
    void scrollToShownLevel();

    engine::ScrollView* m_scrollView = nullptr;
    std::vector<engine::Sprite*> m_routeTiles;
    std::vector<engine::Node*> m_levelButtons;
    bool m_tapArmed = false;
};
