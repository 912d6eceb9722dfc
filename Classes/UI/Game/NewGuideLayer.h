#pragma once
// The tutorial overlay: the screen darkened except for tile-shaped holes over the cells that
// matter, a text box, and in swap steps a hand sliding between the two cells to swap.
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/base/Types.h"
#include "Engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine
{
class ClippingNode;
class Sprite;
class Touch;
class TouchListener;
} // namespace engine

class NewGuideLayer : public engine::Layer
{
public:
    static NewGuideLayer* create(int guideType) { return engine::create<NewGuideLayer>(guideType); }
    using engine::Layer::init;
    bool init(int guideType);
    virtual int getGuideType() const { return guideType; }
    virtual void setGuideType(int type) { guideType = type; }

    void initUI();
    void showGuideThreeMatch(const std::vector<engine::Vec2>& cells, engine::Vec2 from, engine::Vec2 to,
                             std::string textFrame);
    void showGuideClick(const std::vector<engine::Vec2>& cells, std::string textFrame);
    // Lets a touch through to the board when it falls into a hole.
    void checkSwallowTouch(engine::Vec2 point);
    bool OnTouchBegan(engine::Touch* touch);
    void OnTouchMove(engine::Touch* touch);
    void OnTouchEnd(engine::Touch* touch);
    // A skip button's listener, kept for a skip the overlay does not offer: it does nothing.
    void onClickBtnSkip(engine::Node* sender, KVZButton::TouchEventType type);

private:
    void addHoles(const std::vector<engine::Vec2>& cells);
    engine::Sprite* addTextBox(engine::Vec2 at, const std::string& textFrame, engine::Vec2 textAt);

    engine::ClippingNode* clipper = nullptr;
    engine::Node* darkLayer = nullptr;
    engine::Node* stencilLayer = nullptr;
    engine::TouchListener* listener = nullptr;
    std::vector<engine::Sprite*> holes;
    int guideType = 0;
};
