/*
 * Builds the map page as a small tree: background and route hang on the layer, and the level spots
 * hang on the route, so moving the route moves them too. initUI sets no position on the spots; it
 * marks them under their names, and the layout call at its end places them, so it has to follow
 * the loop.
 */
#include "UI/Map/SetMapLayer.h"

#include "ScreenServices.h"
#include "UI/Map/FrameSprite.h"

#include "Engine/render/Label.h"

namespace
{
constexpr float kLabelScale = 0.5f;
constexpr float kSpotNumberScale = kLabelScale * 0.6f;
constexpr engine::Vec2 kSpotNumberAt{0.5f, 0.375f};

// When CreateAuto gives null, an empty node stands in, so initUI can position the result and hang
// children on it unchecked.
engine::Node* loosePicture(const char* name)
{
    engine::Node* sprite = Common::SpriteFactory::GetInstance()->CreateAuto(name);
    return sprite ? sprite : engine::Node::create();
}
} // namespace

bool SetMapLayer::init()
{
    if (!engine::Layer::init())
        return false;
    setName("SetMapLayer");
    ZollyMatchCommon::addTouchSwallow(this);
    initUI();
    ADCall::hideBanner();
    return true;
}

void SetMapLayer::initUI()
{
    engine::Node* background = loosePicture("single/game_map_bg.png");
    background->setPosition(VisibleRect::center());
    addChild(background);
    m_route = loosePicture("single/game_map_icon_route.png");
    m_route->setPosition(VisibleRect::center());
    addChild(m_route);

    for (int i = 0; i < kSpots; ++i)
    {
        engine::Sprite* spot = frameSpriteOrBlank("game_map_level_icon_pass.png");
        // Tags, layout names and printed numbers count from 1: i = 0 gives tag 1, "btn_1" and the
        // label "1".
        spot->setTag(i + 1);
        m_route->addChild(spot);
        CUIEdit::markEditableNode(spot, "btn_" + std::to_string(i + 1), false);
        if (engine::Label* number = engine::Label::createWithBitmapFont(
                "game_font_whitecoffe.fnt", std::to_string(i + 1), engine::TextAlign::Left))
        {
            number->setAnchorPoint({0.5f, 0.5f});
            number->setScale(kSpotNumberScale);
            spot->addChild(number);
            number->setNormalizedPosition(kSpotNumberAt);
        }
    }
    CUIEdit::updateEditableUI("SetMapLayer", this);
}
