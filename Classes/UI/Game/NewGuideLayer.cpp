/*
 * Darkens the screen around a few cells and decides, touch by touch, whether the board beneath
 * gets the touch. init builds the darkness and the listener, so it has to come before either show
 * method, which adds the holes and the text box. The guideType given to init steers the touches,
 * while the show methods announce the running step to other code through the shared
 * Play_GuideType. A tap step ends itself at the first touch; a swap step stays up, and this class
 * does not remove it.
 */
#include "UI/Game/NewGuideLayer.h"

#include "UI/Game/TileFrame.h"

#include "DevelopmentKit/Resource/SpriteFactory.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "Engine/action/Actions.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/input/Touch.h"
#include "Engine/render/ClippingNode.h"
#include "Engine/render/Sprite.h"
#include "Engine/scene/Director.h"
#include "GameData/DataSave.h"
#include "ScreenState.h"

namespace
{

constexpr uint8_t kDarkness = 150;
// Stencil pixels fainter than this do not count, so a hole takes the shape of the tile picture and
// not of its whole rectangle.
constexpr float kHoleAlphaThreshold = 0.05f;
constexpr float kHandSeconds = 0.9f;
const engine::Vec2 kHandOffset(70, -20);
const engine::Vec2 kHandStartOffset(70, -15);

} // namespace

bool NewGuideLayer::init(int type)
{
    if (!engine::Layer::init())
        return false;
    guideType = type;
    listener = engine::TouchListener::create();
    listener->onBegan = [this](engine::Touch* touch) { return OnTouchBegan(touch); };
    listener->onMoved = [this](engine::Touch* touch) { OnTouchMove(touch); };
    listener->onEnded = [this](engine::Touch* touch) { OnTouchEnd(touch); };
    engine::Director::getInstance()->getEventDispatcher().addListener(listener, this);
    initUI();
    return true;
}

void NewGuideLayer::initUI()
{
    stencilLayer = engine::Layer::create();
    clipper = engine::ClippingNode::create(stencilLayer);
    // Inverted, the clipper draws the darkness everywhere but on the stencil; otherwise only the
    // cells would be dark.
    clipper->setInverted(true);
    clipper->setAlphaThreshold(kHoleAlphaThreshold);
    addChild(clipper);
    darkLayer = engine::ColorLayer::create({0, 0, 0, kDarkness});
    clipper->addChild(darkLayer);
}

void NewGuideLayer::addHoles(const std::vector<engine::Vec2>& cells)
{
    for (const engine::Vec2& cell : cells)
        if (engine::Sprite* hole =
                engine::Sprite::createFromFrame(TileFrame::tileFrameName(TileFrame::kStencilTile)))
        {
            hole->setPosition(cell);
            stencilLayer->addChild(hole);
            // stencilLayer holds the sprites on the display tree; this list serves the hit test in
            // checkSwallowTouch.
            holes.push_back(hole);
        }
}

// The text hangs on the box as a child, so a missing text frame leaves an empty box, and a missing
// box drops the text as well.
engine::Sprite* NewGuideLayer::addTextBox(engine::Vec2 at, const std::string& textFrame, engine::Vec2 textAt)
{
    engine::Sprite* box = Common::SpriteFactory::GetInstance()->CreateAuto("single/game_rookie_icon_box.png");
    if (!box)
        return nullptr;
    box->setPosition(at);
    addChild(box);
    if (engine::Sprite* text = engine::Sprite::createFromFrame(textFrame))
    {
        // textAt is a share of the box size: 0.5, 0.5 is its middle.
        text->setNormalizedPosition(textAt);
        box->addChild(text);
    }
    return box;
}

void NewGuideLayer::showGuideThreeMatch(const std::vector<engine::Vec2>& cells, engine::Vec2 from,
                                        engine::Vec2 to, std::string textFrame)
{
    Play_GuideType = GuideTypeSwap;
    addHoles(cells);
    const engine::Size visible = VisibleRect::getVisibleSize();
    addTextBox(VisibleRect::center() + engine::Vec2(0, 0.35f * visible.height), textFrame, {0.5f, 0.45f});
    engine::Sprite* hand = engine::Sprite::createFromFrame("game_screen_rookie_icon_hand.png");
    if (!hand)
        return;
    hand->setAnchorPoint({0.2f, 0.8f});
    hand->setRotation(-45);
    // The hand starts 5 units above its first goal, so it rests almost still for 0.9 seconds
    // before it slides to the from cell. After that, each round from one cell to the other and
    // back takes 1.8 seconds.
    hand->setPosition(to + kHandStartOffset);
    addChild(hand);
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(kHandSeconds, to + kHandOffset),
                                  engine::MoveTo::create(kHandSeconds, from + kHandOffset)})));
}

void NewGuideLayer::showGuideClick(const std::vector<engine::Vec2>& cells, std::string textFrame)
{
    Play_GuideType = GuideTypeTap;
    addHoles(cells);
    const engine::Size visible = VisibleRect::getVisibleSize();
    addTextBox({0.5f * visible.width, 0.8f * visible.height + 85}, textFrame, {0.5f, 0.5f});
}

void NewGuideLayer::checkSwallowTouch(engine::Vec2 point)
{
    for (engine::Sprite* hole : holes)
    {
        const engine::Size size = hole->getContentSize();
        const engine::Vec2 at = hole->getPosition();
        // The position is the middle of the hole: one at 100, 100 with a size of 80 covers 60 to
        // 140 both ways.
        const engine::Rect area(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
        if (area.contains(point))
        {
            listener->setSwallowTouches(false);
            return;
        }
    }
}

bool NewGuideLayer::OnTouchBegan(engine::Touch* touch)
{
    // An earlier touch in a hole may have switched swallowing off, so each new touch starts with
    // it on again.
    listener->setSwallowTouches(true);
    if (guideType == GuideTypeTap)
    {
        Play_GuideType = GuideTypeNone;
        // The stored step moves on before the layer goes, so the next lookup finds the following
        // step.
        CDataSave::getInstance()->setGuideStep(CDataSave::getInstance()->getGuideStep() + 1);
        // Leaving the tree may free this layer, so no member may be used after this call.
        removeFromParent();
        return true;
    }
    checkSwallowTouch(touch->getLocation());
    return true;
}

void NewGuideLayer::OnTouchMove(engine::Touch* /*touch*/)
{
}

void NewGuideLayer::OnTouchEnd(engine::Touch* /*touch*/)
{
}

void NewGuideLayer::onClickBtnSkip(engine::Node* /*sender*/, KVZButton::TouchEventType /*type*/)
{
}
